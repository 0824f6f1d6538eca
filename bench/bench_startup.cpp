// Start-up at 1920 x 1080, from the program's start to the start screen
// painted, beside its floor: a minimal Qt window's first paint plus the
// slowest single picture the start-up renders. Also on screens scaled by 2
// (a HiDPI laptop's 2560 x 1440 at 200 %, and 3840 x 2160 at 200 %, whose
// layout is that of 1920 x 1080 with four times the pixels in every image).
//
// Each start is a fresh process: this benchmark program runs itself again
// with a role in its environment, and the child builds the windows as the
// program does, reports once the window is painted and ends at once.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QScreen>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <vector>

#include "outils/singleinstance.h"
#include "resources/pictures.h"
#include "shell/form3.h"
#include "shell/manualpages.h"
#include "shell/startup.h"
#include "simulator/form1.h"
#include "toolkit/deviceimage.h"

namespace {

constexpr const char* RoleVariable = "BALISE_STARTUP_ROLE";
constexpr const char* LockFolderVariable = "BALISE_STARTUP_LOCK_FOLDER";
constexpr QSize Screen(1920, 1080);

// Runs then, once the watched window has painted itself, and stays out of the
// way of everything else.
class FirstPaint : public QObject {
 public:
  FirstPaint(QWidget* window, std::function<void()> then) : then_(std::move(then)) {
    window->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject*, QEvent* e) override {
    // The backing store is flushed once the paint event returns.
    if (e->type() == QEvent::Paint && !done_) {
      done_ = true;
      QMetaObject::invokeMethod(this, then_, Qt::QueuedConnection);
    }
    return false;
  }

