#pragma once
// The horizontal situation indicator on the left-hand dial: the heading card
// and its heading marker as on the heading indicator, with the VOR receiver's
// course pointer, deviation bar and TO/FROM triangle laid on the card. The
// course pointer stands at the selected course on the turning card, so the bar
// shows the course line where it really lies from the aircraft, whatever the
// heading: turn towards the bar and you turn towards the course.
//
// The readings are pure functions; the drawing takes a canvas, the pieces
// pre-rendered at start-up and the dial's centre, nothing of the window.

#include <QPoint>
#include <QRect>
#include <QSize>

#include <array>
#include <optional>

#include "instruments/vorindicator.h"

class Canvas;
struct DialTables;
struct HsiPieces;
struct InstrumentPanel;
struct SimState;

// Direction of the course pointer on the dial, clockwise from the lubber
// line, 0..359: the selected course as it stands on a card turned to the
// heading.
int HsiCourseDirection(int obs, int heading);

// What the receiver tells the HSI: the deviation clamped to full scale (10
// degrees either side, as on the VOR indicator), positive with the course to
// the right of the course pointer, and TO or FROM.
struct HsiReading {
  int deviation;
  VorSense sense;
};
HsiReading ReadHsi(int obs, int bearing);

// Pixels from the centre of the bar, square to the course pointer, for a
// clamped deviation: the VOR indicator's scale, so that 10 degrees lie a
// little over half the dial radius out.
int HsiBarPixels(int cx, int deviation);

// Where the pieces of the course pointer lie on a dial centred on (cx, cy),
// for a course pointer at direction `course` and a reading. Strokes are drawn
// `width` pixels wide.
struct HsiStroke {
  QPoint from, to;
  int width;
};
struct HsiGeometry {
  // The arrowhead's tip and two base corners, filled.
  std::array<QPoint, 3> head;
  // The shaft behind the head, the tail, and the bar between them.
  HsiStroke shaft, tail, bar;
  // The TO or FROM triangle on the pointer's axis, pointing to the head
  // (TO) or to the tail (FROM): two base corners and the apex.
  std::array<QPoint, 3> triangle;
  // Centres of the four deviation dots at 5 and 10 degrees either side.
  std::array<QPoint, 4> dots;
};
HsiGeometry HsiGeometryFor(int cx, int cy, int course, HsiReading reading, int lineWidth);

// The inputs the HSI shows; with no station received the bar stands
// centred and no TO/FROM shows.
struct HsiInputs {
  int heading, markerOffset, obs, bearing;
  bool noStation = false;
};

// Draws the whole HSI on a canvas of the dial's size: face, numerals, heading
// marker, course pointer, bar, triangle, dots and the aircraft on top. With
// realism the bar stands at `bar`, where it has settled (it swings in the
// cone, where no TO/FROM shows either).
void DrawHsi(Canvas& canvas, const HsiPieces& pieces, const DialTables& tables, QPoint centre,
             const HsiInputs& in, std::optional<int> bar = std::nullopt);

// The heading the card shows: the aircraft's while the card works; failed,
// the one it stopped at, kept in the state from the first drawing after the
// failure (HsiCardFailed, HsiFrozenHeading).
int HsiCardHeading(SimState& state, int heading);

// Where the red "H/S" flag of a failed card lies on the dial: right of the
// centre, clear of the "NAV" flag.
QRect CardFailureFlagRect(QSize dial);

// Renders the HSI's pieces at the left-hand dial's size, once, at start-up.
void BuildHsiPieces(SimState& state, InstrumentPanel& form);

// Redraws Image4 as the HSI from the state (Obs, VorBearing, the tables,
// the card's failure).
void DrawHsiIndicator(SimState& state, InstrumentPanel& form, int heading, int markerOffset);
