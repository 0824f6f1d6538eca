// The RMI and the HSI redrawn beside the dials they stand in for: the HSI
// beside the heading indicator on the left, the RMI (card turned to the
// heading) beside the fixed-card ADF on the right. Every value changes at each
// redraw, as in a turn near a station.
//
// A turning card cycles through ten faces where the fixed card copies one: at
// 3840 the ten faces (15 MB) outgrow the processor's cache and the one face
// does not, which a tight loop rewards. In flight the map copied between two
// ticks flushes the cache anyway, so each dial is also measured from a cold
// cache (the "Cold" variants), as the tick meets it.

#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <vector>

#include "instruments/adfindicator.h"
#include "instruments/dialcards.h"
#include "instruments/headingindicator.h"
#include "instruments/hsi.h"
#include "simulator/form1.h"

namespace {

struct Simulator {
  explicit Simulator(const benchmark::State& st)
      : state(std::make_unique<SimState>()),
        form(std::make_unique<TForm1>(
            *state, QSize(static_cast<int>(st.range(0)), static_cast<int>(st.range(1))))) {
    form->FormCreate();
  }
  std::unique_ptr<SimState> state;
  std::unique_ptr<TForm1> form;
};

// Larger than any processor cache of these machines: writing it once evicts
// the dial faces, outside the timed part.
void FlushCache(benchmark::State& st, bool cold) {
  if (!cold) return;
  static std::vector<char> buffer(64 << 20);
  st.PauseTiming();
  std::memset(buffer.data(), static_cast<int>(buffer[0] + 1), buffer.size());
  benchmark::ClobberMemory();
  st.ResumeTiming();
}

void BM_LeftHeadingIndicator(benchmark::State& st, bool cold) {
  Simulator sim(st);
  int v = 0;
  for (auto _ : st) {
    v = (v + 1) % 361;
    FlushCache(st, cold);
    DrawHeadingIndicator(*sim.state, *sim.form, v, (v * 7) % 361);
  }
  st.counters["dial_px"] = sim.form->Image4->width();
}

void BM_LeftHsi(benchmark::State& st, bool cold) {
  Simulator sim(st);
  SimState& s = *sim.state;
  int v = 0;
  for (auto _ : st) {
    v = (v + 1) % 361;
    FlushCache(st, cold);
    s.Obs = (v * 3) % 361;
    s.VorBearing = (v * 5) % 361;
    DrawHsiIndicator(s, *sim.form, v, (v * 7) % 361);
  }
  st.counters["dial_px"] = sim.form->Image4->width();
}

// The ADF's fixed card (mode 2) or the RMI's card turned to the heading
// (mode 4), the needle on a bearing that changes every time.
void RightNeedle(benchmark::State& st, bool cold, int mode) {
  Simulator sim(st);
  SimState& s = *sim.state;
  s.NavMode = mode;
  int v = 0;
  for (auto _ : st) {
    v = (v + 1) % 361;
    FlushCache(st, cold);
    s.Heading = v;
    if (mode == 2) {
      DrawAdfIndicator(s, *sim.form, 0, (v * 5) % 361);
    } else {
      s.AdfBearing = (v * 5) % 361;
      s.VorBearing = (v * 7) % 361;
      DrawRmiIndicator(s, *sim.form, v);
    }
  }
  st.counters["dial_px"] = sim.form->Image5->width();
}

void BM_RightAdfFixedCard(benchmark::State& st, bool cold) {
  RightNeedle(st, cold, 2);
}

void BM_RightRmi(benchmark::State& st, bool cold) {
  RightNeedle(st, cold, 4);
}

// What the HSI adds to start-up, beside the heading indicator's faces.
void BM_BuildGyroFaces(benchmark::State& st) {
  Simulator sim(st);
  for (auto _ : st) BuildGyroFaces(*sim.state, *sim.form);
}

void BM_BuildHsiPieces(benchmark::State& st) {
  Simulator sim(st);
  for (auto _ : st) BuildHsiPieces(*sim.state, *sim.form);
}

void Screens(benchmark::internal::Benchmark* b) {
  b->Args({1024, 768})->Args({1920, 1080})->Args({3840, 2160})->Unit(benchmark::kMicrosecond);
}

}  // namespace

BENCHMARK_CAPTURE(BM_LeftHeadingIndicator, Hot, false)->Apply(Screens);
BENCHMARK_CAPTURE(BM_LeftHsi, Hot, false)->Apply(Screens);
BENCHMARK_CAPTURE(BM_RightAdfFixedCard, Hot, false)->Apply(Screens);
BENCHMARK_CAPTURE(BM_RightRmi, Hot, false)->Apply(Screens);
BENCHMARK_CAPTURE(BM_LeftHeadingIndicator, Cold, true)->Apply(Screens);
BENCHMARK_CAPTURE(BM_LeftHsi, Cold, true)->Apply(Screens);
BENCHMARK_CAPTURE(BM_RightAdfFixedCard, Cold, true)->Apply(Screens);
BENCHMARK_CAPTURE(BM_RightRmi, Cold, true)->Apply(Screens);
BENCHMARK(BM_BuildGyroFaces)->Apply(Screens);
BENCHMARK(BM_BuildHsiPieces)->Apply(Screens);
