#pragma once
// The single-instance test: true when another copy of this program file runs.

bool IsAlreadyRunning();
