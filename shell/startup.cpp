#include "shell/startup.h"

#include <QApplication>
#include <QStyleFactory>

#include "sim/form1.h"
#include "toolkit/fonts.h"

void PrepareApplication() {
  QApplication::setStyle(QStyleFactory::create("Fusion"));
  InstallFontSubstitutions();
}

int RunBalise(int argc, char* argv[]) {
  // The layouts scale themselves to the screen's pixels.
  qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
  QApplication app(argc, argv);
  PrepareApplication();
  TForm1 form1(TheSimState());
  if (!form1.FormCreate()) return 0;
  form1.showFullScreen();
  TheSimState().TickSuspended = 0;
  app.exec();
  return 0;
}
