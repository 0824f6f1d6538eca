#pragma once
// The single-instance lock's folder of this test process, made and removed
// by the test program's main(), and a look at a lock another process holds.

#include <QByteArray>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

#include "outils/singleinstance.h"

QString ProcessLockFolder();

// True when another process holds the flock on this file: an attempt of our
// own, on a descriptor of our own, would wait.
inline bool LockHeldByAnother(const QString& file) {
  const int fd = ::open(QFile::encodeName(file).constData(), O_RDWR | O_CLOEXEC);
  if (fd < 0) return false;
  const bool held = ::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
  ::close(fd);
  return held;
}

// Starts the program file on a headless screen with env and the lock folder
// given, and waits until it holds its lock there, the sign that it has built
// its windows (20 s at most); then ends it. True when it came up; what it
// wrote on its standard error goes to errors.
inline bool ProgramComesUp(const QString& file, QProcessEnvironment env,
                           const QString& lockFolder, QByteArray* errors) {
  env.insert("QT_QPA_PLATFORM", "offscreen");
  env.insert(TestLockFolderVariable, lockFolder);
  QProcess program;
  program.setProcessEnvironment(env);
  program.start(file, {});
  bool up = false;
  if (program.waitForStarted(20000))
    for (int i = 0; i < 400 && !up && program.state() == QProcess::Running; ++i) {
      program.waitForFinished(50);
      up = LockHeldByAnother(lockFolder + "/balise.lock");
    }
  program.kill();
  program.waitForFinished(20000);
  *errors = program.readAllStandardError();
  return up;
}
