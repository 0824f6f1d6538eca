#include "shell/startup.h"

#include <QApplication>
#include <QFile>
#include <QGuiApplication>
#include <QIcon>
#include <QStyleFactory>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <tuple>
#include <vector>

#include "config/param.h"
#include "outils/singleinstance.h"
#include "resources/pictures.h"
#include "shell/form3.h"
#include "shell/form4.h"
#include "shell/screenscale.h"
#include "shell/session.h"
#include "shell/taskbar.h"
#include "simulator/form1.h"
#include "toolkit/controls.h"
#include "toolkit/deviceimage.h"
#include "toolkit/fonts.h"
#include "toolkit/ratiowatch.h"
#include "trainer/trainer.h"

namespace {

QIcon ProgramIcon() {
  QIcon icon;
  for (int side : {16, 32, 48, 64})
    icon.addPixmap(QPixmap::fromImage(pictures::Render("mainicon", QSize(side, side))));
  return icon;
}

// One name for the desktop: the window class under X11 (from the application
// name), the app_id under Wayland (from the desktop file name) and the
// installed desktop entry all agree, so that docks and menus match the running
// windows with the entry and its icon.
void SetProgramIdentity() {
  QApplication::setApplicationName(BALISE_APPLICATION_NAME);
  QApplication::setApplicationDisplayName("Balise");
  QApplication::setOrganizationName("Balise");
  QApplication::setOrganizationDomain(BALISE_ORGANIZATION_DOMAIN);
  QGuiApplication::setDesktopFileName(BALISE_APP_ID);
}

constexpr const char* NoDesktopLine =
    "Balise\u00a0: aucun affichage\u00a0; le programme a besoin d'un bureau (X11 ou "
    "Wayland).";

// Qt's own platform chosen from the environment: without a display to reach,
// the X11 and Wayland platforms cannot start.
bool DesktopReachable() {
  if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) return true;  // asked for by name
  return !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

// While the application object starts, the platform's complaints are kept
// back: should it fail to reach the display after all, one line says so in
// place of Qt's abort; otherwise they are passed on afterwards.
QtMessageHandler startupHandler = nullptr;
std::vector<std::tuple<QtMsgType, QByteArray, QString>> startupMessages;

void StartupMessages(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (type == QtFatalMsg) {
    std::fprintf(stderr, "%s\n", NoDesktopLine);
    std::_Exit(1);
  }
  startupMessages.emplace_back(type, QByteArray(context.category), message);
}

// Without a sound server Qt Multimedia warns once, as the program looks for a
// sound output, that it found none; the greyed IDENT switches already say so
// where the student looks, and the program's own lines stay alone.
QtMessageHandler soundProbeHandler = nullptr;

void QuietSoundProbe(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (type == QtWarningMsg && message.startsWith(QLatin1String("PulseAudioService:"))) return;
  if (soundProbeHandler)
    soundProbeHandler(type, context, message);
  else
    std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
}

}  // namespace

void PrepareApplication() {
  QApplication::setStyle(QStyleFactory::create("Fusion"));
  InstallFontSubstitutions();
  TakeScreenPixelRatio();
}

ProgramWindows::ProgramWindows() = default;
ProgramWindows::~ProgramWindows() = default;

std::unique_ptr<ProgramWindows> StartProgram(SimState& state) {
  // A second copy shows its warning alone and creates nothing further.
  if (IsAlreadyRunning()) {
    TForm1::WarnAlreadyRunning();
    return nullptr;
  }
  QApplication::setOverrideCursor(Qt::WaitCursor);
  // Every window of the program carries its icon, the loading box included.
  QApplication::setWindowIcon(ProgramIcon());
  auto form4 = std::make_unique<TForm4>();
  form4->ShowPainted();

  auto w = std::make_unique<ProgramWindows>();
  w->taskbar = std::make_unique<Taskbar>(state);
  w->form3 = std::make_unique<TForm3>();
  w->form3->FormCreate();
  w->form1 = std::make_unique<TForm1>(state);
  if (!w->form1->FormCreate()) {
    QApplication::restoreOverrideCursor();
    return nullptr;
  }
  w->session = std::make_unique<SimulatorSession>(state, *w->form1, *w->taskbar);
  w->form3->SetSimulator(w->session.get());
  w->param = new Tparam(state, *w->form1);
  w->param->FormCreate();
  w->trainer = std::make_unique<Trainer>(state, *w->form1, *w->param);
  w->trainer->FormCreate();

  ProgramWindows* windows = w.get();
  w->ratioWatch = std::make_unique<PixelRatioWatch>(
      [windows](double ratio) { FollowPixelRatio(*windows, ratio); });
  w->ratioWatch->Watch(w->form3.get());
  w->ratioWatch->Watch(w->form1.get());

  form4.reset();
  QApplication::restoreOverrideCursor();
  return w;
}

void FollowPixelRatio(ProgramWindows& windows, double ratio) {
  QApplication::setOverrideCursor(Qt::WaitCursor);
  SetPixelRatio(ratio);
  for (ImageControl* control : ImageControl::Within(windows.form3.get()))
    control->RemakeAtPixelRatio();
  windows.form3->RebuildPictures();
  windows.form1->RebuildImages();
  QApplication::restoreOverrideCursor();
}

int RunBalise(int argc, char* argv[]) {
  if (!DesktopReachable()) {
    std::fprintf(stderr, "%s\n", NoDesktopLine);
    return 1;
  }
  TakeTestLockFolder();
  // Without a runtime folder from the desktop (root in a console, say) Qt
  // warns at start-up: give it the user's own, where the lock lives.
  if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR") && EnsureDefaultLockFolder())
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(DefaultLockFolder()));
  // The command line as it came, for a start again at a fitted scale: Qt
  // takes its own arguments out of argv.
  std::vector<QByteArray> arguments(argv, argv + argc);
  std::vector<char*> args;
  for (QByteArray& a : arguments) args.push_back(a.data());
  args.push_back(nullptr);
  startupHandler = qInstallMessageHandler(StartupMessages);
  std::optional<QApplication> app(std::in_place, argc, argv);
  qInstallMessageHandler(startupHandler);
  for (const auto& [type, context, message] : startupMessages)
    startupHandler(type, QMessageLogContext(nullptr, 0, nullptr, context.constData()), message);
  RestartWithFittedScaleFactor(args.data(), [&app] { app.reset(); });
  // The start again failed: this process goes on at the fitted factor.
  if (!app) app.emplace(argc, argv);
  SetProgramIdentity();
  return RunProgram();
}

int RunProgram() {
  soundProbeHandler = qInstallMessageHandler(QuietSoundProbe);
  PrepareApplication();
  std::unique_ptr<ProgramWindows> windows = StartProgram(TheSimState());
  if (!windows) return 0;
  windows->form3->show();
  QApplication::exec();
  return 0;
}
