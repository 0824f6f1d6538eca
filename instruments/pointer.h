#pragma once
// Pointers laid on a dial at whole degrees: a frame along a pointer and
// across it, from a table of the sines and cosines computed once (no
// trigonometry runs while a dial is drawn), and the filled band that draws
// a stroke several pixels wide. The HSI's course pointer and the RMI's
// needles are built from them.

#include <QPoint>
#include <QPolygon>

// A point `along` pixels up the pointer and `across` pixels to its right,
// rounded half to even.
struct PointerFrame {
  double cx, cy, ux, uy, rx, ry;
  QPoint At(double along, double across) const;
};

// The frame of a pointer at `direction` degrees clockwise from the top of a
// dial centred on (cx, cy); any direction, reduced into 0..359.
PointerFrame PointerFrameFor(int cx, int cy, int direction);

// A stroke `width` pixels wide from one point to another as one filled band:
// its four corners lie half the width either side of the stroke's ends. Empty
// when the two points are one.
QPolygon StrokeBand(QPoint from, QPoint to, int width);
