#include "outils/singleinstance.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>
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

QString Reason(int error) {
  return QString::fromLocal8Bit(std::strerror(error));
}

// A real directory (not a link) of the user's, closed to the group and to
// others.
bool IsPrivateFolder(const QByteArray& path, unsigned uid) {
  struct stat st {};
  if (::lstat(path.constData(), &st) != 0) return false;
  return S_ISDIR(st.st_mode) && st.st_uid == uid && (st.st_mode & 077) == 0;
}

// Makes a folder private to the user if it is missing; one already there is
// judged by whoever opens it.
bool MakeFolder(const QString& path, QString* why) {
  if (::mkdir(QFile::encodeName(path).constData(), 0700) == 0 || errno == EEXIST) return true;
  *why = Reason(errno);
  return false;
}

enum class Lock { Taken, HeldElsewhere, Impossible };

// An exclusive flock on a file in the lock folder. The kernel drops the lock
// with the last descriptor, so a copy that crashed or was killed never blocks
// the next start; the descriptor is never closed.
Lock TakeLock(const QString& name, QString& why) {
  const QByteArray file = QFile::encodeName(name + ".lock");
  int folder = -1;
  if (!ChosenFolder().isEmpty())
    folder = ::open(QFile::encodeName(ChosenFolder()).constData(),
                    O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  else
    folder = OpenLockFolder(UserLockPlaces(), &why);
  if (folder < 0) {
    if (why.isEmpty()) why = Reason(errno);
    return Lock::Impossible;
  }
  const int fd =
      ::openat(folder, file.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  const int openError = errno;
  ::close(folder);
  if (fd < 0) {
    why = Reason(openError);
    return Lock::Impossible;
  }
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const int error = errno;
    ::close(fd);
    if (error == EWOULDBLOCK) return Lock::HeldElsewhere;
    why = Reason(error);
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

void TakeTestLockFolder() {}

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

LockPlaces UserLockPlaces() {
  LockPlaces places;
  places.uid = ::getuid();
  places.runtime = "/run/user/" + QString::number(places.uid);
  std::vector<char> buffer(16384);
  struct passwd entry {};
  struct passwd* found = nullptr;
  if (::getpwuid_r(places.uid, &entry, buffer.data(), buffer.size(), &found) == 0 && found &&
      found->pw_dir)
    places.home = QFile::decodeName(found->pw_dir);
  return places;
}

QString LockFolderIn(const LockPlaces& places) {
  if (IsPrivateFolder(QFile::encodeName(places.runtime), places.uid)) return places.runtime;
  return places.home + "/.local/state/balise";
}

int OpenLockFolder(const LockPlaces& places, QString* why) {
  const QString folder = LockFolderIn(places);
  if (folder != places.runtime) {
    if (!places.home.startsWith('/')) {
      *why = "dossier personnel inconnu";
      return -1;
    }
    for (const QString& path :
         {places.home + "/.local", places.home + "/.local/state", folder})
      if (!MakeFolder(path, why)) return -1;
  }
  // Judged on the open folder itself, so that nothing can be swapped in
  // between the look and the use.
  const int fd = ::open(QFile::encodeName(folder).constData(),
                        O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) {
    const int error = errno;
    struct stat st {};
    const bool found = ::lstat(QFile::encodeName(folder).constData(), &st) == 0;
    *why = found && S_ISLNK(st.st_mode)    ? QString("un lien, pas un dossier")
           : found && !S_ISDIR(st.st_mode) ? QString("un fichier, pas un dossier")
                                           : Reason(error);
    return -1;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0 || st.st_uid != places.uid) {
    *why = "dossier d'un autre utilisateur";
    ::close(fd);
    return -1;
  }
  if ((st.st_mode & 077) != 0 && ::fchmod(fd, 0700) != 0) {
    *why = Reason(errno);
    ::close(fd);
    return -1;
  }
  return fd;
}

QString DefaultLockFolder() {
  return LockFolderIn(UserLockPlaces());
}

bool EnsureDefaultLockFolder() {
  QString why;
  const int fd = OpenLockFolder(UserLockPlaces(), &why);
  if (fd < 0) return false;
  ::close(fd);
  return true;
}

void SetLockFolder(const QString& folder) {
  ChosenFolder() = folder;
}

void TakeTestLockFolder() {
  const QString folder = qEnvironmentVariable(TestLockFolderVariable);
  if (folder.isEmpty()) return;
  if (IsPrivateFolder(QFile::encodeName(folder), ::getuid())) {
    SetLockFolder(folder);
    return;
  }
  std::fprintf(stderr, "%s\n",
               qPrintable(QString("Balise\u00a0: %1 ne désigne pas un dossier privé de "
                                  "l'utilisateur\u00a0; verrou dans %2.")
                              .arg(TestLockFolderVariable, DefaultLockFolder())));
}

#endif

QString AlreadyRunningMessage() {
  const QString indent(10, ' ');
  return indent + "Attention\u00a0:    Application déjà lancée...           " + '\r' + indent +
         "Préférez utiliser celle qui est déjà active, probablement" + '\r' + indent +
         "minimisée.    " + '\r' + indent + "Merci.";
}
