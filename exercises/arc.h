#pragma once
// The geometry of a DME arc flown at the exercise clock, in rate-one turns:
// where to start the turn onto the arc, the heading to roll out on, and the
// radial to leave it on for a course along a radial. Distances in nautical
// miles (the DME's), speeds in knots, angles in degrees.

enum class ArcDirection { Clockwise, Anticlockwise };
// Along a radial towards the station (inbound) or away from it (outbound).
enum class RadialSense { Inbound, Outbound };

// An arc asked of the student: its radius, the way round it is flown, the
// radial it is joined on (flown inbound from outside it or outbound from
// inside) and the radial it is left on, for the inbound course along it.
struct ArcTask {
  double radiusNm = 0;
  ArcDirection direction = ArcDirection::Clockwise;
  double fromRadial = 0, toRadial = 0;  // 1..360
  RadialSense joining = RadialSense::Inbound;
};

// A rate-one turn (3 degrees a second) covers its circle in two minutes:
// its radius is TAS x 120 / 3600 / (2 pi) = TAS / 188.5 NM.
inline constexpr double RateOneRadiusKnotsPerNm = 188.5;
double RateOneTurnRadiusNm(double trueAirspeedKt);

// The DME at which to start the turn onto an arc of this radius, flying a
// radial: the turn's radius before the arc, R + r inbound, R - r outbound.
double ArcJoinTurnDme(double arcNm, double turnRadiusNm, RadialSense along);

// The heading rolled out on at a point of the arc in no wind: square to the
// radial, 90 degrees clockwise of it for a clockwise arc, anticlockwise
// otherwise.
double ArcRollOutHeading(double radial, ArcDirection direction);

// How many degrees before the radial to leave the arc on, to roll out on it:
// asin(r / (R - r)) turning in to fly inbound, asin(r / (R + r)) turning out
// to fly outbound. A turn too wide for the arc (R <= 2r inbound) leads by 90.
double ArcLeadAngle(double arcNm, double turnRadiusNm, RadialSense leaving);
// The lead radial itself: the radial left on, reached that many degrees
// before the final one in the arc's direction.
double ArcLeadRadial(double finalRadial, double leadAngle, ArcDirection direction);

// The textbooks' rules of thumb, shown to the student as help (the judging
// uses the geometry above).
// The lead to start the turn onto the arc: 0.5 NM at 150 kt or less.
inline constexpr double HalfMileLeadMaxGroundSpeedKt = 150;
inline constexpr double HalfMileLeadNm = 0.5;
bool HalfMileLeadApplies(double groundSpeedKt);
// The lead as half a percent of the ground speed: GS / 200 NM.
double GroundSpeedLeadNm(double groundSpeedKt);
// On an arc, 60 / DME radials go by for each mile flown (the 1-in-60 rule).
double RadialsPerNm(double arcNm);
