#pragma once
// The simulator windows the benchmarks run: one per screen size and per
// benchmark file, built once, since building renders every picture. Each file
// keeps its own, so that one file's state (a track recorded, a throttle set)
// does not reach another's.

#include <benchmark/benchmark.h>

#include <QSize>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "simulator/form1.h"
#include "simulator/tick.h"

// What the benchmarks keep from one run to the next holds windows, and a
// window must go while the application still runs: a static one would be
// destroyed after main() has ended the application, and a shown window
// crashes then. main() calls ReleaseKeptForBench() after the last benchmark.
inline std::vector<std::function<void()>>& BenchReleases() {
  static std::vector<std::function<void()>> releases;
  return releases;
}
inline void ReleaseKeptForBench() {
  for (auto& release : BenchReleases()) release();
}

// The T kept for `key`, built by `make` on first use, until ReleaseKeptForBench().
template <typename T, typename Key, typename Make>
T& KeptForBench(const Key& key, Make make) {
  static std::map<Key, std::unique_ptr<T>> kept;
  static const bool registered = (BenchReleases().push_back([] { kept.clear(); }), true);
  (void)registered;
  auto& object = kept[key];
  if (!object) object = make();
  return *object;
}

// The screens the benchmarks compare: 1024x768, 1920x1080 and 3840x2160.
inline QSize BenchScreenFor(int width) {
  switch (width) {
    case 1024:
      return {1024, 768};
    case 1920:
      return {1920, 1080};
    default:
      return {3840, 2160};
  }
}

// A simulator prepared and ticked once, not shown.
struct BenchSimulator {
  explicit BenchSimulator(int width) : form(state, BenchScreenFor(width)) {
    form.FormCreate();
    state.TickSuspended = 0;
    SimulationTick(state, form);
  }
  SimState state;
  TForm1 form;
};

// The simulator of this width for the benchmarks of one file (`owner`).
inline BenchSimulator& BenchSimulatorFor(int width, const char* owner) {
  return KeptForBench<BenchSimulator>(std::pair<int, std::string>(width, owner),
                                      [width] { return std::make_unique<BenchSimulator>(width); });
}

// Full throttle eastwards over the middle half of the map, one tick an
// iteration, two layout pixels a tick: the symbol moves on every tick. `after`
// runs after each tick (the repaint flushed, say).
template <typename After>
void FlyEast(benchmark::State& st, SimState& s, TForm1& form, After after) {
  s.Throttle = 8;
  s.Heading = s.HeadingMarker = 90;
  const double startX = form.Image8->width() / 4.0;
  s.AircraftX = startX;
  SimulationTick(s, form);
  after();
  for (auto _ : st) {
    SimulationTick(s, form);
    after();
    if (s.AircraftX > 3 * startX) s.AircraftX = startX;
  }
  s.Throttle = 0;
}
inline void FlyEast(benchmark::State& st, SimState& s, TForm1& form) {
  FlyEast(st, s, form, [] {});
}
