#pragma once
// The knobs' hit areas and the dials of the simulator window connected to
// the knob handlers of instruments/knobs.

class TForm1;
struct SimState;

void BindKnobs(SimState& state, TForm1& form);
