/*
 * Derives cone radius and slant range from altitude and ground distance, and eases readings
 * towards their targets, LagBearingStep unwrapping the target before it hands it to LagStep.
 */
#include "realism/cone.h"

#include <cmath>

#include "nav/bearing.h"
#include "sim/arith.h"

double ConeRadiusNm(double altitudeFt) {
  // With radius 0 the strict comparison in InsideCone puts no distance inside, not even 0.
  if (altitudeFt <= 0) return 0;
  return altitudeFt * std::tan(ConeHalfAngleDegrees * RadiansPerDegree) / FeetPerNauticalMile;
}

bool InsideCone(double groundDistanceNm, double altitudeFt) {
  return groundDistanceNm < ConeRadiusNm(altitudeFt);
}

double HeightNm(double altitudeFt) {
  return altitudeFt / FeetPerNauticalMile;
}

double SlantRangeNm(double groundDistanceNm, double altitudeFt) {
  return DmeRangeNm(groundDistanceNm, HeightNm(altitudeFt));
}

double LagStep(double value, double target, double tickSeconds, double timeConstantSeconds) {
  // No lag: the value jumps to the target, and the division below is avoided.
  if (timeConstantSeconds <= 0) return target;
  const double share = 1 - std::exp(-tickSeconds / timeConstantSeconds);
  return value + (target - value) * share;
}

double LagBearingStep(double bearingDegrees, double targetDegrees, double tickSeconds,
                      double timeConstantSeconds) {
  // The target's offset from the bearing taken within -180..180: the shorter way.
  const double offset = std::remainder(targetDegrees - bearingDegrees, 360.0);
  // From 350 to 10 the offset is 20, so the lag runs towards 370 and the wrap brings 370 back to
  // 10.
  const double moved =
      LagStep(bearingDegrees, bearingDegrees + offset, tickSeconds, timeConstantSeconds);
  const double wrapped = std::fmod(moved, 360.0);
  return wrapped < 0 ? wrapped + 360 : wrapped;
}
