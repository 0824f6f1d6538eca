#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "shell/startup.h"

int main(int argc, char** argv) {
  // Window tests run headless unless a display is asked for.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // Every test process holds the program's single-instance lock while it
  // builds simulator windows: give each its own runtime folder, so that
  // processes run side by side by ctest do not see each other as copies.
  QTemporaryDir runtime;
  qputenv("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit());
  QApplication app(argc, argv);
  PrepareApplication();
  // Every simulator window takes the single-instance lock: each test process
  // takes it in a folder of its own, so that test processes run side by side.
  QTemporaryDir lockFolder(QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation) +
                           "/balise_tests-XXXXXX");
  qputenv("XDG_RUNTIME_DIR", QFile::encodeName(lockFolder.path()));
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
