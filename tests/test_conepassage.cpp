// The station passage over a VOR seen through the cone: with realism the
// TO/FROM window shows neither inside it, so the frame's watch and the
// judge both take the first complete TO to FROM reversal after the cone;
// without, the passage is where TO turns to FROM over the station.

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "exercises/criteria.h"
#include "exercises/flightwatch.h"
#include "realism/needles.h"

namespace {

constexpr int Clm = 7;
constexpr double StepNm = 0.05;  // a sample's way, a third of a second apart

// Inbound on the course 090 to CLM, from 3 NM west of it.
Exercise InboundEast() {
  Exercise e{};
  e.pattern = Pattern::Tti;
  e.station = Clm;
  e.task = Task::InterceptInbound;
  e.course = 90;
  e.sense = ToFrom::To;
  e.startHeading = 90;
  e.startObs = 90;
  return e;
}

// Eastwards along the course from 3.025 NM west to `turnAt` NM east of the
// station; then, if `back`, westwards again to 3 NM west.
FlightRecord Flown(double turnAt, bool back) {
  FlightRecord r;
  auto add = [&r](double x, double heading) {
    r.push_back({static_cast<double>(r.size()) / 3, QPointF(x, 0), heading, 90});
  };
  double x = -3.025;
  for (; x <= turnAt; x += StepNm) add(x, 90);
  if (back)
    for (x -= StepNm; x >= -3; x -= StepNm) add(x, 270);
  return r;
}

// The time of the first sample east of the station at least `nm` from it.
double FirstSampleEastOf(const FlightRecord& r, double nm) {
  for (const FlightSample& s : r)
    if (s.position.x() > 0 && s.position.x() >= nm) return s.seconds;
  return -1;
}

std::optional<double> WatchedPassage(const Exercise& e, const FlightRecord& r, double cone) {
  FlightWatch watch(e, EleveProfile, cone);
  for (const FlightSample& s : r) {
    const std::optional<EndReason> end = watch.Sample(s);
    if (end) {
      EXPECT_EQ(*end, EndReason::Passage);
      return s.seconds;
    }
  }
  return std::nullopt;
}

double JudgedPassage(const Exercise& e, const FlightRecord& r, double cone) {
  for (const Criterion& c : JudgeFlight(e, EleveProfile, r, cone))
    if (c.kind == CriterionKind::Passage) return c.value;
  ADD_FAILURE() << "no passage criterion";
  return -2;
}

TEST(ConePassage, IsTheFirstFromAfterTheCone) {
  const Exercise e = InboundEast();
  const FlightRecord r = Flown(3, false);
  const struct {
    const char* name;
    double cone;
  } rows[] = {{"WithoutRealism", 0},
              {"At3000ft", VorConeRadiusNm(true, 3000)},
              {"At10000ft", VorConeRadiusNm(true, 10000)}};
  for (const auto& row : rows) {
    const double expected = FirstSampleEastOf(r, row.cone);
    ASSERT_GT(expected, 0) << row.name;
    EXPECT_EQ(WatchedPassage(e, r, row.cone), expected) << row.name;
    EXPECT_EQ(JudgedPassage(e, r, row.cone), expected) << row.name;
  }
  // The cone at 3000 ft puts the passage some 0.6 NM past the station.
  EXPECT_NEAR(FirstSampleEastOf(r, VorConeRadiusNm(true, 3000)) - FirstSampleEastOf(r, 0),
              VorConeRadiusNm(true, 3000) / StepNm / 3, 0.5);
}

TEST(ConePassage, ATurnBackInsideTheConeIsNoPassage) {
  // Over the station and 0.3 NM on, then back west: FROM was shown only
  // geometrically, inside the cone, so with realism no reversal completes.
  const Exercise e = InboundEast();
  const FlightRecord r = Flown(0.3, true);
  EXPECT_EQ(WatchedPassage(e, r, 0), FirstSampleEastOf(r, 0));
  EXPECT_EQ(WatchedPassage(e, r, VorConeRadiusNm(true, 3000)), std::nullopt);
  EXPECT_EQ(JudgedPassage(e, r, VorConeRadiusNm(true, 3000)), -1);  // no passage
}

// The realism's cone at a high altitude reaches past the mile every flight
// leaves unjudged: the readings there, where the bar swings, are not judged
// either. A sidestep of 0.3 NM between 1.9 and 1.1 NM before the station
// (some 10 degrees off the course) weighs on the tracking only without it.
TEST(ConePassage, NothingIsJudgedInsideAWiderCone) {
  const Exercise e = InboundEast();
  FlightRecord r = Flown(3, false);
  for (FlightSample& s : r)
    if (s.position.x() > -1.9 && s.position.x() < -1.1) s.position.setY(0.3);
  const double cone = VorConeRadiusNm(true, 10000);
  ASSERT_GT(cone, 1.9);
  auto rms = [&](double c) {
    for (const Criterion& k : JudgeFlight(e, EleveProfile, r, c))
      if (k.kind == CriterionKind::TrackRms) return k.value;
    ADD_FAILURE() << "no tracking criterion";
    return -1.0;
  };
  EXPECT_GT(rms(0), 1);
  EXPECT_LT(rms(cone), 0.01);
}

}  // namespace
