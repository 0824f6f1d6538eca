// The cost of one tick: at rest (nothing to draw but the DME text), and flying
// with the map redrawn where the symbol was and is, beside the floor of
// copying the map's bytes. The window is never shown: bench_repaint adds the
// repaint and its flush.

#include <benchmark/benchmark.h>

#include <cstring>
#include <map>
#include <memory>

#include "bench/simulators.h"

namespace {

void BM_TickAtRest(benchmark::State& st) {
  BenchSimulator& sim = BenchSimulatorFor(static_cast<int>(st.range(0)), "tick");
  sim.state.Throttle = 0;
  SimulationTick(sim.state, sim.form);
  for (auto _ : st) SimulationTick(sim.state, sim.form);
}

void BM_TickFlying(benchmark::State& st) {
  BenchSimulator& sim = BenchSimulatorFor(static_cast<int>(st.range(0)), "tick");
  FlyEast(st, sim.state, sim.form);
}

void BM_MapCopyFloor(benchmark::State& st) {
  BenchSimulator& sim = BenchSimulatorFor(static_cast<int>(st.range(0)), "tick");
  const QImage& from = sim.form.MapImages.background;
  QImage to(from.size(), from.format());
  for (auto _ : st) {
    std::memcpy(to.bits(), from.constBits(), from.sizeInBytes());
    benchmark::ClobberMemory();
  }
}

BENCHMARK(BM_TickAtRest)->Arg(1024)->Arg(1920)->Arg(3840)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TickFlying)->Arg(1024)->Arg(1920)->Arg(3840)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MapCopyFloor)->Arg(1024)->Arg(1920)->Arg(3840)->Unit(benchmark::kMicrosecond);

}  // namespace
