#include "instruments/dialtables.h"

void BuildDialTables(SimState&) {}
