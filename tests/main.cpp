#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include "outils/singleinstance.h"
#include "processlock.h"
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
  qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
  // Every simulator window takes the single-instance lock: each test process
  // takes it in a folder of its own, so that test processes run side by side,
  // and the folder goes with the process. It is the process's runtime folder
  // too, which Qt asks for at start-up.
  QTemporaryDir folder;
  lockFolder = folder.path();
  SetLockFolder(lockFolder);
  qputenv("XDG_RUNTIME_DIR", QFile::encodeName(lockFolder));
  QApplication app(argc, argv);
  PrepareApplication();
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
