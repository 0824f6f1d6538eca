// The flying tick with the ground track shown and an hour of it recorded,
// beside the same tick with the track hidden: the track must not make a
// moving tick dearer.

#include <benchmark/benchmark.h>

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
    s.Track.Record({x, y}, s.MapBackground);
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
// minutes dropped and the layer's redrawing handed to a worker thread. What
// the tick pays; BM_TrackRedraw is the worker's share.
void BM_TrackTrim(benchmark::State& st) {
  BenchSimulator& sim = BenchSimulatorFor(static_cast<int>(st.range(0)), "track");
  SimState& s = sim.state;
  RecordLongTrack(s, sim.form.Image8->size());
  for (auto _ : st) {
    st.PauseTiming();
    while (s.Track.Store().Points().size() < TrackHourPoints + TrackTrimPoints - 1)
      s.Track.Record({20, 20}, s.MapBackground);
    s.Track.Settle(s.MapBackground);  // six minutes later, the last redraw is long done
    st.ResumeTiming();
    s.Track.Record({21, 20}, s.MapBackground);
  }
}

void BM_TrackRedraw(benchmark::State& st) {
  BenchSimulator& sim = BenchSimulatorFor(static_cast<int>(st.range(0)), "track");
  SimState& s = sim.state;
  RecordLongTrack(s, sim.form.Image8->size());
  s.Track.Base(s.MapBackground);
  for (auto _ : st) {
    st.PauseTiming();
    while (s.Track.Store().Points().size() < TrackHourPoints + TrackTrimPoints - 1)
      s.Track.Record({20, 20}, s.MapBackground);
    st.ResumeTiming();
    s.Track.Record({21, 20}, s.MapBackground);
    s.Track.Settle(s.MapBackground);
  }
}

BENCHMARK(BM_TickFlyingTrackHidden)->Arg(1024)->Arg(1920)->Arg(3840)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TickFlyingLongTrackShown)
    ->Arg(1024)
    ->Arg(1920)
    ->Arg(3840)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TrackTrim)->Arg(1024)->Arg(1920)->Arg(3840)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TrackRedraw)->Arg(1024)->Arg(1920)->Arg(3840)->Unit(benchmark::kMillisecond);

}  // namespace
