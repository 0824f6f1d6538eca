// The receivers near a station: the cone of confusion over a VOR, the DME's
// slant range, and the lag by which the needles settle.

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

#include "realism/cone.h"

namespace {

// One NM is 1852 m, 6076.1155 ft; tan 50 degrees is 1.1917536.
constexpr double OneNmInFeet = 6076.1155;

// Both the cone radius and the slant range suites use this row. The radius depends on the altitude
// alone, so its rows leave groundNm at 0; expected is in NM in both suites.
struct HeightCase {
  const char* name;
  double groundNm, altitudeFt;
  double expected;
};
void PrintTo(const HeightCase& c, std::ostream* os) {
  *os << c.name;
}

class ConeRadius : public ::testing::TestWithParam<HeightCase> {};

// The radius is the height in NM times tan 50 degrees: 3000 ft is 0.4937365 NM, and times
// 1.1917536 that gives 0.5884122 NM.
TEST_P(ConeRadius, GrowsWithTheAltitude) {
  const HeightCase& c = GetParam();
  EXPECT_NEAR(ConeRadiusNm(c.altitudeFt), c.expected, 1e-6);
}

INSTANTIATE_TEST_SUITE_P(Altitudes, ConeRadius,
                         ::testing::Values(HeightCase{"OnTheGround", 0, 0, 0},
                                           HeightCase{"At1000ft", 0, 1000, 0.1961374},
                                           HeightCase{"At3000ft", 0, 3000, 0.5884122},
                                           HeightCase{"At10000ft", 0, 10000, 1.9613742}),
                         [](const auto& info) { return std::string(info.param.name); });

// The rows at 3000 ft straddle the radius of 0.588 NM: 0.58 is inside, 0.6 outside. At altitude 0
// the radius is 0 too, and an aircraft on the station itself must still count as outside.
TEST(Cone, HoldsTheAircraftWithinItsRadius) {
  const struct {
    double groundNm, altitudeFt;
    bool inside;
  } rows[] = {{0, 3000, true},   {0.5, 3000, true},  {0.58, 3000, true}, {0.6, 3000, false},
              {10, 3000, false}, {0.5, 1000, false}, {1.9, 10000, true}, {0, 0, false}};
  for (const auto& r : rows)
    EXPECT_EQ(InsideCone(r.groundNm, r.altitudeFt), r.inside)
        << r.groundNm << " NM " << r.altitudeFt;
}

class SlantRange : public ::testing::TestWithParam<HeightCase> {};

// Ground distance and height are the legs of a right triangle, both in NM: 3 out and 1 up give the
// square root of 10, 3.1622777.
TEST_P(SlantRange, IsTheStraightLineToTheStation) {
  const HeightCase& c = GetParam();
  EXPECT_NEAR(SlantRangeNm(c.groundNm, c.altitudeFt), c.expected, 1e-6);
}

INSTANTIATE_TEST_SUITE_P(
    Distances, SlantRange,
    ::testing::Values(HeightCase{"OverTheStationReadsTheHeight", 0, 3000, 0.4937365},
                      HeightCase{"OverTheStationAtOneMileHigh", 0, OneNmInFeet, 1},
                      HeightCase{"TenMilesOutAt3000ft", 10, 3000, 10.0121814},
                      HeightCase{"ThreeOutOneUp", 3, OneNmInFeet, 3.1622777},
                      HeightCase{"OnTheGroundReadsTheGroundDistance", 10, 0, 10}),
    [](const auto& info) { return std::string(info.param.name); });

struct LagCase {
  const char* name;
  double tickSeconds;
  int ticks;
  double timeConstantSeconds;
  double share;  // of the way to the target
};
void PrintTo(const LagCase& c, std::ostream* os) {
  *os << c.name;
}

class NeedleLag : public ::testing::TestWithParam<LagCase> {};

// The share must depend on the total time, not on how it is cut into ticks: ten ticks of 0.1 s and
// two of 0.5 s both cover 1 - exp(-1) = 0.6321206. A step of plain tick / constant would give
// 0.651 and 0.75 instead. A time constant of 0 must land on the target in one tick.
TEST_P(NeedleLag, StepResponseRisesAsOneMinusExp) {
  const LagCase& c = GetParam();
  // A step from 20 to 70: the share of the 50 covered after the ticks.
  double v = 20;
  for (int i = 0; i < c.ticks; ++i) v = LagStep(v, 70, c.tickSeconds, c.timeConstantSeconds);
  EXPECT_NEAR((v - 20) / 50, c.share, 1e-7);
}

INSTANTIATE_TEST_SUITE_P(
    Steps, NeedleLag,
    ::testing::Values(LagCase{"OneTimeConstantInTenTicks", 0.1, 10, 1, 0.6321206},
                      LagCase{"OneTimeConstantInTwoTicks", 0.5, 2, 1, 0.6321206},
                      LagCase{"OneTimeConstantOfTwoSeconds", 0.1, 20, 2, 0.6321206},
                      LagCase{"OneTickOf150ms", 0.15, 1, 1, 0.1392920},
                      LagCase{"SevenTicksOf150ms", 0.15, 7, 1, 0.6500623},
                      LagCase{"ThreeTimeConstants", 0.15, 20, 1, 0.9502129},
                      LagCase{"NoTimeNoMove", 0, 5, 1, 0},
                      LagCase{"NoLagFollowsAtOnce", 0.15, 1, 0, 1}),
    [](const auto& info) { return std::string(info.param.name); });

// The time constant is left to its default here. The 200 ticks make 30 s, and shrinking a gap of
// 90 below 1e-6 takes about 18.3 time constants, so a default longer than some 1.6 s fails the
// last check.
TEST(NeedleLag, SettlesOnTheTargetWithoutOvershoot) {
  double v = 0;
  for (int i = 0; i < 200; ++i) {
    const double next = LagStep(v, 90, 0.15);
    ASSERT_GE(next, v);
    ASSERT_LE(next, 90);
    v = next;
  }
  EXPECT_NEAR(v, 90, 1e-6);
}

// From 350 to 10 the shorter way is 20 degrees eastward; 63.2 % of it is 12.64, so the needle
// passes north and reads 2.64.
TEST(NeedleLag, TurnsABearingTheShorterWay) {
  // After one time constant a needle has turned 63.2 % of the shorter way.
  const struct {
    const char* name;
    double from, to, expected;
  } rows[] = {{"EastwardAcrossNorth", 350, 10, 2.6424112},
              {"WestwardAcrossNorth", 10, 350, 357.3575888},
              {"FromNorthAs360", 360, 20, 12.6424112},
              {"WithinAQuadrant", 90, 130, 115.2848224},
              {"AlreadyThere", 0, 360, 0}};
  for (const auto& r : rows) {
    double v = r.from;
    for (int i = 0; i < 10; ++i) v = LagBearingStep(v, r.to, 0.1);
    EXPECT_NEAR(v, r.expected, 1e-6) << r.name;
    // The result stays in [0, 360) even when the start or the target is given as 360.
    EXPECT_GE(v, 0) << r.name;
    EXPECT_LT(v, 360) << r.name;
  }
}

}  // namespace
