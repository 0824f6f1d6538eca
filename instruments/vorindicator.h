#pragma once
// The VOR indicator on the right-hand dial: OBS card, deviation bar, TO/FROM.

class TForm1;
struct SimState;

void DrawVorIndicator(SimState& state, TForm1& form, int obs, int bearing);
