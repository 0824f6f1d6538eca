#pragma once
// The ADF indicator on the right-hand dial: card and needle to the NDB. The
// card value is an argument, so the same drawing serves a fixed-card ADF (card
// 0) and the radio magnetic indicator (the card at the heading, the needle to
// the NDB or, lime, to the VOR); the needle is the same in either case.

#include <QPoint>
#include <QString>

struct DialTables;
class TForm1;
struct SimState;

// Relative bearing of the station, clockwise from the nose: the bearing from
// the station to the aircraft turned round, less the heading, in 0..360 (360
// stays 360).
int AdfNeedleDirection(int bearing, int heading);

// What a pilot reads on a card turned to `card` (the value under the top
// index) under the head of a needle pointing d degrees clockwise from the top:
// 1..360. On the RMI the card stands at the heading and the needle points to
// the station, so this is the QDM, the magnetic course to the station.
int RmiCardReading(int card, int d);

// A straight needle across the dial at radius 29 with an open arrowhead whose
// barbs reach back to radius 22, six table steps either side of the head.
struct AdfNeedle {
  QPoint head, tail, barbA, barbB;
};
AdfNeedle AdfNeedleAt(const DialTables& tables, int cx, int cy, int d);

// Whether the needle's dial shows its red "ADF" flag: the ADF box's active
// text tunes no NDB. The needle still points where it last pointed.
bool AdfFlagDue(const QString& adfActive);

// Reads Heading and NavMode (the needle is lime in the RMI VOR mode 4,
// yellow otherwise). Draws the flag of the station the needle follows when
// none is received (in mode 4 the VOR's "NAV" flag, else "ADF"), and leaves
// in DialFlagShown whether a flag is on the dial.
void DrawAdfIndicator(SimState& state, TForm1& form, int card, int bearing);
