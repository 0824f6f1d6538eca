#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include <cmath>
#include <string>

#include "outils/singleinstance.h"
#include "processlock.h"
#include "scalefactor.h"
#include "shell/startup.h"

namespace {
QString lockFolder;
}

QString ProcessLockFolder() {
  return lockFolder;
}

int main(int argc, char** argv) {
  // Window tests run headless unless a display is asked for.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
#ifdef TEST_SCALE_FACTOR
  // The scaled suites: a headless screen of 1024 x 768 layout pixels whose
  // device pixels are finer by the factor.
  const double factor = std::stod(TEST_SCALE_FACTOR);
  QTemporaryDir screenFolder;
  QFile screen(screenFolder.filePath("screen.json"));
  if (!screen.open(QIODevice::WriteOnly)) return 1;
  screen.write(QString(R"({"screens":[{"name":"S","width":%1,"height":%2}]})")
                   .arg(std::lround(1024 * factor))
                   .arg(std::lround(768 * factor))
                   .toUtf8());
  screen.close();
  qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QFile::encodeName(screen.fileName()));
  qputenv("QT_SCALE_FACTOR", TEST_SCALE_FACTOR);
#else
  // The pixel figures of these tests are those of an unscaled screen,
  // whatever the desktop's own scaling.
  qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
  qunsetenv("QT_SCALE_FACTOR");
#endif
  // Every simulator window takes the single-instance lock: each test process
  // takes it in a folder of its own, so that test processes run side by side,
  // and the folder goes with the process. It is the process's runtime folder
  // too, which Qt asks for at start-up.
  QTemporaryDir folder;
  lockFolder = folder.path();
  SetLockFolder(lockFolder);
  qputenv("XDG_RUNTIME_DIR", QFile::encodeName(lockFolder));
  // The programs the tests start take theirs there too, so that a copy the
  // user has open meanwhile is not "another copy" to them.
  qputenv(TestLockFolderVariable, QFile::encodeName(lockFolder));
  QApplication app(argc, argv);
  PrepareApplication();
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
