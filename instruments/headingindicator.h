#pragma once
// The heading indicator: a heading card turning with the aircraft and the
// autopilot heading marker; drawing it leaves the turn command.
//
// The autopilot is nothing more than the sign of the marker's horizontal
// offset on the drawn dial: right of the lubber line the heading increases,
// left of it it decreases, and where the rounded table entry is 0 (under the
// lubber line, and at a few other places on small dials) it holds.

#include <QPoint>

#include <cstdint>

#include "sim/arith.h"

struct DialTables;
struct InstrumentPanel;
struct SimState;

// The marker's direction on the dial, clockwise from the lubber line: 0..360,
// 360 for an offset of 0 (heading 0 with the marker at 360). An offset outside
// 0..360 is first reduced into it, so the direction always indexes the tables.
inline int MarkerDirection(int markerOffset) {
  return 360 - ReduceAngle(markerOffset);
}

// The marker's outline: two base corners at radius 38, five table steps
// clockwise (unwrapped, up to 365) and four anticlockwise of the apex, and the
// apex at radius 33 pointing to the centre. m is reduced into 0..360 first.
struct MarkerOutline {
  QPoint clockwiseCorner, apex, anticlockwiseCorner;
};
MarkerOutline HeadingMarkerOutline(const DialTables& tables, int cx, int cy, int m);

// Turn command for a marker at direction m: 1 heading increases, 2 it
// decreases, 0 hold; from the sign of DialSin38[m], m reduced into 0..360.
int32_t TurnCommand(const DialTables& tables, int m);

class Canvas;
// The heading marker as both heading cards show it: a yellow outline in the
// layout's line width, with a dark edge where the line is wider than a pixel.
void DrawHeadingMarker(Canvas& canvas, const MarkerOutline& marker, int layoutWidth);

void DrawHeadingIndicator(SimState& state, InstrumentPanel& form, int heading, int markerOffset);
