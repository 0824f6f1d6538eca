#include <benchmark/benchmark.h>

#include "shell/manualpages.h"

// The pages rendered whole, at the scroll box's width; the first two at the
// largest sizes a 1920 x 1080 screen asks for, the third at its own height.

static void BM_RenderDocumentPage(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(RenderManualPage("document", QSize(600, 5484)));
}
BENCHMARK(BM_RenderDocumentPage)->Unit(benchmark::kMillisecond);

static void BM_RenderMode2Page(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(RenderManualPage("mode2", QSize(600, 1212)));
}
BENCHMARK(BM_RenderMode2Page)->Unit(benchmark::kMillisecond);

static void BM_RenderSuitePage(benchmark::State& state) {
  const QSize size(600, ManualPageHeight("suite", 600));
  for (auto _ : state) benchmark::DoNotOptimize(RenderManualPage("suite", size));
}
BENCHMARK(BM_RenderSuitePage)->Unit(benchmark::kMillisecond);

// The start screen now lays the pages out once and renders a band of
// ManualPageView::BandHeight rows as it scrolls into view: the cost of one
// band at 4K (the document page 1185 x 10828), in the middle of the page.
static void BM_RenderDocumentBandAt4K(benchmark::State& state) {
  const ManualPage page("document", QSize(1185, 10828));
  for (auto _ : state) benchmark::DoNotOptimize(page.Render(QRect(0, 5120, 1185, 256)));
}
BENCHMARK(BM_RenderDocumentBandAt4K)->Unit(benchmark::kMillisecond);

static void BM_LayOutDocumentAt4K(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(ManualPage("document", QSize(1185, 10828)));
}
BENCHMARK(BM_LayOutDocumentAt4K)->Unit(benchmark::kMillisecond);
