#pragma once
// What the receivers measure: the radial on which the aircraft stands, seen
// from a beacon, and the DME distance.

#include <QString>

class TForm1;
struct SimState;

// Bearing of the aircraft from the beacon in whole degrees, 0..360; rewrites
// the DME window and, for the tuned VOR with the radials on, draws the overlay.
// Aircraft in map-image pixels, beacon in MapFrame units.
int ComputeBearingAndDistance(SimState& state, TForm1& form, double aircraftX, double aircraftY,
                              double beaconX, double beaconY);
