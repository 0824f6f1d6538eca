// The cost of a tick with realism on, where its needles move on every tick:
// still over CLM inside the cone, the VOR indicator's bar and the HSI's
// swinging under their flags, beside the same tick with realism off, where
// nothing but the DME text is drawn.

#include <benchmark/benchmark.h>

#include "bench/simulators.h"
#include "nav/beacons.h"

namespace {

void OverClm(BenchSimulator& sim, int realism) {
  SimState& s = sim.state;
  const Beacon& clm = BeaconTable[7];
  s.Throttle = 0;
  s.LeftMode = 2;
  s.NavMode = 1;
  s.Realism = realism;
  s.AircraftX = MapFrameToPixelX(clm.x, sim.form.Image8->width());
  s.AircraftY = MapFrameToPixelY(clm.y, sim.form.Image8->height()) - 2;
  s.GyroRedraw = 1;
  s.ModeChanged = 1;
  SimulationTick(s, sim.form);
}

void BM_TickInTheCone(benchmark::State& st) {
  BenchSimulator& sim = BenchSimulatorFor(static_cast<int>(st.range(0)), "realism");
  OverClm(sim, static_cast<int>(st.range(1)));
  for (auto _ : st) SimulationTick(sim.state, sim.form);
}

BENCHMARK(BM_TickInTheCone)
    ->ArgsProduct({{1024, 1920, 3840}, {0, 1}})
    ->ArgNames({"width", "realism"})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
