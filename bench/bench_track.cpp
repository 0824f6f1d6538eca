// The flying tick with the ground track shown and an hour of it recorded,
// beside the same tick with the track hidden: the track must not make a
// moving tick dearer.

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <map>
#include <memory>

#include "bench/simulators.h"
#include "sim/track.h"

namespace {

// An hour of flight zigzagging over the whole map, two pixels a tick.
void RecordLongTrack(SimState& s, QSize map) {
  s.Track.Clear();
  double x = 10, y = 10, dx = 1.6, dy = 1.2;
  for (std::size_t i = 0; i < TrackHourPoints; ++i) {
    x += dx;
    y += dy;
    if (x < 0 || x > map.width()) dx = -dx;
    if (y < 0 || y > map.height()) dy = -dy;
    s.Track.Record({x, y});
  }
}

void BM_TickFlyingTrackHidden(benchmark::State& st) {
  BenchSimulator& sim = BenchSimulatorFor(static_cast<int>(st.range(0)), "track");
  sim.state.TrackShown = 0;
  sim.state.Track.Clear();
  FlyEast(st, sim.state, sim.form);
}

void BM_TickFlyingLongTrackShown(benchmark::State& st) {
  BenchSimulator& sim = BenchSimulatorFor(static_cast<int>(st.range(0)), "track");
  RecordLongTrack(sim.state, sim.form.Image8->size());
  sim.state.TrackShown = 1;
  sim.state.ForceRedraw = 1;
  FlyEast(st, sim.state, sim.form);
  sim.state.TrackShown = 0;
}

// The rare step of a long flight, once in 2400 moving ticks: the oldest six
// minutes dropped, and the tick that follows drawing the shown track afresh
// from the hour of points left.
void BM_TrackTrim(benchmark::State& st) {
  BenchSimulator& sim = BenchSimulatorFor(static_cast<int>(st.range(0)), "track");
  SimState& s = sim.state;
  RecordLongTrack(s, sim.form.Image8->size());
  s.TrackShown = 1;
  s.ForceRedraw = 1;
  SimulationTick(s, sim.form);
  for (auto _ : st) {
    st.PauseTiming();
    while (s.Track.Points().size() < TrackHourPoints + TrackTrimPoints - 1) s.Track.Record({20, 20});
    SimulationTick(s, sim.form);
    st.ResumeTiming();
    s.Track.Record({21, 20});
    SimulationTick(s, sim.form);
  }
  s.TrackShown = 0;
}

// Resident memory, in megabytes.
double ResidentMb() {
  long pages = 0, resident = 0;
  if (FILE* f = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
    std::fclose(f);
  }
  return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / 1e6;
}

// Eight hours of flight at full throttle in a wind of 270 degrees, 30 kt,
// the track shown (range 1) or not, ticked as fast as they run: resident
// memory after the first hour and after the eighth.
void BM_EightHoursFlown(benchmark::State& st) {
  BenchSimulator& sim = BenchSimulatorFor(static_cast<int>(st.range(0)), "track");
  SimState& s = sim.state;
  const int hour = static_cast<int>(TrackHourPoints);
  for (auto _ : st) {
    s.Track.Clear();
    s.TrackShown = static_cast<int32_t>(st.range(1));
    s.ForceRedraw = 1;
    s.WindFrom = 270;
    s.WindSpeed = 30;
    s.Throttle = 8;
    s.Heading = s.HeadingMarker = 45;
    for (int i = 0; i < hour; ++i) SimulationTick(s, sim.form);
    st.counters["MB_after_1h"] = ResidentMb();
    for (int i = 0; i < 7 * hour; ++i) SimulationTick(s, sim.form);
    st.counters["MB_after_8h"] = ResidentMb();
  }
  s.Throttle = 0;
  s.WindSpeed = 0;
  s.TrackShown = 0;
}

BENCHMARK(BM_TickFlyingTrackHidden)->Arg(1024)->Arg(1920)->Arg(3840)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TickFlyingLongTrackShown)
    ->Arg(1024)
    ->Arg(1920)
    ->Arg(3840)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TrackTrim)->Arg(1024)->Arg(1920)->Arg(3840)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EightHoursFlown)
    ->ArgsProduct({{1024, 1920, 3840}, {0, 1}})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
