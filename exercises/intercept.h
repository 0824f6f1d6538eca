#pragma once
// The intercept heading a ground school teaches, from the angle off the
// course (AngleOffCourse): up to 10 degrees off, three times the angle off;
// from 10 to 60 degrees, a 30-degree intercept; beyond, 90 degrees until the
// angle off has come down to 60, then 45. On the ADF, doubling the angle off
// the nose is taught as well, and accepted.

#include "exercises/orientation.h"

// The intercept angle by the rule for an angle off (its sign is ignored), in
// the first phase: beyond 60 degrees off, the 90-degree intercept.
double InterceptAngle(double angleOff);
// The angle once a wide intercept has brought the aircraft within 60
// degrees: 45 where InterceptAngle gave 90; otherwise the same.
double InterceptAngleClosing(double angleOff);

// The heading that intercepts the course at this angle, turned towards the
// course: an aircraft clockwise of the course's radial (angleOff > 0) heads
// clockwise of an inbound course and anticlockwise of an outbound one.
double InterceptHeading(double course, ToFrom sense, double angleOff, double interceptAngle);

// The ADF method: twice the angle off, at most 90 degrees.
double DoubledAngleOff(double angleOff);

// Whether a heading flown to intercept is one the rule or the ADF method
// gives (either phase of a wide intercept), within the tolerance in degrees.
bool InterceptHeadingAccepted(double heading, double course, ToFrom sense, double angleOff,
                              double toleranceDegrees);
