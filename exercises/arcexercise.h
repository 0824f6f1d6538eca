#pragma once
// The DME arc exercise ("DRI"): drawn from its number on one of the four
// VORs with a DME, an arc of 6, 8, 10 or 12 NM joined from a radial (inbound
// from outside it or outbound from inside), flown round from one radial to
// another and left onto the inbound course along the last one. The arc and
// its entry lie at least 1 NM inside the shown chart; the plan is the path of
// a faultless pilot at full throttle in rate-one turns, as the generator's
// other plans.

#include <QPointF>
#include <QString>

#include <vector>

#include "exercises/exercise.h"

// The arcs the exercise draws, in nautical miles.
inline constexpr double ArcRadiiNm[] = {6, 8, 10, 12};
// The arc is joined after this many miles along its first radial (tenths
// drawn in range), from at least ArcEntryMinDmeNm out.
inline constexpr double ArcEntryMinNm = 3, ArcEntryMaxNm = 5;
inline constexpr double ArcEntryMinDmeNm = 2;
// The arc runs 60 to 120 degrees round the station, radials in tens.
inline constexpr int ArcMinSweep = 60, ArcMaxSweep = 120;
// The speed the arc's figures are worked out at: the exercise's full
// throttle, as the aircraft flies it.
double ArcPlanKt();

// Whether a station of BeaconTable is a VOR with a DME, and the four of them
// in the table's order.
bool IsDmeStation(int station);
std::vector<int> DmeArcStations();

// How many degrees round the station from one radial to another in a
// direction, 0..360 (360 never: the same radial is 0).
double ArcSweep(double fromRadial, double toRadial, ArcDirection direction);

// A point of the arc: `nm` from the station on a radial, x east, y north.
QPointF OnRadial(double radial, double nm);

// The arc's figures for the pilot at a speed, worked out by the geometry
// (arc.h), and the rules of thumb beside them.
struct ArcFigures {
  double turnRadiusNm;
  double joinDme;       // where the turn onto the arc starts
  double rollOut;       // the heading on the arc where it is joined
  double leadAngle;     // degrees before the last radial the turn off it starts
  double leadRadial;    // the radial it starts on
  double radialsPerNm;  // 60 / DME
  double thumbLeadNm;   // GS / 200
};
ArcFigures ArcFiguresOf(const ArcTask& arc, double speedKt);

// Draws a DME arc exercise from the request (its pattern Dri); a station
// that has no DME is taken as any.
Exercise GenerateArcExercise(const ExerciseRequest& request);

// Whether the arc and its entry lie at least the generator's margin inside
// the shown chart around this station.
bool ArcFitsChart(int station, const ArcTask& arc, QPointF start);

// The briefing's help for this arc, on two lines: how it is joined (the
// turn's DME, the rule of thumb's lead, the heading on it) and left (the
// radials a mile, the lead radial).
QString ArcHelpText(const Exercise& exercise);
