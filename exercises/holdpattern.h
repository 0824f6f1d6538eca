#pragma once
// The hold's geometry at the exercise clock: the racetrack over the fix
// (rate-one turns at 120 kt, a radius of 0.64 NM, one-minute legs) and the
// three entries as a faultless pilot flies them, a point a tick. Worked in
// the hold's own frame, where the fix is the origin, u runs along the
// inbound track (negative before the fix) and v across it towards the
// holding side; angles there are measured as HoldEntryAngle does, so a
// left-hand hold is the mirror of a right-hand one. Positions outside that
// frame are nautical miles from the fix, x east and y north.

#include <QPointF>

#include <cstddef>
#include <vector>

#include "exercises/hold.h"

// The legs are flown one minute, outbound timed from abeam the fix.
inline constexpr double HoldLegSeconds = 60;
// The offset entry's track lies this far off the outbound course, on the
// holding side.
inline constexpr double HoldOffsetDegrees = 30;
// The angle of the outbound heading and of the offset track, in the frame.
inline constexpr double HoldOutboundAngle = 180;
inline constexpr double HoldOffsetAngle = HoldOutboundAngle - HoldOffsetDegrees;

struct Hold {
  double inbound;  // the inbound track to the fix, degrees
  TurnDirection turns;
};

// A position from the fix into the hold's frame (u, v) and back.
QPointF ToHoldFrame(const Hold& hold, QPointF fromFixNm);
QPointF FromHoldFrame(const Hold& hold, QPointF uv);
// A heading as an angle of the frame (0 along the inbound track, 90
// towards the holding side), and back.
double HoldAngle(const Hold& hold, double heading);
double HeadingOfHoldAngle(const Hold& hold, double angle);

// The heading a pilot holds to fly the inbound track to the fix from a
// point v NM off it: up to 45 degrees towards it, 90 degrees a mile.
double InboundInterceptAngle(double v);

// A faultless flight from a point near the fix (the aircraft arriving on a
// heading) through an entry and a number of complete patterns, a point a
// tick from the fix; `joined` is the index where the entry has brought the
// aircraft into the racetrack (the direct entry: where the outbound timing
// starts; the others: back over the fix).
struct HoldFlight {
  std::vector<QPointF> path;
  std::size_t joined = 0;
};
HoldFlight IdealHoldFlight(const Hold& hold, QPointF startFromFix, double heading, HoldEntry entry,
                           int patterns);

// One complete pattern from the fix on the inbound track back to it.
std::vector<QPointF> Racetrack(const Hold& hold);

// The sector lines at the fix, as angles of the frame, each drawn from the
// fix both ways: the inbound track, and the line at 70 degrees to it that
// parts the offset's sector from the direct one (the edges at 110 and 290).
inline constexpr double HoldSectorLineAngles[] = {0, 110};

// The ideal entry for the heading at the fix, from the fix until the
// aircraft is in the racetrack.
std::vector<QPointF> IdealEntry(const Hold& hold, double headingAtFix);
