/*
 * Turns held knob buttons into steps of the heading marker and the selected radial. Presses raise
 * flags in the state, the two ApplyHeld functions read them, and a flag stays raised until a
 * release function lowers it, which is what makes a held button repeat. Rim and centre keep
 * separate flags.
 */
#include "instruments/knobs.h"

#include "instruments/instrumentpanel.h"
#include "instruments/vorindicator.h"
#include "sim/arith.h"
#include "sim/simstate.h"

namespace {

constexpr uint8_t Held = 1;
constexpr uint8_t Released = 2;

void Press(Qt::MouseButton button, uint8_t& up, uint8_t& down) {
  // Other buttons do nothing, and a press leaves the opposite flag as it was.
  if (button == Qt::RightButton) up = Held;
  if (button == Qt::LeftButton) down = Held;
}

}  // namespace

void StepObsUp(SimState& s, InstrumentPanel& form, int n) {
  s.ForceRedraw = 1;
  s.Obs += n;
  // One subtraction is enough for steps up to 360: 358 + 5 = 363 becomes 3.
  if (s.Obs > 360) s.Obs -= 360;
  if (s.NavMode == 1) DrawVorIndicator(s, form, s.Obs, s.VorBearing);
}

void StepObsDown(SimState& s, InstrumentPanel& form, int n) {
  s.ForceRedraw = 1;
  s.Obs -= n;
  // 0 is kept on the way down, so Obs may hold 0 or 360 for the same direction; 3 - 5 = -2 becomes
  // 358.
  if (s.Obs < 0) s.Obs += 360;
  if (s.NavMode == 1) DrawVorIndicator(s, form, s.Obs, s.VorBearing);
}

void ApplyHeldMarkerKnob(SimState& s) {
  // Independent tests: up and down of one step cancel out, while fast and fine can add up to 8
  // degrees in one call.
  if (s.MarkerFastUp == Held) s.HeadingMarker += 7;
  if (s.MarkerFastDown == Held) s.HeadingMarker -= 7;
  if (s.MarkerFineUp == Held) s.HeadingMarker += 1;
  if (s.MarkerFineDown == Held) s.HeadingMarker -= 1;
  // Reduced fully: key presses since the last tick add to the knob's step.
  s.HeadingMarker = ReduceAngle(s.HeadingMarker);
}

void ApplyHeldObsKnob(SimState& s, InstrumentPanel& form) {
  if (s.ObsFineUp == Held) {
    StepObsUp(s, form, 1);
    s.ForceRedraw = 1;
  }
  if (s.ObsFineDown == Held) {
    StepObsDown(s, form, 1);
    s.ForceRedraw = 1;
  }
  if (s.ObsFastUp == Held) {
    StepObsUp(s, form, 5);
    s.ForceRedraw = 1;
  }
  if (s.ObsFastDown == Held) {
    StepObsDown(s, form, 5);
    s.ForceRedraw = 1;
  }
}

void Image11MouseDown(SimState& s, Qt::MouseButton b) {
  Press(b, s.MarkerFineUp, s.MarkerFineDown);
}
void Image15MouseDown(SimState& s, Qt::MouseButton b) {
  Press(b, s.MarkerFastUp, s.MarkerFastDown);
}
void Image10MouseDown(SimState& s, Qt::MouseButton b) {
  Press(b, s.ObsFineUp, s.ObsFineDown);
}
void Image14MouseDown(SimState& s, Qt::MouseButton b) {
  Press(b, s.ObsFastUp, s.ObsFastDown);
}

void ReleaseMarkerKnob(SimState& s) {
  // All four flags drop together, whichever button came up.
  s.MarkerFastUp = s.MarkerFastDown = s.MarkerFineUp = s.MarkerFineDown = Released;
}

void ReleaseObsKnob(SimState& s) {
  s.ObsFastUp = s.ObsFastDown = s.ObsFineUp = s.ObsFineDown = Released;
}

void Panel1MouseMove(SimState& s) {
  ReleaseMarkerKnob(s);
  ReleaseObsKnob(s);
}

void LetGoOfHeldKnobs(SimState& s) {
  for (uint8_t* flag : {&s.MarkerFastUp, &s.MarkerFastDown, &s.MarkerFineUp, &s.MarkerFineDown,
                        &s.ObsFastUp, &s.ObsFastDown, &s.ObsFineUp, &s.ObsFineDown})
    if (*flag == Held) *flag = Released;
}
