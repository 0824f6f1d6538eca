#include "outils/singleinstance.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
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

QString& ChosenFolder() {
  static QString folder;
  return folder;
}

// A folder only this user can write in: a real directory (not a link), owned
// by the user, closed to the group and to others.
bool IsPrivateFolder(const QByteArray& path, bool ownerOnly) {
  struct stat st {};
  if (::lstat(path.constData(), &st) != 0) return false;
  if (!S_ISDIR(st.st_mode) || st.st_uid != ::getuid()) return false;
  return !ownerOnly || (st.st_mode & 077) == 0;
}

// Makes the fallback folder when it is missing; "why" says what went wrong.
bool EnsureFallbackFolder(const QByteArray& path, QString& why) {
  if (::mkdir(path.constData(), 0700) != 0 && errno != EEXIST) {
    why = QString::fromLocal8Bit(std::strerror(errno));
    return false;
  }
  if (!IsPrivateFolder(path, true)) {
    why = "dossier d'un autre utilisateur ou ouvert aux autres";
    return false;
  }
  return true;
}

enum class Lock { Taken, HeldElsewhere, Impossible };

// An exclusive flock on a file in the lock folder. The kernel drops the lock
// with the last descriptor, so a copy that crashed or was killed never blocks
// the next start; the descriptor is never closed.
Lock TakeLock(const QString& name, QString& why) {
  const bool chosen = !ChosenFolder().isEmpty();
  const QString folder = chosen ? ChosenFolder() : DefaultLockFolder();
  const QByteArray folderPath = QFile::encodeName(folder);
  if (!chosen && !IsPrivateFolder(folderPath, false) && !EnsureFallbackFolder(folderPath, why))
    return Lock::Impossible;
  const QByteArray path = QFile::encodeName(folder + '/' + name + ".lock");
  const int fd = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) {
    why = QString::fromLocal8Bit(std::strerror(errno));
    return Lock::Impossible;
  }
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const int error = errno;
    ::close(fd);
    if (error == EWOULDBLOCK) return Lock::HeldElsewhere;
    why = QString::fromLocal8Bit(std::strerror(error));
    return Lock::Impossible;
  }
  return Lock::Taken;
}

#endif

}  // namespace

#ifdef Q_OS_WIN

bool IsAlreadyRunning() {
  // Every simulator window asks; only the first question takes the lock.
  if (lockHeld) return false;
  const QString name = ProgramFileName();
  if (name.isEmpty() || !TakeLock(name)) return true;
  lockHeld = true;
  return false;
}

QString DefaultLockFolder() {
  return {};
}

bool EnsureDefaultLockFolder() {
  return false;
}

void SetLockFolder(const QString&) {}

#else

bool IsAlreadyRunning() {
  // Every simulator window asks; only the first question takes the lock.
  if (lockHeld) return false;
  const QString name = ProgramFileName();
  QString why;
  switch (TakeLock(name.isEmpty() ? QStringLiteral("balise") : name, why)) {
    case Lock::HeldElsewhere:
      return true;
    case Lock::Impossible:
      std::fprintf(
          stderr, "%s\n",
          qPrintable(
              QString("Balise\u00a0: verrou d'instance unique impossible à "
                      "créer dans %1 (%2)\u00a0; démarrage sans ce contrôle.")
                  .arg(ChosenFolder().isEmpty() ? DefaultLockFolder() : ChosenFolder(), why)));
      break;
    case Lock::Taken:
      break;
  }
  // Held, or impossible to hold: either way this process asks no more.
  lockHeld = true;
  return false;
}

bool EnsureDefaultLockFolder() {
  const QByteArray path = QFile::encodeName(DefaultLockFolder());
  QString why;
  return IsPrivateFolder(path, false) || EnsureFallbackFolder(path, why);
}

QString DefaultLockFolder() {
  const QString uid = QString::number(::getuid());
  const QString runtime = "/run/user/" + uid;
  if (IsPrivateFolder(QFile::encodeName(runtime), false)) return runtime;
  return "/tmp/balise-" + uid;
}

void SetLockFolder(const QString& folder) {
  ChosenFolder() = folder;
}

#endif

QString AlreadyRunningMessage() {
  const QString indent(10, ' ');
  return indent + "Attention\u00a0:    Application déjà lancée...           " + '\r' + indent +
         "Préférez utiliser celle qui est déjà active, probablement" + '\r' + indent +
         "minimisée.    " + '\r' + indent + "Merci.";
}
