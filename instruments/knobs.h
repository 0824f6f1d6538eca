#pragma once
// The two instrument knobs: "P" sets the autopilot heading marker, "R" the
// selected radial. The right button turns up, the left button down; the centre
// steps fast, the rim by one degree; a held button repeats on every tick.
// The mouse handlers only raise and lower the repeat flags; the tick steps.

#include <Qt>

struct InstrumentPanel;
struct SimState;

// Selected radial up or down by n degrees, wrapping once (360 stays 360 going
// up from 355). Forces a map redraw and, with the VOR indicator shown, redraws
// it at once.
void StepObsUp(SimState& state, InstrumentPanel& form, int n);
void StepObsDown(SimState& state, InstrumentPanel& form, int n);

// Held knob buttons, applied once per tick after the instruments are drawn.
void ApplyHeldMarkerKnob(SimState& state);
void ApplyHeldObsKnob(SimState& state, InstrumentPanel& form);

// Mouse handlers of the hit areas over the knob drawings.
void Image11MouseDown(SimState& state, Qt::MouseButton button);  // marker rim
void Image15MouseDown(SimState& state, Qt::MouseButton button);  // marker centre
void Image10MouseDown(SimState& state, Qt::MouseButton button);  // OBS rim
void Image14MouseDown(SimState& state, Qt::MouseButton button);  // OBS centre
void ReleaseMarkerKnob(SimState& state);  // Image11MouseUp, Image15MouseUp, Image4MouseMove
void ReleaseObsKnob(SimState& state);     // Image10MouseUp, Image14MouseUp, Image5MouseMove
void Panel1MouseMove(SimState& state);    // both knobs
// The window hid or lost the mouse: every knob button still held is
// released (the mouse-up will never come), the others stay as they are.
void LetGoOfHeldKnobs(SimState& state);

