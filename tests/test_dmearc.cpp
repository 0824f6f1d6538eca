// The DME arc's geometry at the exercise clock on worked values (a 10 NM arc
// at 120 kt and its neighbours), checked against a rate-one turn flown out
// by hand in the test, and the textbooks' rules of thumb beside it.

#include <gtest/gtest.h>

#include <QPointF>

#include <cmath>
#include <numbers>

#include "exercises/arc.h"
#include "exercises/orientation.h"
#include "sim/exerciseclock.h"

namespace {

QPointF Along(double degrees, double nm) {
  const double a = degrees / DegreesPerRadian;
  return {nm * std::sin(a), nm * std::cos(a)};
}

// The radius of the turn the exercise clock flies, one degree a tick, from
// the miles of a tick: 360 ticks go round a circle.
double ClockTurnRadiusNm(double tasKt) {
  return 360 * NmPerTick(tasKt) / (2 * std::numbers::pi);
}

TEST(DmeArc, RateOneRadiusIsTheClocksTurn) {
  struct Row {
    double tasKt, radiusNm;
  } rows[] = {{60, 0.318302}, {90, 0.477454}, {120, 0.636605}, {150, 0.795756}};
  for (const Row& r : rows) {
    EXPECT_NEAR(RateOneTurnRadiusNm(r.tasKt), r.radiusNm, 1e-6) << r.tasKt;
    EXPECT_NEAR(RateOneTurnRadiusNm(r.tasKt), ClockTurnRadiusNm(r.tasKt), 1e-4 * r.radiusNm)
        << r.tasKt;
  }
}

struct ArcCase {
  const char* name;
  double arcNm, tasKt;
  double joinInboundDme, joinOutboundDme;
  double leadInDegrees, leadOutDegrees;
};
const ArcCase ArcCases[] = {
    {"10 NM at 120 kt", 10, 120, 10.636605, 9.363395, 3.898471, 3.431224},
    {"12 NM at 90 kt", 12, 90, 12.477454, 11.522546, 2.374814, 2.192976},
    {"6 NM at 120 kt", 6, 120, 6.636605, 5.363395, 6.816756, 5.504461},
    {"8 NM at 105 kt", 8, 105, 8.557029, 7.442971, 4.292008, 3.732371},
};

TEST(DmeArc, WorkedJoinDistancesAndLeadAngles) {
  for (const ArcCase& c : ArcCases) {
    const double r = RateOneTurnRadiusNm(c.tasKt);
    EXPECT_NEAR(ArcJoinTurnDme(c.arcNm, r, RadialSense::Inbound), c.joinInboundDme, 1e-6) << c.name;
    EXPECT_NEAR(ArcJoinTurnDme(c.arcNm, r, RadialSense::Outbound), c.joinOutboundDme, 1e-6)
        << c.name;
    EXPECT_NEAR(ArcLeadAngle(c.arcNm, r, RadialSense::Inbound), c.leadInDegrees, 1e-6) << c.name;
    EXPECT_NEAR(ArcLeadAngle(c.arcNm, r, RadialSense::Outbound), c.leadOutDegrees, 1e-6) << c.name;
  }
}

// The heading on the arc is its tangent: the way a point moving round the
// station in the arc's direction goes.
TEST(DmeArc, RollOutHeadingIsTheArcsTangent) {
  EXPECT_EQ(ArcRollOutHeading(200, ArcDirection::Clockwise), 290);
  EXPECT_EQ(ArcRollOutHeading(200, ArcDirection::Anticlockwise), 110);
  EXPECT_EQ(ArcRollOutHeading(300, ArcDirection::Clockwise), 30);
  EXPECT_EQ(ArcRollOutHeading(50, ArcDirection::Anticlockwise), 320);
  for (double radial = 0; radial < 360; radial += 15) {
    const QPointF here = Along(radial, 10);
    const QPointF cw = Along(radial + 0.01, 10) - here;
    const QPointF acw = Along(radial - 0.01, 10) - here;
    EXPECT_NEAR(SignedAngle(ArcRollOutHeading(radial, ArcDirection::Clockwise) - RadialFrom(cw)), 0,
                0.01)
        << radial;
    EXPECT_NEAR(
        SignedAngle(ArcRollOutHeading(radial, ArcDirection::Anticlockwise) - RadialFrom(acw)), 0,
        0.01)
        << radial;
  }
}

// Leaving the arc on the lead radial, a rate-one turn flown out here rolls
// out on the final radial's line: turning in (towards the station) for an
// inbound course, out for an outbound one, in both directions of the arc.
TEST(DmeArc, TheTurnFromTheLeadRadialRollsOutOnTheFinalRadial) {
  const double finalRadial = 300;
  for (const ArcCase& c : ArcCases) {
    for (const ArcDirection direction : {ArcDirection::Clockwise, ArcDirection::Anticlockwise}) {
      for (const RadialSense leaving : {RadialSense::Inbound, RadialSense::Outbound}) {
        const double r = RateOneTurnRadiusNm(c.tasKt);
        const double lead =
            ArcLeadRadial(finalRadial, ArcLeadAngle(c.arcNm, r, leaving), direction);
        const double startHeading = ArcRollOutHeading(lead, direction);
        const double course = leaving == RadialSense::Inbound ? finalRadial + 180 : finalRadial;
        // Towards the station is to the right flying clockwise.
        const bool turnRight =
            (direction == ArcDirection::Clockwise) == (leaving == RadialSense::Inbound);
        const double toCentre = turnRight ? 90 : -90;
        const QPointF centre = Along(lead, c.arcNm) + Along(startHeading + toCentre, r);
        const QPointF rollOut = centre - Along(course + toCentre, r);
        EXPECT_NEAR(CrossTrackNm(rollOut, course), 0, 1e-9) << c.name;
        // On the final radial itself, not on its reciprocal.
        EXPECT_NEAR(SignedAngle(RadialFrom(rollOut) - finalRadial), 0, 1e-6) << c.name;
      }
    }
  }
}

TEST(DmeArc, ATurnTooWideForTheArcLeadsByNinety) {
  EXPECT_EQ(ArcLeadAngle(1, 0.5, RadialSense::Inbound), 90);
  EXPECT_EQ(ArcLeadAngle(1, 0.8, RadialSense::Inbound), 90);
  EXPECT_LT(ArcLeadAngle(1, 0.8, RadialSense::Outbound), 90);
  EXPECT_EQ(ArcLeadAngle(0, 0.6, RadialSense::Outbound), 90);
}

TEST(DmeArc, RulesOfThumb) {
  EXPECT_TRUE(HalfMileLeadApplies(120));
  EXPECT_TRUE(HalfMileLeadApplies(150));
  EXPECT_FALSE(HalfMileLeadApplies(151));
  struct Row {
    double groundSpeedKt, leadNm;
  } leads[] = {{120, 0.6}, {150, 0.75}, {200, 1.0}};
  for (const Row& r : leads) EXPECT_NEAR(GroundSpeedLeadNm(r.groundSpeedKt), r.leadNm, 1e-12);
  struct Radials {
    double arcNm, perNm;
  } radials[] = {{6, 10}, {8, 7.5}, {10, 6}, {12, 5}};
  for (const Radials& r : radials) EXPECT_NEAR(RadialsPerNm(r.arcNm), r.perNm, 1e-12);
}

// The handbooks' worked leads for leaving an arc: the lead distance by the
// rule (half a mile up to 150 kt, GS / 200 beyond), times 60 / DME radials a
// mile, beside the rate-one geometry's lead angle; the two agree within the
// judged 2 radials, as the textbooks promise.
TEST(DmeArc, WorkedLeadRadialsOfTheHandbooks) {
  struct Row {
    double arcNm, groundSpeedKt;
    double leadNm, radialsPerNm, thumbRadials, geometryDegrees;
  } rows[] = {
      {10, 120, 0.5, 6, 3.0, 3.898471}, {12, 120, 0.5, 5, 2.5, 3.211529},
      {15, 150, 0.5, 4, 2.0, 3.211529}, {20, 180, 0.9, 3, 2.7, 2.873974},
      {30, 240, 1.2, 2, 2.4, 2.540257}, {6, 90, 0.5, 10, 5.0, 4.959717},
  };
  for (const Row& r : rows) {
    const double lead =
        HalfMileLeadApplies(r.groundSpeedKt) ? HalfMileLeadNm : GroundSpeedLeadNm(r.groundSpeedKt);
    EXPECT_NEAR(lead, r.leadNm, 1e-12) << r.arcNm;
    EXPECT_NEAR(RadialsPerNm(r.arcNm), r.radialsPerNm, 1e-12) << r.arcNm;
    EXPECT_NEAR(lead * RadialsPerNm(r.arcNm), r.thumbRadials, 1e-12) << r.arcNm;
    const double geometry =
        ArcLeadAngle(r.arcNm, RateOneTurnRadiusNm(r.groundSpeedKt), RadialSense::Inbound);
    EXPECT_NEAR(geometry, r.geometryDegrees, 1e-6) << r.arcNm;
    EXPECT_NEAR(r.thumbRadials, geometry, 2) << r.arcNm;
  }
}

// The help the briefing gives must not fail the student: the lead radial by
// the rules of thumb (the GS / 200 lead at 60 / DME radials a mile) lies
// within the judged 2 radials of the geometry on every arc the exercises
// draw, at every speed of the throttle.
TEST(DmeArc, TheThumbsLeadRadialPassesTheJudging) {
  for (const double arcNm : {6.0, 8.0, 10.0, 12.0}) {
    for (int throttle = 1; throttle <= 8; ++throttle) {
      const double tas = TrueAirspeedKt(throttle);
      const double thumb = GroundSpeedLeadNm(tas) * RadialsPerNm(arcNm);
      const double geometry = ArcLeadAngle(arcNm, RateOneTurnRadiusNm(tas), RadialSense::Inbound);
      EXPECT_NEAR(thumb, geometry, 2) << arcNm << " NM at " << tas << " kt";
    }
  }
}

}  // namespace
