#pragma once
// The radios bound to the simulator window: the boxes' captions show the
// state's frequencies, the swap buttons and the selectors change the state,
// and each tuned beacon's reading goes to the DME window.

class TForm1;
struct RadioFrequencies;
struct SimState;

// Label1 to Label4 show the four frequencies; a caption already shown is not
// laid out again.
void ShowRadioFrequencies(const RadioFrequencies& radios, TForm1& form);

// Connects the swap buttons and the two selectors of the window.
void BindRadios(SimState& state, TForm1& form);

// Evaluates one tuned beacon: returns the bearing of the aircraft from it and
// rewrites the DME window. Aircraft in map-image pixels, beacon in MapFrame
// units.
int ComputeBearingAndDistance(SimState& state, TForm1& form, double aircraftX, double aircraftY,
                              double beaconX, double beaconY);
