// A full redraw of the three dials, as a tick draws them when everything
// changed, beside the copy of one face's bytes: the floor under any redraw.

#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>

#include "instruments/adfindicator.h"
#include "instruments/headingindicator.h"
#include "instruments/vorindicator.h"
#include "simulator/form1.h"

namespace {

struct Simulator {
  explicit Simulator(QSize screen)
      : state(std::make_unique<SimState>()), form(std::make_unique<TForm1>(*state, screen)) {
    form->FormCreate();
  }
  std::unique_ptr<SimState> state;
  std::unique_ptr<TForm1> form;
};

QSize Screen(const benchmark::State& st) {
  return QSize(static_cast<int>(st.range(0)), static_cast<int>(st.range(1)));
}

void BM_RedrawThreeDials(benchmark::State& st) {
  Simulator sim(Screen(st));
  SimState& s = *sim.state;
  TForm1& f = *sim.form;
  int v = 0;
  for (auto _ : st) {
    // Every value changes, so every face, numeral and pointer moves.
    v = (v + 1) % 361;
    s.Heading = v;
    DrawHeadingIndicator(s, f, v, (v * 7) % 361);
    DrawVorIndicator(s, f, v, (v * 3) % 361);
    DrawAdfIndicator(s, f, 0, (v * 5) % 361);
  }
  st.counters["dial_px"] = f.Image5->width();
}

void BM_CopyOneFace(benchmark::State& st) {
  Simulator sim(Screen(st));
  const QImage face = sim.form->Dials.VorFaces.Face(0);
  QImage target(face.size(), face.format());
  for (auto _ : st) {
    std::memcpy(target.bits(), face.constBits(), static_cast<size_t>(face.sizeInBytes()));
    benchmark::DoNotOptimize(target.bits());
    benchmark::ClobberMemory();
  }
  st.counters["dial_px"] = face.width();
}

void Screens(benchmark::internal::Benchmark* b) {
  b->Args({1024, 768})->Args({1920, 1080})->Args({3840, 2160})->Unit(benchmark::kMicrosecond);
}

}  // namespace

BENCHMARK(BM_RedrawThreeDials)->Apply(Screens);
BENCHMARK(BM_CopyOneFace)->Apply(Screens);
