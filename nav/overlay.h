#pragma once
// The radial overlay on the chart: how the selected radial divides the plane
// around the tuned VOR. The radial in red, its reciprocal (the QDM half) in
// green, the TO/FROM boundary square to it in blue, the bounds ten degrees
// either side in grey, and the two sectors labelled.

#include <QColor>
#include <QPoint>
#include <QString>

#include <array>

class TForm1;
struct SimState;

// The pixel at angle a (whole degrees clockwise from map north, used as given,
// even below 0 or above 360) and distance length (pixels) from the station
// (x, y), each coordinate rounded to the nearest integer, halves to even.
QPoint OverlayPoint(int x, int y, int angle, int length);

struct OverlayLine {
  QPoint from, to;
  QColor color;
};
struct OverlayLabel {
  QPoint topLeft;
  QString text;
};

// What the overlay draws for the station (x, y) in map pixels and the radial r
// in degrees, the labels labelDistance pixels from the station; lines and
// labels in the order they are drawn.
struct RadialOverlay {
  std::array<OverlayLine, 5> lines;
  std::array<OverlayLabel, 4> labels;
};
RadialOverlay RadialOverlayFor(int x, int y, int r, int labelDistance);

// The overlay lands on a freshly repainted map only: true when the symbol
// moved or changed since the last tick, or a redraw was forced.
bool MapWasRepainted(const SimState& state);

// Draws the overlay for the station (X, Y) and radial R on the map image, over
// the background and the symbol the tick has just painted, unless nothing was
// repainted. Leaves the map canvas with a blue pen, a yellow brush and the
// labels' font.
void DrawRadialOverlay(SimState& state, TForm1& form, int X, int Y, int R);
