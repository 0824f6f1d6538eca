#include "shell/startup.h"

#include <QApplication>
#include <QIcon>
#include <QStyleFactory>

#include "config/param.h"
#include "resources/pictures.h"
#include "shell/form3.h"
#include "shell/form4.h"
#include "shell/session.h"
#include "shell/taskbar.h"
#include "sim/form1.h"
#include "toolkit/fonts.h"

namespace {

QIcon ProgramIcon() {
  QIcon icon;
  for (int side : {16, 32, 48, 64})
    icon.addPixmap(QPixmap::fromImage(pictures::Render("mainicon", QSize(side, side))));
  return icon;
}

}  // namespace

void PrepareApplication() {
  QApplication::setStyle(QStyleFactory::create("Fusion"));
  InstallFontSubstitutions();
}

ProgramWindows::ProgramWindows() = default;
ProgramWindows::~ProgramWindows() = default;

std::unique_ptr<ProgramWindows> StartProgram(SimState& state) {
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

  form4.reset();
  QApplication::restoreOverrideCursor();
  return w;
}

int RunBalise(int argc, char* argv[]) {
  // The layouts scale themselves to the screen's pixels.
  qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
  QApplication app(argc, argv);
  PrepareApplication();
  std::unique_ptr<ProgramWindows> windows = StartProgram(TheSimState());
  if (!windows) return 0;
  windows->form3->show();
  app.exec();
  return 0;
}