 private:
  std::function<void()> then_;
  bool done_ = false;
};

[[noreturn]] void ReportPaintedAndEnd() {
  std::printf("painted\n");
  std::fflush(stdout);
  std::_Exit(0);
}

// In a child process: the program's own start-up, or the floor's window.
void RunChild(benchmark::State& state) {
  for (auto _ : state) {
    const QByteArray role = qgetenv(RoleVariable);
    SetLockFolder(qEnvironmentVariable(LockFolderVariable));
    std::unique_ptr<QWidget> floor;
    std::unique_ptr<ProgramWindows> windows;
    QWidget* shown;
    QWidget* painted;  // where the layout paints (an opaque child hides its window)
    if (role == "program") {
      windows = StartProgram(TheSimState());
      if (!windows) std::_Exit(1);
      shown = windows->form3.get();
      painted = windows->form3->Client();
    } else {
      floor = std::make_unique<QWidget>();
      floor->resize(QGuiApplication::primaryScreen()->geometry().size());
      shown = painted = floor.get();
    }
    FirstPaint watch(painted, ReportPaintedAndEnd);
    shown->show();
    QApplication::exec();
  }
}

// Registered only in a child, which runs nothing else.
[[maybe_unused]] const bool childRegistered = [] {
  if (qEnvironmentVariableIsEmpty(RoleVariable)) return false;
  benchmark::RegisterBenchmark("StartupChild", RunChild)->Iterations(1);
  return true;
}();

// Starts this program again in a role and returns the wall time until the
// child reports its window painted.
// device: the screen's size in device pixels; scale: how many of them make
// one layout pixel.
double StartChild(const char* role, const QString& runtimeFolder, QSize device, int scale) {
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(RoleVariable, role);
  // A lock folder of its own: the parent may hold this program's lock.
  env.insert(LockFolderVariable, runtimeFolder);
  if (scale != 1) env.insert("QT_SCALE_FACTOR", QString::number(scale));
  static QTemporaryDir config;
  const QString screen =
      config.filePath(QString("screen%1x%2.json").arg(device.width()).arg(scale));
  if (!QFile::exists(screen)) {
    QFile f(screen);
    f.open(QIODevice::WriteOnly);
    f.write(QString(R"({"screens":[{"name":"S","width":%1,"height":%2}]})")
                .arg(device.width())
                .arg(device.height())
                .toUtf8());
  }
  if (env.value("QT_QPA_PLATFORM", "offscreen").startsWith("offscreen"))
    env.insert("QT_QPA_PLATFORM", "offscreen:configfile=" + screen);

  QProcess child;
  child.setProcessEnvironment(env);
  child.setStandardErrorFile(QProcess::nullDevice());
  QElapsedTimer clock;
  clock.start();
  child.start(QCoreApplication::applicationFilePath(), {"--benchmark_filter=StartupChild"});
  for (;;) {
    if (!child.canReadLine() && !child.waitForReadyRead(20000)) return -1;
    if (child.readLine().trimmed() == "painted") break;
  }
  const double seconds = clock.nsecsElapsed() * 1e-9;
  child.waitForFinished(20000);
  return seconds;
}

void RunStarts(benchmark::State& state, const char* role, QSize device = Screen, int scale = 1) {
  QTemporaryDir runtime;
  for (auto _ : state) {
    const double seconds = StartChild(role, runtime.path(), device, scale);
    if (seconds < 0) {
      state.SkipWithError("the child never painted its window");
      break;
    }
    state.SetIterationTime(seconds);
  }
}

void BM_ProgramStartToStartScreenPainted(benchmark::State& state) {
  RunStarts(state, "program");
}
void BM_FloorMinimalWindowFirstPaint(benchmark::State& state) {
  RunStarts(state, "floor");
}
// The argument: the screen's width in device pixels, of a 16:9 screen.
QSize Wide(benchmark::State& state) {
  const int width = static_cast<int>(state.range(0));
  return {width, width * 9 / 16};
}
void BM_ProgramStartToStartScreenPaintedScaledBy2(benchmark::State& state) {
  RunStarts(state, "program", Wide(state), 2);
}
void BM_FloorMinimalWindowFirstPaintScaledBy2(benchmark::State& state) {
  RunStarts(state, "floor", Wide(state), 2);
}

// Every picture the start-up renders at 1920 x 1080, one at a time; the
// slowest one is the other half of the floor.
struct StartupPicture {
  QString name;
  std::function<QImage()> render;
};

std::vector<StartupPicture> StartupPictures() {
  SimState s;
  TForm3 form3(Screen);
  form3.FormCreate();
  TForm1 form1(s, Screen);
  form1.FormCreate();
  std::vector<StartupPicture> list;
  auto svg = [&list](const QString& name, QSize size) {
    list.push_back({name, [name, size] { return pictures::Render(name, size); }});
  };
  list.push_back({"carte", [size = form1.Image8->size()] {
                    return pictures::RenderOpaque("carte", size, Qt::white);
                  }});
  list.push_back(
      {"document", [size = form3.Image2->size()] { return RenderManualPage("document", size); }});
  list.push_back(
      {"mode2", [size = form3.Image3->size()] { return RenderManualPage("mode2", size); }});
  svg("couverture", form3.Image1->size());
  svg("titre", form3.Image4->size());
  svg("vor_accueil", form3.Image7->size());
  svg("go_allume", form3.Image5->size());
  return list;
}

StartupPicture Slowest() {
  StartupPicture worst;
  qint64 worstTime = -1;
  for (const StartupPicture& p : StartupPictures()) {
    QElapsedTimer t;
    t.start();
    p.render();
    if (t.nsecsElapsed() > worstTime) {
      worstTime = t.nsecsElapsed();
      worst = p;
    }
  }
  return worst;
}

void BM_FloorSlowestPicture(benchmark::State& state) {
  static const StartupPicture slowest = Slowest();
  state.SetLabel(slowest.name.toStdString());
  for (auto _ : state) benchmark::DoNotOptimize(slowest.render());
}

// The same at twice the device pixels, as on the screen scaled by 2.
void BM_FloorSlowestPictureScaledBy2(benchmark::State& state) {
  const double ratio = PixelRatio();
  SetPixelRatio(2);
  static const StartupPicture slowest = Slowest();
  state.SetLabel(slowest.name.toStdString());
  for (auto _ : state) benchmark::DoNotOptimize(slowest.render());
  SetPixelRatio(ratio);
}

}  // namespace

BENCHMARK(BM_ProgramStartToStartScreenPainted)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);
BENCHMARK(BM_FloorMinimalWindowFirstPaint)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);
BENCHMARK(BM_FloorSlowestPicture)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ProgramStartToStartScreenPaintedScaledBy2)
    ->Arg(2560)
    ->Arg(3840)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);
BENCHMARK(BM_FloorMinimalWindowFirstPaintScaledBy2)
    ->Arg(2560)
    ->Arg(3840)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);
BENCHMARK(BM_FloorSlowestPictureScaledBy2)->Unit(benchmark::kMillisecond);
