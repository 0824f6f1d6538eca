#pragma once
// Pre-computed dial geometry: integer pixel offsets of the directions on a
// dial at four radii, so that no trigonometry runs while a dial is drawn.

#include "sim/simstate.h"

// Fills the eight tables of state.Tables from state.DialCenterX.
void BuildDialTables(SimState& state);
