#include <benchmark/benchmark.h>

#include "shell/manualpages.h"

// The start screen renders both pages once at start-up, at the scroll box's
// width; these are the largest sizes a 1920 x 1080 screen asks for.

static void BM_RenderDocumentPage(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(RenderManualPage("document", QSize(600, 5484)));
}
BENCHMARK(BM_RenderDocumentPage)->Unit(benchmark::kMillisecond);

static void BM_RenderMode2Page(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(RenderManualPage("mode2", QSize(600, 1212)));
}
BENCHMARK(BM_RenderMode2Page)->Unit(benchmark::kMillisecond);
