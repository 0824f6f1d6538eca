#pragma once
// One step of the simulation, run by the window's 150 ms timer: turn towards
// the heading marker, move with the throttle, keep to the map and bounce off
// its edges, redraw what changed, evaluate the tuned beacons, apply the held
// knobs, and remember this tick's values for the next one's change tests.

#include "sim/motion.h"

class TForm1;
struct SimState;

void SimulationTick(SimState& state, TForm1& form);
