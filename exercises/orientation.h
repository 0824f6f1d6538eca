#pragma once
// Where the aircraft stands about a station, as a student reads it: the
// radial (QDR), the bearing to the station (QDM), TO or FROM for a selected
// course, the angle and the distance off a course. Positions are offsets of
// the aircraft from the station in nautical miles, x east and y north;
// angles are in degrees clockwise from north.

#include <QPointF>

#include "sim/arith.h"

// An angle brought into 0 (included) .. 360 (excluded).
double Normalize360(double degrees);
// An angle brought into -180 (excluded) .. 180 (included): how far a lies
// clockwise of b when called with a - b.
double SignedAngle(double degrees);

// How far the aircraft stands from the station, in nautical miles.
double DistanceNm(QPointF aircraftFromStation);
// The radial on which the aircraft stands (QDR): the direction from the
// station to the aircraft, 0..360. Over the station, 0.
double RadialFrom(QPointF aircraftFromStation);
// The magnetic bearing to fly to the station (QDM): the radial's reciprocal.
double QdmTo(QPointF aircraftFromStation);
// The QDM read on a fixed-card ADF: the heading plus the relative bearing
// the needle shows.
double QdmFromRelativeBearing(double heading, double relativeBearing);
// The relative bearing a fixed-card ADF shows for a QDM and a heading.
double RelativeBearing(double heading, double qdm);

// What the VOR's TO/FROM window shows for a selected course (OBS) with the
// aircraft on a radial: TO when flying the course would take it towards the
// station, FROM when away; abeam (exactly 90 degrees off) it shows neither.
enum class ToFrom { To, From, Neither };
ToFrom ToFromFor(double selectedCourse, double radial);

// How far off a course the aircraft stands, in degrees seen from the
// station: its radial less the radial the course runs along on the
// aircraft's side (the course itself flown FROM, its reciprocal flown TO),
// -180..180. Positive when the aircraft lies clockwise of that radial, which
// is left of an inbound course and right of an outbound one.
double AngleOffCourse(double course, ToFrom sense, double radial);

// Distance from the line through the station along the course, in nautical
// miles: positive when the aircraft lies right of the course as flown.
double CrossTrackNm(QPointF aircraftFromStation, double course);
