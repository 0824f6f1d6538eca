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

// The folder of the lock, one per user whatever the environment says, so that
// copies started from any shell or desktop see the same lock: the user's
// runtime folder /run/user/<uid> when the system made it, else /tmp/balise-<uid>.
// Empty on systems whose lock is not a file.
QString DefaultLockFolder();

// Makes the default folder when the system gave none (the fallback under
// /tmp, private to the user); true when it is there and private.
bool EnsureDefaultLockFolder();

// Another folder for the lock: tests give each process one of its own.
void SetLockFolder(const QString& folder);

// The warning the second copy shows before it ends: four lines separated by a
// carriage return alone, each indented by ten spaces.
QString AlreadyRunningMessage();
