#include <benchmark/benchmark.h>

#include <QApplication>

#include <cstdio>

#include "bench/simulators.h"
#include "shell/startup.h"

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  PrepareApplication();
  benchmark::Initialize(&argc, argv);
  const size_t ran = benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  ReleaseKeptForBench();
  // A filter that matches nothing is a mistake, not a clean run.
  if (ran == 0) {
    std::fprintf(stderr, "balise_bench: no benchmark matches\n");
    return 1;
  }
  return 0;
}
