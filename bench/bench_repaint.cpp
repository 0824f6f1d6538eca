// What a user pays for a tick: the simulator window shown, the tick run, then
// the repaint it asked for processed and flushed to the window system, beside
// the floor of repainting the whole map the same way. Runs on the platform
// the benchmarks run on: offscreen by default, the X server with
// QT_QPA_PLATFORM=xcb (and DISPLAY set).

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QtTest/QTest>

#include <map>
#include <memory>

#include "bench/simulators.h"
#include "nav/beacons.h"

namespace {

// One shown window per screen size, its own timer stopped: the benchmark
// runs the ticks.
struct ShownSimulator {
  explicit ShownSimulator(int width) : form(state, BenchScreenFor(width)) {
    form.FormCreate();
    form.Timer1->stop();
    form.show();
    if (!QTest::qWaitForWindowExposed(&form)) qWarning("the simulator window was not exposed");
    state.TickSuspended = 0;
    SimulationTick(state, form);
    Flush();
  }
  // Paints what the tick asked for and hands it to the window system. Every
  // posted event is delivered, as the event loop would: events left waiting
  // pile up and make each later delivery slower.
  void Flush() { QCoreApplication::sendPostedEvents(); }
  SimState state;
  TForm1 form;
};

ShownSimulator& Shown(int width) {
  return KeptForBench<ShownSimulator>(width,
                                      [width] { return std::make_unique<ShownSimulator>(width); });
}

void Label(benchmark::State& st) {
  st.SetLabel(QGuiApplication::platformName().toStdString());
}

void BM_TickFlyingRepainted(benchmark::State& st) {
  ShownSimulator& sim = Shown(static_cast<int>(st.range(0)));
  FlyEast(st, sim.state, sim.form, [&sim] { sim.Flush(); });
  Label(st);
}

// Flying across the selected radial close to the station: the deviation bar
// moves on nearly every tick, besides the symbol.
void BM_TickAcrossRadialRepainted(benchmark::State& st) {
  ShownSimulator& sim = Shown(static_cast<int>(st.range(0)));
  SimState& s = sim.state;
  const int w = sim.form.Image8->width(), h = sim.form.Image8->height();
  const Beacon& clm = BeaconTable[7];
  const double stationX = MapFrameToPixelX(clm.x, w), stationY = MapFrameToPixelY(clm.y, h);
  const double distance = w / 20.0, startX = stationX - 0.2 * distance;
  s.Throttle = 8;
  s.Heading = s.HeadingMarker = 90;
  s.Obs = s.PrevObs = 180;
  s.AircraftX = startX;
  s.AircraftY = stationY + distance;
  SimulationTick(s, sim.form);
  sim.Flush();
  for (auto _ : st) {
    SimulationTick(s, sim.form);
    sim.Flush();
    if (s.AircraftX > stationX + 0.2 * distance) s.AircraftX = startX;
  }
  s.Throttle = 0;
  Label(st);
}

void BM_TickAtRestRepainted(benchmark::State& st) {
  ShownSimulator& sim = Shown(static_cast<int>(st.range(0)));
  sim.state.Throttle = 0;
  SimulationTick(sim.state, sim.form);
  sim.Flush();
  for (auto _ : st) {
    SimulationTick(sim.state, sim.form);
    sim.Flush();
  }
  Label(st);
}

// Turning at full throttle, the marker always half a turn away, with the
// dials of a flying state: range(1) the right-hand mode (1 VOR, 2 ADF, 3 RMI
// ADF, 4 RMI VOR), range(2) the left-hand dial (1 heading indicator, 2 HSI).
// Each tick turns the cards, moves the symbol and repaints what changed.
void BM_TickTurningRepainted(benchmark::State& st) {
  ShownSimulator& sim = Shown(static_cast<int>(st.range(0)));
  SimState& s = sim.state;
  s.NavMode = static_cast<int>(st.range(1));
  s.LeftMode = static_cast<int>(st.range(2));
  s.ModeChanged = s.ForceRedraw = s.GyroRedraw = 1;
  s.Throttle = 8;
  const double startX = sim.form.Image8->width() / 4.0;
  s.AircraftX = startX;
  SimulationTick(s, sim.form);
  sim.Flush();
  for (auto _ : st) {
    s.HeadingMarker = (s.Heading + 180) % 360;
    SimulationTick(s, sim.form);
    sim.Flush();
    if (s.AircraftX < startX || s.AircraftX > 3 * startX) s.AircraftX = 2 * startX;
  }
  s.Throttle = 0;
  s.NavMode = s.LeftMode = 1;
  s.ModeChanged = s.ForceRedraw = s.GyroRedraw = 1;
  SimulationTick(s, sim.form);
  sim.Flush();
  Label(st);
}

// The floor of the old way: the whole map repainted and flushed, no tick.
void BM_WholeMapRepaint(benchmark::State& st) {
  ShownSimulator& sim = Shown(static_cast<int>(st.range(0)));
  for (auto _ : st) {
    sim.form.Image8->Changed();
    sim.Flush();
  }
  Label(st);
}

BENCHMARK(BM_TickFlyingRepainted)->Arg(1024)->Arg(1920)->Arg(3840)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TickAcrossRadialRepainted)
    ->Arg(1024)
    ->Arg(1920)
    ->Arg(3840)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TickTurningRepainted)
    ->ArgsProduct({{1024, 1920, 3840}, {1, 2, 3, 4}, {1, 2}})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TickAtRestRepainted)->Arg(1024)->Arg(1920)->Arg(3840)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WholeMapRepaint)->Arg(1024)->Arg(1920)->Arg(3840)->Unit(benchmark::kMicrosecond);

}  // namespace
