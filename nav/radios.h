#pragma once
// The NAV and ADF radio boxes: each has an active and a standby frequency; a
// selector steps the standby text through its list, a swap exchanges the two.
// The texts are state (RadioFrequencies); the boxes' captions show them.

struct RadioFrequencies;
struct SimState;

// A new VOR changes the chart's overlay: the swap forces a map redraw.
void SwapNavFrequencies(SimState& state);
void SwapAdfFrequencies(RadioFrequencies& radios);
void StepNavStandby(RadioFrequencies& radios);
void StepAdfStandby(RadioFrequencies& radios);
