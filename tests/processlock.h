#pragma once
// The single-instance lock's folder of this test process, made and removed
// by the test program's main(), and a look at a lock another process holds.

#include <QFile>
#include <QString>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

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
