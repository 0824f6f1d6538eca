#pragma once
// The VOR indicator on the right-hand dial: OBS card, deviation bar, TO/FROM.
//
// The bar always shows the side on which the selected course lies: for a FROM
// reading measured against the radial, for a TO reading against its
// reciprocal, signed so that the bar stands on the side towards which the
// pilot turns to regain the course.

#include <QPoint>
#include <QString>

class TForm1;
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
// text tunes no VOR. The bar and the triangle still show the last reading.
bool VorFlagDue(const QString& navActive);

// Draws the card, the bar, the triangle and, when no VOR is received, the
// flag; DialFlagShown then tells whether the flag is on the dial.
void DrawVorIndicator(SimState& state, TForm1& form, int obs, int bearing);
// Draws the bar and the triangle over what is on the right-hand dial.
void DrawDeviationBar(SimState& state, TForm1& form, int deviation, VorSense sense);
