#include "instruments/vorindicator.h"

void DrawVorIndicator(SimState&, TForm1&, int, int) {}
