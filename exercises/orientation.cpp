/*
 * Turns an aircraft's offset from the station into radials, bearings and distances, keeping no
 * state. Angle results pass through Normalize360 or SignedAngle, so callers may hand in sums and
 * differences outside 0..360.
 */
#include "exercises/orientation.h"

#include <cmath>

double Normalize360(double degrees) {
  const double r = std::fmod(degrees, 360.0);
  // fmod keeps the sign; -1e-15 + 360 would round to 360 itself.
  const double n = r < 0 ? r + 360 : r;
  return n >= 360 ? 0 : n;
}

double SignedAngle(double degrees) {
  const double n = Normalize360(degrees);
  // 270 becomes -90, while exactly 180 stays positive.
  return n > 180 ? n - 360 : n;
}

double DistanceNm(QPointF p) {
  return std::hypot(p.x(), p.y());
}

double RadialFrom(QPointF p) {
  if (p.x() == 0 && p.y() == 0) return 0;
  // East goes first, so the angle runs clockwise from north: (1, 0) gives 90, not 0.
  return Normalize360(std::atan2(p.x(), p.y()) * DegreesPerRadian);
}

double QdmTo(QPointF p) {
  return Normalize360(RadialFrom(p) + 180);
}

double QdmFromRelativeBearing(double heading, double relativeBearing) {
  return Normalize360(heading + relativeBearing);
}

double RelativeBearing(double heading, double qdm) {
  return Normalize360(qdm - heading);
}

ToFrom ToFromFor(double selectedCourse, double radial) {
  const double off = std::abs(SignedAngle(radial - selectedCourse));
  if (off < 90) return ToFrom::From;
  if (off > 90) return ToFrom::To;
  return ToFrom::Neither;
}

double AngleOffCourse(double course, ToFrom sense, double radial) {
  // The sum may pass 360, since SignedAngle wraps it: course 270 flown TO, radial 100 gives 100 -
  // 450 = -350, hence 10.
  const double courseRadial = sense == ToFrom::To ? course + 180 : course;
  return SignedAngle(radial - courseRadial);
}

double CrossTrackNm(QPointF p, double course) {
  const double c = course / DegreesPerRadian;
  // The course's right-hand side is (cos c, -sin c) in east/north terms.
  return p.x() * std::cos(c) - p.y() * std::sin(c);
}
