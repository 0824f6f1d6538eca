#pragma once
// What a real receiver adds near a station: the cone of confusion over a VOR,
// the DME's slant range, and the needles' lag as they settle on a reading.

#include <numbers>

inline constexpr double FeetPerNauticalMile = 1852 / 0.3048;

// The cone of confusion's half-angle from the vertical: above the VOR, within
// this angle, the receiver gets no usable radial.
inline constexpr double ConeHalfAngleDegrees = 50;

// The cone's radius at the aircraft's height above the station, in NM:
// altitude x tan 50 degrees, about 0.6 NM at 3000 ft.
double ConeRadiusNm(double altitudeFt);

// Whether an aircraft this far from the VOR over the ground, at this height,
// is inside the cone, where the bar swings and TO/FROM shows neither.
bool InsideCone(double groundDistanceNm, double altitudeFt);

// The aircraft's height in NM, as the DME's slant range counts it.
double HeightNm(double altitudeFt);

// The distance the DME measures, in NM: the straight line to the station, not
// the distance over the ground, so that over the station it reads the height.
double SlantRangeNm(double groundDistanceNm, double altitudeFt);

// The needles' settling time: a reading moves 63 % of the way to a new value
// in this much time.
inline constexpr double NeedleTimeConstantSeconds = 1;

// One tick of a first-order lag: the value after a tick of this length on its
// way to the target. Exact for any tick length, so that ticks adding up to
// one time constant bring it 1 - 1/e of the way whatever their length.
double LagStep(double value, double target, double tickSeconds,
               double timeConstantSeconds = NeedleTimeConstantSeconds);

// The same lag on a bearing in degrees, 0 to 360: it turns the shorter way,
// so that a needle from 350 to 010 crosses north rather than south, and gives
// a result from 0 up to but not including 360.
double LagBearingStep(double bearingDegrees, double targetDegrees, double tickSeconds,
                      double timeConstantSeconds = NeedleTimeConstantSeconds);
