#pragma once
// The single-instance lock's folder of this test process, made and removed
// by the test program's main().

#include <QString>

QString ProcessLockFolder();
