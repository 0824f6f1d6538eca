#include "nav/bearing.h"

int ComputeBearingAndDistance(SimState&, TForm1&, double, double, double, double) { return 0; }
