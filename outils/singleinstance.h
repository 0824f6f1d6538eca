#pragma once
// The single-instance test. The first copy of a program file takes a lock
// named after that file and holds it until the process ends, however it ends;
// a copy started while it runs finds the lock taken.

#include <QString>

// True when another copy of this program file runs, or when the lock cannot be
// made at all. Once this process holds the lock, further calls return false.
bool IsAlreadyRunning();

// The warning the second copy shows before it ends: four lines separated by a
// carriage return alone, each indented by ten spaces.
QString AlreadyRunningMessage();
