#pragma once
// The pure parts of the tick: the marker's offset, the motion along the
// heading, the map's limits and bounces, the symbol for a heading.

#include <QPointF>

#include <cstdint>

struct SimState;

// Angle by which the heading lies clockwise past the marker, 0..360.
int32_t ComputeMarkerOffset(int32_t heading, int32_t headingMarker);

// Moves the aircraft one tick along its heading: (throttle x running) x 0.25
// pixels of the reference layout, 0 up the map and 90 to the right.
// layoutFactor is the layout's width over the reference width (LayoutFactor):
// the DME scale follows the layout width, so the aircraft covers the same
// nautical miles per second on every screen; on the reference layout it is 1
// and the step is exactly (throttle x running) x 0.25 pixels.
// With the exercise clock (ExerciseClock 1) it flies its true airspeed to
// scale instead, PixelsPerTick(TrueAirspeedKt(throttle), layoutWidth) x
// running pixels of a layout layoutWidth wide, which free flight never reads.
void MoveAircraft(SimState& state, double layoutFactor, int layoutWidth = 0);

// Keeps the aircraft on a map of width w and height h and bounces it off the
// edges it touches: the heading is mirrored, the marker follows, and the
// heading indicator is redrawn at the next tick. drift is the wind's drift of
// this tick (WindDrift, or ExerciseWindDrift with the exercise clock) and
// layoutFactor and layoutWidth those given to MoveAircraft: with a
// wind, an edge turns the aircraft only when it is carried into the edge over
// the ground and the mirrored heading takes it off; otherwise it stays against
// the edge, sliding along it, its heading untouched. Without wind every edge
// touched mirrors the heading.
void ClampAndBounce(SimState& state, int w, int h, QPointF drift = {}, double layoutFactor = 1,
                    int layoutWidth = 0);

// Which of the 25 symbols shows a heading: (heading + 7) div 15. A heading
// that a bounce has left outside 0..360 is first brought back into it, so
// that the symbol shows where the aircraft points.
int32_t SymbolIndexFor(int32_t heading);
