#pragma once
// The ADF indicator and the radio magnetic indicator on the right-hand dial.
//
// The ADF indicator has a fixed card (0 at the top) and one needle to the
// NDB. The RMI is the two-needle instrument pilots are taught on: its card
// stands at the heading, the ADF needle (a single bar, yellow) points to the
// NDB and the VOR needle (a double bar, lime) to the VOR, each with a head
// and a tail of its own and named by a legend on the face. Both needles show
// in either RMI mode; the mode's needle is drawn over the other. A needle
// whose receiver hears no station parks at the 90 degree position.

#include <QPoint>
#include <QPolygon>
#include <QRect>
#include <QString>

#include <vector>

struct DialTables;
struct InstrumentPanel;
struct SimState;

// Relative bearing of the station, clockwise from the nose: the bearing from
// the station to the aircraft turned round, less the heading, in 0..360 (360
// stays 360).
int AdfNeedleDirection(int bearing, int heading);

// Where a needle stands while its receiver hears no station: across the
// dial, its head at the 90 degree position, as a real needle parks.
inline constexpr int ParkedNeedleDirection = 90;

// What a pilot reads on a card turned to `card` (the value under the top
// index) under the head of a needle pointing d degrees clockwise from the top:
// 1..360. On the RMI the card stands at the heading and the needle points to
// the station, so this is the QDM, the magnetic course to the station.
int RmiCardReading(int card, int d);

// The ADF indicator's needle: a straight needle across the dial at radius 29
// with an open arrowhead whose barbs reach back to radius 22, six table steps
// either side of the head.
struct AdfNeedle {
  QPoint head, tail, barbA, barbB;
};
AdfNeedle AdfNeedleAt(const DialTables& tables, int cx, int cy, int d);
// The rectangle the needle at d covers when drawn with lines of lineWidth
// pixels, their rounded ends and smoothed edges included.
QRect AdfNeedleRect(const DialTables& tables, int cx, int cy, int d, int lineWidth);

// What the fixed-card ADF indicator last drew on the right-hand dial, and the
// dial's drawing count just after: while nobody else draws on the dial and no
// flag shows, a turn that only moves the needle restores the card and
// repaints where the needle was and is.
struct AdfShown {
  // Always draw and repaint the whole dial: the reference the shortcut must
  // equal.
  bool wholeOnly = false;
  bool valid = false;
  int card = 0, needle = 0;
  bool flag = false;
  unsigned drawings = 0;
  QRect repainted;  // the part of the dial last scheduled for repainting
};

// The RMI's needles as filled shapes on a dial centred on (cx, cy), lengths
// in fortieths of cx: the ADF needle's single bar ends in a solid arrowhead
// and a crossbar tail; the VOR needle's two bars end in a notched arrowhead
// and a forked tail. `head` is the tip of the arrowhead.
enum class RmiNeedleKind { Adf, Vor };
struct RmiNeedle {
  QPoint head;
  std::vector<QPolygon> parts;
};
RmiNeedle RmiNeedleAt(RmiNeedleKind kind, int cx, int cy, int d);

// Whether the needle's dial shows its red "ADF" flag: the ADF box's active
// text tunes no NDB.
bool AdfFlagDue(const QString& adfActive);
// The same, or the ADF receiver failed (SimState::AdfReceiverFailed).
bool AdfFlagDue(const SimState& state);

// The fixed-card ADF indicator (or the card turned to `card`): reads
// Heading; with no NDB received the needle parks and the "ADF" flag shows.
// Leaves in DialFlagShown the flags on the dial.
void DrawAdfIndicator(SimState& state, InstrumentPanel& form, int card, int bearing);

// The RMI, its card at `heading`: the needles from AdfBearing and VorBearing,
// the mode's (NavMode 3 the ADF, 4 the VOR) on top, the face of the mode (the
// RMI VOR carries the radial knob). Each receiver that hears no station parks
// its needle and shows its flag, "ADF" left of the centre, "NAV" right of it.
// Leaves in DialFlagShown the flags on the dial.
void DrawRmiIndicator(SimState& state, InstrumentPanel& form, int heading);
