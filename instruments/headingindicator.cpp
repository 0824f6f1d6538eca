#include "instruments/headingindicator.h"

#include "sim/simstate.h"

void DrawHeadingIndicator(SimState& state, TForm1&, int heading, int markerOffset) {
  // Until the dial is drawn: turn the short way towards the marker.
  const int m = 360 - markerOffset;
  state.TurnDirection = (m % 360 == 0) ? 0 : (m <= 180 ? 1 : 2);
  (void)heading;
}
