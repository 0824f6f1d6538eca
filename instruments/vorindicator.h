#pragma once
// The VOR indicator on the right-hand dial: OBS card, deviation bar, TO/FROM.
//
// The bar always shows the side on which the selected course lies: for a FROM
// reading measured against the radial, for a TO reading against its
// reciprocal, signed so that the bar stands on the side towards which the
// pilot turns to regain the course.

#include <QPoint>
#include <QRect>
#include <QString>

struct InstrumentPanel;
struct SimState;

enum class VorSense { To, From };

// What the receiver shows for a selected radial obs and the radial the
// aircraft is on (both 0..360): the deviation in degrees, positive with the
// course to the right, not yet clamped; TO when the aircraft lies more than
// 90 degrees from the selected radial.
struct VorReading {
  int deviation;
  VorSense sense;
};
VorReading ReadVor(int obs, int bearing);

// The deviation as the bar can show it: full scale at 10 degrees either side.
int ClampDeviation(int deviation);

// The vertical bar for a deviation (clamped here), around the dial centre
// (cx, cy): its column and its two ends, shortened at 9 and 10 degrees.
struct DeviationBar {
  int x, top, bottom;
};
DeviationBar DeviationBarFor(int cx, int cy, int deviation);

// The TO triangle points up above the centre, the FROM triangle down below it.
struct SenseTriangle {
  QPoint left, right, apex;
};
SenseTriangle SenseTriangleFor(int cx, int cy, VorSense sense);

// Whether the VOR indicator shows its red "NAV" flag: the NAV box's active
// text tunes no VOR. The bar then stands centred and no TO/FROM shows.
bool VorFlagDue(const QString& navActive);
// The same, or the NAV receiver failed (SimState::NavReceiverFailed).
bool VorFlagDue(const SimState& state);

// What the VOR indicator last drew on the right-hand dial, and the dial's
// drawing count just after: while nobody else draws on the dial, a redraw
// that would draw the same picture is left out, and one that only moves the
// bar or turns the triangle repaints their old and new places alone.
struct VorShown {
  // Always draw and repaint the whole dial: the reference the shortcuts
  // must equal.
  bool wholeOnly = false;
  bool valid = false;
  int obs = 0, bar = 0;  // the card, the deviation as the bar shows it
  VorSense sense = VorSense::From;
  bool flag = false;
  unsigned drawings = 0;
};

// The rectangles the bar and the triangle cover on a dial centred at
// (cx, cy), drawn with lines of lineWidth pixels, their rounded ends and
// smoothed edges included.
QRect VorBarRect(int cx, int cy, int deviation, int lineWidth);
QRect VorTriangleRect(int cx, int cy, VorSense sense, int lineWidth);

// Draws the card, the bar and the triangle or, when no VOR is received, the
// centred bar and the flag; DialFlagShown then tells whether the flag is on
// the dial.
void DrawVorIndicator(SimState& state, InstrumentPanel& form, int obs, int bearing);
// Draws the bar and the triangle over what is on the right-hand dial.
void DrawDeviationBar(SimState& state, InstrumentPanel& form, int deviation, VorSense sense);
