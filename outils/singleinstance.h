#pragma once
// The single-instance test. The first copy of a program file takes a lock
// named after that file and holds it until the process ends, however it ends;
// a copy started while it runs finds the lock taken.

#include <QString>

// True when another copy of this program file runs. When the lock cannot be
// made at all, one line on the standard error says so and the answer is
// false: the program runs unguarded rather than refusing to start. Once this
// process holds the lock, further calls return false.
bool IsAlreadyRunning();

// The places a user's lock may live in, as the system knows the user: never
// from the environment, so that copies started from any shell, desktop or
// session of the user see the same lock.
struct LockPlaces {
  unsigned uid = 0;
  QString runtime;  // the runtime folder the system makes at login, /run/user/<uid>
  QString home;     // the home folder of the password database
};

// This process's user.
LockPlaces UserLockPlaces();

// The lock's folder: the runtime folder when it is a private folder of the
// user, otherwise <home>/.local/state/balise, which no other user can occupy.
QString LockFolderIn(const LockPlaces& places);

// Opens the lock's folder, making it (and its missing parents) private to the
// user when it is not there, and closing a folder of the user's own to the
// others. A link, a file or another user's folder is refused: -1, with the
// reason in why. Otherwise a descriptor of the folder, to be closed by the
// caller.
int OpenLockFolder(const LockPlaces& places, QString* why);

// The folder of this user's lock (LockFolderIn of UserLockPlaces). Empty on
// systems whose lock is not a file.
QString DefaultLockFolder();

// Makes the default folder ready; true when it is there and private.
bool EnsureDefaultLockFolder();

// Another folder for the lock, used as it is: tests give each process one of
// their own.
void SetLockFolder(const QString& folder);

// The environment variable with which a test gives the programs it starts a
// lock folder of their own, so that a copy the user has open does not make
// them "another copy". Its name is one no desktop or shell sets.
inline constexpr const char* TestLockFolderVariable = "BALISE_TEST_LOCK_FOLDER";

// Follows the test variable when it names a private folder of the user; when
// it names anything else, one line on the standard error says so and the
// user's own folder is kept.
void TakeTestLockFolder();

// The warning the second copy shows before it ends: four lines separated by a
// carriage return alone, each indented by ten spaces.
QString AlreadyRunningMessage();
