#include "instruments/adfindicator.h"

void DrawAdfIndicator(SimState&, TForm1&, int, int) {}
