// The cost of the radial overlay: a tick that repaints the map at 1920 wide,
// with and without the overlay drawn over it, and the overlay alone.

#include <benchmark/benchmark.h>

#include "bench/simulators.h"
#include "map/layers.h"
#include "nav/overlay.h"
#include "simulator/form1.h"
#include "simulator/tick.h"

namespace {

struct WideSimulator {
  WideSimulator() : form(state, {1920, 1080}) {
    form.FormCreate();
    state.TickSuspended = 0;
    state.Throttle = 0;
    state.Obs = 235;
    SimulationTick(state, form);
  }
  SimState state;
  TForm1 form;
};

WideSimulator& Wide() {
  return KeptForBench<WideSimulator>(0, [] { return std::make_unique<WideSimulator>(); });
}

// A forced redraw each tick, as the OBS knob held down gives.
void BM_RepaintedTick(benchmark::State& st) {
  WideSimulator& sim = Wide();
  sim.state.RadialsShown = static_cast<int>(st.range(0));
  for (auto _ : st) {
    sim.state.ForceRedraw = 1;
    SimulationTick(sim.state, sim.form);
  }
  sim.state.RadialsShown = 0;
}

void BM_OverlayAlone(benchmark::State& st) {
  WideSimulator& sim = Wide();
  TForm1& f = sim.form;
  OverlayLayer overlay;
  const MapScene scene{
      sim.state,
      f.MapImages,
      f.MapMarks(),
      f.Image8->size(),
      f.LayoutWidth(),
      OverlayPlacement{430, 287, sim.state.Obs, f.Panel1->height(), f.Label5->PointSize()}};
  Canvas& map = f.Image8->canvas();
  for (auto _ : st) {
    overlay.Compose(scene, map, map.Pixels().rect());
    f.Image8->Changed();
  }
  map.End();
}

BENCHMARK(BM_RepaintedTick)->ArgName("radials")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OverlayAlone)->Unit(benchmark::kMicrosecond);

}  // namespace
