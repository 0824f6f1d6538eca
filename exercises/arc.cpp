#include "exercises/arc.h"

#include <algorithm>
#include <cmath>

#include "exercises/orientation.h"

double RateOneTurnRadiusNm(double trueAirspeedKt) {
  return trueAirspeedKt / RateOneRadiusKnotsPerNm;
}

double ArcJoinTurnDme(double arcNm, double turnRadiusNm, RadialSense along) {
  return along == RadialSense::Inbound ? arcNm + turnRadiusNm : arcNm - turnRadiusNm;
}

double ArcRollOutHeading(double radial, ArcDirection direction) {
  return Normalize360(direction == ArcDirection::Clockwise ? radial + 90 : radial - 90);
}

double ArcLeadAngle(double arcNm, double turnRadiusNm, RadialSense leaving) {
  // The turn's centre lies on the radial left on, r inside the arc (or r
  // outside it), and r from the final radial's line through the station.
  const double centreNm =
      leaving == RadialSense::Inbound ? arcNm - turnRadiusNm : arcNm + turnRadiusNm;
  if (centreNm <= turnRadiusNm) return 90;
  return std::asin(std::max(0.0, turnRadiusNm) / centreNm) * DegreesPerRadian;
}

double ArcLeadRadial(double finalRadial, double leadAngle, ArcDirection direction) {
  return Normalize360(direction == ArcDirection::Clockwise ? finalRadial - leadAngle
                                                           : finalRadial + leadAngle);
}

bool HalfMileLeadApplies(double groundSpeedKt) {
  return groundSpeedKt <= HalfMileLeadMaxGroundSpeedKt;
}

double GroundSpeedLeadNm(double groundSpeedKt) {
  return groundSpeedKt / 200;
}

double RadialsPerNm(double arcNm) {
  return arcNm > 0 ? 60 / arcNm : 0;
}
