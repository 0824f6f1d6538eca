#pragma once
// The heading indicator: a heading card turning with the aircraft and the
// autopilot heading marker; drawing it leaves the turn command.

class TForm1;
struct SimState;

void DrawHeadingIndicator(SimState& state, TForm1& form, int heading, int markerOffset);
