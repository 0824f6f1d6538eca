#include "outils/singleinstance.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#endif

namespace {

// The program file's name as the system reports it, without its folder: two
// files of different names (letter case included) are different programs.
QString ProgramFileName() {
  return QFileInfo(QCoreApplication::applicationFilePath()).fileName();
}

bool lockHeld = false;

#ifdef Q_OS_WIN

// A named mutex, owned by the first copy; the handle stays open for the life
// of the process and the system releases it when the process ends.
bool TakeLock(const QString& name) {
  const std::wstring wide = name.toStdWString();
  // Another copy made it; this one ends soon, and the handle with it.
  if (OpenMutexW(MUTEX_ALL_ACCESS, FALSE, wide.c_str())) return false;
  return CreateMutexW(nullptr, TRUE, wide.c_str()) != nullptr;
}

#else

// An exclusive flock on a file in the user's own runtime folder. The kernel
// drops the lock with the last descriptor, so a copy that crashed or was
// killed never blocks the next start; the descriptor is never closed.
bool TakeLock(const QString& name) {
  const QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
  if (folder.isEmpty()) return false;
  const QByteArray path = QFile::encodeName(folder + '/' + name + ".lock");
  const int fd = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) return false;
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    ::close(fd);
    return false;
  }
  return true;
}

#endif

}  // namespace

bool IsAlreadyRunning() {
  // Every simulator window asks; only the first question takes the lock.
  if (lockHeld) return false;
  const QString name = ProgramFileName();
  if (name.isEmpty() || !TakeLock(name)) return true;
  lockHeld = true;
  return false;
}

QString AlreadyRunningMessage() {
  const QString indent(10, ' ');
  return indent + "Attention\u00a0:    Application déjà lancée...           " + '\r' + indent +
         "Préférez utiliser celle qui est déjà active, probablement" + '\r' + indent +
         "minimisée.    " + '\r' + indent + "Merci.";
}
