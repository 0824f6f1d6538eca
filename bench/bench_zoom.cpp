// The chart zoomed: a moving tick at x2 and x4 beside x1, the view still
// (BM_TickMovingZoomed); the same flight as BM_TickFlying, its recentrings
// and the jumps back to its start included (BM_TickFlyingZoomed), the
// workers preparing the next view's chart meanwhile; and the recentring: the
// tick that takes
// a view foreseen and prepared, and, for a view nobody foresaw (the aircraft
// put elsewhere), the time until the map shows its sharp chart, the workers'
// rendering included.

#include <benchmark/benchmark.h>

#include "bench/simulators.h"

namespace {

BenchSimulator& ZoomSimulator(int width) {
  return BenchSimulatorFor(width, "zoom");
}

void BM_TickFlyingZoomed(benchmark::State& st) {
  BenchSimulator& sim = ZoomSimulator(static_cast<int>(st.range(0)));
  sim.form.SetMapZoom(static_cast<int>(st.range(1)));
  FlyEast(st, sim.state, sim.form);
  sim.form.SetMapZoom(1);
  SimulationTick(sim.state, sim.form);
}

// A moving tick, the view still: eastwards, and put back at the view's
// centre (untimed) before the aircraft reaches the outer fifth, so that no
// tick recentres; at x1 the same, over the whole map.
void BM_TickMovingZoomed(benchmark::State& st) {
  BenchSimulator& sim = ZoomSimulator(static_cast<int>(st.range(0)));
  SimState& s = sim.state;
  TForm1& f = sim.form;
  const QRect& visible = f.MapMarks().visibleMap;
  f.SetMapZoom(static_cast<int>(st.range(1)));
  s.Throttle = 8;
  s.Heading = s.HeadingMarker = 90;
  const QPointF centre(f.Image8->width() / 2.0, QRectF(visible).center().y());
  s.AircraftX = centre.x();
  s.AircraftY = centre.y();
  SimulationTick(s, f);
  f.ZoomedMap().Wait();
  SimulationTick(s, f);
  double last = s.AircraftX;
  for (auto _ : st) {
    SimulationTick(s, f);
    const double step = s.AircraftX - last;
    last = s.AircraftX;
    if (InOuterFifth(f.ShownMapView(), {s.AircraftX + 2 * step, s.AircraftY}, visible)) {
      st.PauseTiming();
      s.AircraftX = last = VisibleCentre(f.ShownMapView(), visible).x();
      st.ResumeTiming();
    }
  }
  s.Throttle = 0;
  f.SetMapZoom(1);
  SimulationTick(s, f);
}

// Eastwards from the view's centre at x4 until the tick before the aircraft
// reaches the outer fifth, the next view's chart ready; then the tick that
// recentres, timed.
void BM_RecentreForeseen(benchmark::State& st) {
  BenchSimulator& sim = ZoomSimulator(static_cast<int>(st.range(0)));
  SimState& s = sim.state;
  TForm1& f = sim.form;
  f.SetMapZoom(4);
  s.Throttle = 8;
  s.Heading = s.HeadingMarker = 90;
  int foreseen = 0;
  for (auto _ : st) {
    st.PauseTiming();
    s.AircraftX = f.Image8->width() / 3.0;
    s.AircraftY = f.MapMarks().visibleMap.center().y();
    SimulationTick(s, f);
    f.ZoomedMap().Wait();
    SimulationTick(s, f);
    const QRect& visible = f.MapMarks().visibleMap;
    for (double last = s.AircraftX;;) {
      SimulationTick(s, f);
      const double step = s.AircraftX - last;
      last = s.AircraftX;
      if (InOuterFifth(f.ShownMapView(), {s.AircraftX + step, s.AircraftY}, visible)) break;
    }
    f.ZoomedMap().Wait();
    const MapView before = f.ShownMapView();
    st.ResumeTiming();
    SimulationTick(s, f);
    st.PauseTiming();
    foreseen += f.ShownMapView() != before && f.ZoomedMap().Sharp();
    st.ResumeTiming();
  }
  st.counters["foreseen"] = benchmark::Counter(foreseen, benchmark::Counter::kAvgIterations);
  s.Throttle = 0;
  f.SetMapZoom(1);
  SimulationTick(s, f);
}

// The aircraft put where no view was foreseen: the tick that shows the x1
// chart magnified and starts the workers, the workers' rendering, and the
// tick that shows the sharp chart.
void BM_RecentreUnforeseen(benchmark::State& st) {
  BenchSimulator& sim = ZoomSimulator(static_cast<int>(st.range(0)));
  SimState& s = sim.state;
  TForm1& f = sim.form;
  f.SetMapZoom(4);
  s.Throttle = 0;
  const QRect& visible = f.MapMarks().visibleMap;
  const double middle = QRectF(visible).center().y();
  const QPointF spots[] = {{visible.width() * 0.3, middle}, {visible.width() * 0.7, middle}};
  std::size_t k = 0;
  for (auto _ : st) {
    const QPointF at = spots[k++ % 2];
    s.AircraftX = at.x();
    s.AircraftY = at.y();
    SimulationTick(s, f);
    f.ZoomedMap().Wait();
    SimulationTick(s, f);
  }
  f.SetMapZoom(1);
  SimulationTick(s, f);
}

BENCHMARK(BM_TickFlyingZoomed)
    ->ArgsProduct({{1024, 1920, 3840}, {1, 2, 4}})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TickMovingZoomed)
    ->ArgsProduct({{1024, 1920, 3840}, {1, 2, 4}})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RecentreForeseen)->Arg(1024)->Arg(1920)->Arg(3840)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RecentreUnforeseen)
    ->Arg(1024)
    ->Arg(1920)
    ->Arg(3840)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
