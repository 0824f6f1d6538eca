#include "outils/singleinstance.h"

bool IsAlreadyRunning() { return false; }
