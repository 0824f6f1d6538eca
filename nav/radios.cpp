/*
 * Exchanges or steps the radio texts in place; the NAV swap alone takes the whole SimState, as it
 * also raises the redraw flag.
 */
#include "nav/radios.h"

#include <utility>

#include "nav/beacons.h"
#include "outils/stepcyclic.h"
#include "sim/simstate.h"

void SwapNavFrequencies(SimState& s) {
  std::swap(s.Radios.NavActive, s.Radios.NavStandby);
  s.ForceRedraw = 1;
}

void SwapAdfFrequencies(RadioFrequencies& r) {
  std::swap(r.AdfActive, r.AdfStandby);
}

void StepNavStandby(RadioFrequencies& r) {
  r.NavStandby = StepCyclic(r.NavStandby, NavFrequencies);
}

void StepAdfStandby(RadioFrequencies& r) {
  r.AdfStandby = StepCyclic(r.AdfStandby, AdfFrequencies);
}
