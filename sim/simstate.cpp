/*
 * Builds the program's state on the first call and returns that same instance afterwards.
 */
#include "sim/simstate.h"

SimState& TheSimState() {
  static SimState state;
  return state;
}
