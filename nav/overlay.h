#pragma once
// The radial overlay on the chart: how the selected radial divides the plane
// around the tuned VOR. The radial in red, its reciprocal (the QDM half) in
// green, the TO/FROM boundary square to it in blue, the bounds ten degrees
// either side in grey, and the two sectors labelled.

#include <QColor>
#include <QPoint>
#include <QSize>
#include <QString>

#include <array>
#include <optional>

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

// Where and how the overlay is drawn: the station (x, y) in map pixels, the
// radial in degrees, the labels labelDistance pixels from the station in a
// font of `points` points. Equal placements draw equal pixels.
struct OverlayPlacement {
  int x = 0, y = 0, radial = 0, labelDistance = 0, points = 0;
  bool operator==(const OverlayPlacement&) const = default;
};

// The overlay the chart shows: the tuned VOR's (the one the NAV box's active
// text receives) on the selected radial, while the radials are on and the VOR
// indicator or the RMI VOR is shown; none otherwise. map: the map's size in
// pixels, which the beacons' positions are scaled to.
std::optional<OverlayPlacement> RadialOverlayPlacement(const SimState& state,
                                                       const QString& navActive, QSize map,
                                                       int labelDistance, int points);
