#include "exercises/intercept.h"

#include <algorithm>
#include <cmath>

double InterceptAngle(double angleOff) {
  const double off = std::abs(angleOff);
  if (off <= 10) return 3 * off;
  if (off <= 60) return 30;
  return 90;
}

double InterceptAngleClosing(double angleOff) {
  const double first = InterceptAngle(angleOff);
  return first == 90 ? 45 : first;
}

double InterceptHeading(double course, ToFrom sense, double angleOff, double interceptAngle) {
  // Inbound, the aircraft clockwise of the course's radial lies left of the
  // course and turns right of it; outbound, it lies right and turns left.
  const double side = angleOff > 0 ? 1 : angleOff < 0 ? -1 : 0;
  const double towards = sense == ToFrom::To ? side : -side;
  return Normalize360(course + towards * interceptAngle);
}

double DoubledAngleOff(double angleOff) {
  return std::min(2 * std::abs(angleOff), 90.0);
}

bool InterceptHeadingAccepted(double heading, double course, ToFrom sense, double angleOff,
                              double toleranceDegrees) {
  for (const double angle :
       {InterceptAngle(angleOff), InterceptAngleClosing(angleOff), DoubledAngleOff(angleOff)}) {
    const double wanted = InterceptHeading(course, sense, angleOff, angle);
    if (std::abs(SignedAngle(heading - wanted)) <= toleranceDegrees) return true;
  }
  return false;
}
