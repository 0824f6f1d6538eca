#pragma once
// The NAV and ADF radio boxes: each has an active and a standby frequency; a
// selector steps the standby text through its list, a swap exchanges the two.
// The texts live only in the captions of Label1 to Label4.

#include <Qt>

class TForm1;
struct SimState;

void SwapNavFrequencies(SimState& state, TForm1& form);  // forces a map redraw
void SwapAdfFrequencies(TForm1& form);
void StepNavStandby(TForm1& form);
void StepAdfStandby(TForm1& form);

// Connects the swap buttons and the two selectors of the window.
void BindRadios(SimState& state, TForm1& form);
