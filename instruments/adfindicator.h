#pragma once
// The ADF indicator on the right-hand dial: card and needle to the NDB.

class TForm1;
struct SimState;

void DrawAdfIndicator(SimState& state, TForm1& form, int card, int bearing);
