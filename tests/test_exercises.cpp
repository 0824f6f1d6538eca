// The exercises' readings and rules on worked examples of the kind the
// ground-school textbooks set (VOR orientation, ADF bearings, intercepts),
// each answer worked from the rule itself.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "exercises/intercept.h"
#include "exercises/orientation.h"
#include "nav/bearing.h"

namespace {

constexpr double Pi = std::numbers::pi;

QPointF At(double radial, double nm) {
  const double r = radial * Pi / 180;
  return {nm * std::sin(r), nm * std::cos(r)};
}

TEST(Orientation, RadialAndQdmFromAPosition) {
  struct Row {
    const char* name;
    QPointF position;
    double radial, qdm;
  } rows[] = {
      {"due north", {0, 10}, 0, 180},
      {"due east", {10, 0}, 90, 270},
      {"due south", {0, -4}, 180, 0},
      {"due west", {-3, 0}, 270, 90},
      {"south-west", {-10, -10}, 225, 45},
      {"south-south-east", {5, -5 * std::sqrt(3.0)}, 150, 330},
      {"north-west", {-7, 7}, 315, 135},
      {"just west of north", {-0.01, 50}, 359.98854, 179.98854},
  };
  for (const Row& r : rows) {
    EXPECT_NEAR(RadialFrom(r.position), r.radial, 1e-5) << r.name;
    EXPECT_NEAR(QdmTo(r.position), r.qdm, 1e-5) << r.name;
  }
  EXPECT_EQ(RadialFrom({0, 0}), 0);
}

// The exercises judge what the instruments show: rounded, the radial is the
// receivers' bearing (which reads 360 where it rounds to north).
TEST(Orientation, TheRadialRoundsToTheReceiversBearing) {
  const QPointF offsets[] = {{3, 4}, {-3, 4}, {0, -5}, {5, 0}, {-5, 0}, {-1, 100}, {-0.1, 100},
                             {40, -1}, {-17, -23}, {250, 3}};
  for (const QPointF& p : offsets) {
    const double rounded = Normalize360(std::nearbyint(RadialFrom(p)));
    EXPECT_EQ(rounded, BearingFromBeacon(p.x(), p.y()) % 360) << p.x() << "," << p.y();
  }
}

// The fixed-card ADF: magnetic bearing to the station = heading + relative
// bearing; the radial it stands on is the reciprocal.
TEST(Orientation, QdmFromHeadingAndRelativeBearing) {
  struct Row {
    const char* name;
    double heading, relativeBearing, qdm;
  } rows[] = {
      {"station ahead right", 270, 45, 315},
      {"station ahead left", 90, 300, 30},
      {"past north", 350, 20, 10},
      {"station behind", 180, 180, 0},
      {"station on the nose", 123, 0, 123},
      {"station off the left wing", 45, 270, 315},
  };
  for (const Row& r : rows) {
    EXPECT_NEAR(QdmFromRelativeBearing(r.heading, r.relativeBearing), r.qdm, 1e-9) << r.name;
    EXPECT_NEAR(RelativeBearing(r.heading, r.qdm), r.relativeBearing, 1e-9) << r.name;
  }
  // On QDM 315 the aircraft stands on radial 135.
  EXPECT_NEAR(QdmTo(At(135, 12)), QdmFromRelativeBearing(270, 45), 1e-9);
}

// With the OBS set, the TO/FROM window depends on where the aircraft is, not
// where it points: within 90 degrees of the course's radial, FROM; beyond,
// TO; exactly abeam, neither.
TEST(Orientation, ToFromForASelectedCourse) {
  struct Row {
    const char* name;
    double obs, radial;
    ToFrom shown;
  } rows[] = {
      {"OBS 030 on radial 210", 30, 210, ToFrom::To},
      {"OBS 030 on radial 030", 30, 30, ToFrom::From},
      {"OBS 030 abeam on radial 120", 30, 120, ToFrom::Neither},
      {"OBS 030 abeam on radial 300", 30, 300, ToFrom::Neither},
      {"OBS 180 on radial 045", 180, 45, ToFrom::To},
      {"OBS 350 on radial 010", 350, 10, ToFrom::From},
      {"OBS 350 on radial 150", 350, 150, ToFrom::To},
      {"OBS 090 on radial 179", 90, 179, ToFrom::From},
      {"OBS 090 on radial 181", 90, 181, ToFrom::To},
  };
  for (const Row& r : rows) EXPECT_EQ(ToFromFor(r.obs, r.radial), r.shown) << r.name;
}

// The angle off a course and the distance across it tell the same side:
// clockwise of an inbound course's radial is left of the course, clockwise
// of an outbound one right of it.
TEST(Orientation, AngleOffAndCrossTrackAgreeOnTheSide) {
  struct Row {
    const char* name;
    double course;
    ToFrom sense;
    double radial, nm;
    double angleOff, crossTrackNm;
  } rows[] = {
      {"inbound 070 from radial 260", 70, ToFrom::To, 260, 10, 10, -10 * std::sin(10 * Pi / 180)},
      {"inbound 070 from radial 240", 70, ToFrom::To, 240, 10, -10, 10 * std::sin(10 * Pi / 180)},
      {"outbound 135 on radial 150", 135, ToFrom::From, 150, 8, 15, 8 * std::sin(15 * Pi / 180)},
      {"outbound 135 on radial 130", 135, ToFrom::From, 130, 8, -5, -8 * std::sin(5 * Pi / 180)},
      {"outbound 360 on radial 001 at 60 NM", 360, ToFrom::From, 1, 60, 1, 60 * std::sin(Pi / 180)},
      {"inbound 360 from radial 170", 360, ToFrom::To, 170, 5, -10, 5 * std::sin(10 * Pi / 180)},
  };
  for (const Row& r : rows) {
    EXPECT_NEAR(AngleOffCourse(r.course, r.sense, r.radial), r.angleOff, 1e-9) << r.name;
    EXPECT_NEAR(CrossTrackNm(At(r.radial, r.nm), r.course), r.crossTrackNm, 1e-9) << r.name;
  }
  // The one-in-sixty rule: a degree off at 60 NM is about a mile.
  EXPECT_NEAR(CrossTrackNm(At(1, 60), 0), 1.0, 0.05);
}

TEST(Orientation, CrossTrackOfPlainPositions) {
  struct Row {
    const char* name;
    QPointF position;
    double course, nm;
  } rows[] = {
      {"flying east, a mile north", {-10, 1}, 90, -1},
      {"flying north, two miles east", {2, -5}, 360, 2},
      {"flying south, two miles east", {2, -5}, 180, -2},
      {"flying north-east, ten miles north", {0, 10}, 45, -10 * std::sqrt(0.5)},
      {"on the course line", {3, 3}, 45, 0},
  };
  for (const Row& r : rows) EXPECT_NEAR(CrossTrackNm(r.position, r.course), r.nm, 1e-9) << r.name;
}

// The rule: three times the angle off up to 10 degrees, 30 degrees up to 60,
// beyond that 90 and then 45; turned towards the course.
TEST(Intercept, HeadingByTheRule) {
  struct Row {
    const char* name;
    double course;
    ToFrom sense;
    double radial;
    double heading, closingHeading;
  } rows[] = {
      {"QDM 070 from QDM 080", 70, ToFrom::To, 260, 100, 100},
      {"QDM 070 from QDM 075", 70, ToFrom::To, 255, 85, 85},
      {"QDM 070 from QDM 072", 70, ToFrom::To, 252, 76, 76},
      {"QDM 070 from QDM 060", 70, ToFrom::To, 240, 40, 40},
      {"QDM 070 from QDM 050", 70, ToFrom::To, 230, 40, 40},
      {"QDM 070 from QDM 130, 60 off", 70, ToFrom::To, 310, 100, 100},
      {"QDM 070 from QDM 150", 70, ToFrom::To, 330, 160, 115},
      {"QDM 010 from QDM 340", 10, ToFrom::To, 160, 340, 340},
      {"radial 135 from radial 150", 135, ToFrom::From, 150, 105, 105},
      {"radial 135 from radial 130", 135, ToFrom::From, 130, 150, 150},
      {"radial 135 from radial 205", 135, ToFrom::From, 205, 45, 90},
      {"radial 020 from radial 290", 20, ToFrom::From, 290, 110, 65},
      {"radial 020 from radial 350", 20, ToFrom::From, 350, 50, 50},
      {"on the course", 70, ToFrom::To, 250, 70, 70},
  };
  for (const Row& r : rows) {
    const double off = AngleOffCourse(r.course, r.sense, r.radial);
    EXPECT_NEAR(InterceptHeading(r.course, r.sense, off, InterceptAngle(off)), r.heading, 1e-9)
        << r.name;
    EXPECT_NEAR(InterceptHeading(r.course, r.sense, off, InterceptAngleClosing(off)),
                r.closingHeading, 1e-9)
        << r.name;
  }
}

TEST(Intercept, TheAnglesAtTheRulesLimits) {
  struct Row {
    double off, angle, closing, doubled;
  } rows[] = {
      {0, 0, 0, 0},     {4, 12, 12, 8},    {-10, 30, 30, 20}, {10.5, 30, 30, 21},
      {60, 30, 30, 90}, {60.5, 90, 45, 90}, {-120, 90, 45, 90},
  };
  for (const Row& r : rows) {
    EXPECT_EQ(InterceptAngle(r.off), r.angle) << r.off;
    EXPECT_EQ(InterceptAngleClosing(r.off), r.closing) << r.off;
    EXPECT_EQ(DoubledAngleOff(r.off), r.doubled) << r.off;
  }
}

// Inbound to QDM 070 on QDM 080: the rule gives heading 100, the ADF method
// (parallel, the needle 10 degrees right, doubled) heading 090; both pass,
// as does a wide intercept's 45-degree phase; the wrong side never does.
TEST(Intercept, TheRuleAndTheAdfMethodAreBothAccepted) {
  struct Row {
    const char* name;
    double course;
    ToFrom sense;
    double radial, heading;
    bool accepted;
  } rows[] = {
      {"by the rule", 70, ToFrom::To, 260, 100, true},
      {"by the ADF method", 70, ToFrom::To, 260, 90, true},
      {"within the tolerance", 70, ToFrom::To, 260, 104, true},
      {"too wide", 70, ToFrom::To, 260, 120, false},
      {"the wrong side", 70, ToFrom::To, 260, 40, false},
      {"parallel", 70, ToFrom::To, 260, 70, false},
      {"wide, first phase", 70, ToFrom::To, 330, 160, true},
      {"wide, closing phase", 70, ToFrom::To, 330, 115, true},
      {"outbound, by the rule", 135, ToFrom::From, 150, 105, true},
      {"outbound, the wrong side", 135, ToFrom::From, 150, 165, false},
  };
  for (const Row& r : rows) {
    const double off = AngleOffCourse(r.course, r.sense, r.radial);
    EXPECT_EQ(InterceptHeadingAccepted(r.heading, r.course, r.sense, off, 5), r.accepted)
        << r.name;
  }
}

TEST(Angles, NormalisedIntoOneTurn) {
  struct Row {
    double in, into360, signedAngle;
  } rows[] = {
      {0, 0, 0},         {360, 0, 0},     {-1e-15, 0, 0},      {725, 5, 5},
      {-90, 270, -90},   {180, 180, 180}, {-180, 180, 180},    {190, 190, -170},
      {-725, 355, -5},
  };
  for (const Row& r : rows) {
    EXPECT_NEAR(Normalize360(r.in), r.into360, 1e-12) << r.in;
    EXPECT_NEAR(SignedAngle(r.in), r.signedAngle, 1e-12) << r.in;
  }
}

}  // namespace
