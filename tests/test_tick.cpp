// The arithmetic of the tick: motion, the map's limits, the bounces, the
// symbol index and the marker offset.

#include <gtest/gtest.h>

#include <ostream>

#include "sim/arith.h"
#include "sim/simstate.h"
#include "simulator/tick.h"

namespace {

// Calls the tick's functions directly on a small state, without a window or a timer. Flying builds
// a running aircraft whose marker agrees with its heading, and each test then changes what it
// needs. Motion and bounce tests check the state changed in place; the others check returned
// values. Headings are whole degrees, with 0 up and 90 to the right, and y grows downwards.
SimState Flying(int heading, int throttle, double x, double y) {
  SimState s;
  s.Heading = heading;
  s.HeadingMarker = heading;
  s.Throttle = throttle;
  s.Running = 1;
  s.AircraftX = x;
  s.AircraftY = y;
  return s;
}

TEST(Arith, RoundHalfEvenSendsHalvesToTheEvenNeighbour) {
  EXPECT_EQ(RoundHalfEven(66.5), 66);
  EXPECT_EQ(RoundHalfEven(67.5), 68);
  EXPECT_EQ(RoundHalfEven(-0.5), 0);
  EXPECT_EQ(RoundHalfEven(-1.5), -2);
  EXPECT_EQ(RoundHalfEven(2.4999), 2);
}

// Both 0 and 360 stay as they are, so a wrapped heading is not reduced to a single north.
TEST(Arith, WrapKeepsBothNorths) {
  EXPECT_EQ(WrapBelowFirst(0), 0);
  EXPECT_EQ(WrapBelowFirst(360), 360);
  EXPECT_EQ(WrapBelowFirst(-1), 359);
  EXPECT_EQ(WrapBelowFirst(361), 1);
  EXPECT_EQ(WrapAboveFirst(450), 90);
  EXPECT_EQ(WrapAboveFirst(-90), 270);
}

TEST(Motion, NorthAtFullThrottleClimbsTwoPixelsPerTick) {
  SimState s = Flying(0, 8, 100, 100);
  MoveAircraft(s, 1);
  EXPECT_DOUBLE_EQ(s.AircraftY, 98);
  EXPECT_DOUBLE_EQ(s.AircraftX, 100);
}

TEST(Motion, EastAtHalfThrottleMovesOnePixelRight) {
  SimState s = Flying(90, 4, 100, 100);
  // Half throttle gives one pixel a tick. The tolerance absorbs rounding, as 90 degrees has no
  // exact value in radians.
  for (int i = 0; i < 10; ++i) MoveAircraft(s, 1);
  EXPECT_NEAR(s.AircraftX, 110, 1e-12);
  EXPECT_NEAR(s.AircraftY, 100, 1e-12);
}

TEST(Motion, PausedAircraftStaysPut) {
  SimState s = Flying(45, 8, 100, 100);
  s.Running = 0;
  MoveAircraft(s, 1);
  EXPECT_EQ(s.AircraftX, 100);
  EXPECT_EQ(s.AircraftY, 100);
}

struct BounceCase {
  const char* name;
  double x, y;
  int heading;
  double expectX, expectY;
  int expectHeading;
};
void PrintTo(const BounceCase& c, std::ostream* os) {
  *os << c.name;
}

class Bounce : public ::testing::TestWithParam<BounceCase> {};

TEST_P(Bounce, MirrorsTheHeadingAndTheMarkerFollows) {
  const BounceCase& c = GetParam();
  SimState s = Flying(c.heading, 0, c.x, c.y);
  // No case expects 7, so a marker that was not updated would fail.
  s.HeadingMarker = 7;
  ClampAndBounce(s, 1024, 660);
  EXPECT_EQ(s.AircraftX, c.expectX);
  EXPECT_EQ(s.AircraftY, c.expectY);
  EXPECT_EQ(s.Heading, c.expectHeading);
  EXPECT_EQ(s.HeadingMarker, c.expectHeading);
  EXPECT_EQ(s.GyroRedraw, 1);
}

// Side edges turn h into 360 - h, as 60 to 300. Top and bottom give 180 - h or 540 - h, as 30 to
// 150 and 300 to 240. Lying exactly on an edge already counts as touching it.
INSTANTIATE_TEST_SUITE_P(
    Edges, Bounce,
    ::testing::Values(BounceCase{"RightEdgeAt60", 1030, 300, 60, 1024, 300, 300},
                      BounceCase{"TopEdgeAt30", 500, -3, 30, 500, 0, 150},
                      BounceCase{"TopEdgeAt300", 500, 0, 300, 500, 0, 240},
                      BounceCase{"BottomEdgeAt120", 500, 700, 120, 500, 660, 60},
                      BounceCase{"BottomEdgeAt200", 500, 660, 200, 500, 660, 340},
                      BounceCase{"BottomEdgeAt90Unchanged", 500, 660, 90, 500, 660, 90},
                      BounceCase{"LeftEdgeAt250", -0.5, 300, 250, 0, 300, 110},
                      // Top then left: 300 -> 240 -> 120.
                      BounceCase{"TopLeftCorner", -2, -2, 300, 0, 0, 120},
                      // Top leaves 450 - 40 = 410, not wrapped; the right edge then gives -50.
                      BounceCase{"TopRightCornerLeavesANegativeHeading", 1100, -1, 130, 1024, 0,
                                 -50}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Bounce, InsideTheMapNothingChanges) {
  SimState s = Flying(60, 8, 0.25, 659.9);
  ClampAndBounce(s, 1024, 660);
  EXPECT_EQ(s.Heading, 60);
  EXPECT_EQ(s.GyroRedraw, 0);
}

// With x still 0 each call bounces again: 360 - 250 = 110, then 360 - 110 = 250.
TEST(Bounce, AtRestOnTheLeftEdgeTheHeadingAlternates) {
  SimState s = Flying(250, 0, 0, 300);
  ClampAndBounce(s, 1024, 660);
  EXPECT_EQ(s.Heading, 110);
  ClampAndBounce(s, 1024, 660);
  EXPECT_EQ(s.Heading, 250);
}

// The switch lies halfway between steps: 352 / 15 is 23.47 and gives 23, 353 / 15 is 23.53 and
// gives 24. North reached from below keeps its own index, 24, apart from 0.
TEST(SymbolIndex, ChoosesTheNearestFifteenDegrees) {
  EXPECT_EQ(SymbolIndexFor(0), 0);
  EXPECT_EQ(SymbolIndexFor(7), 0);
  EXPECT_EQ(SymbolIndexFor(8), 1);
  EXPECT_EQ(SymbolIndexFor(90), 6);
  EXPECT_EQ(SymbolIndexFor(352), 23);
  EXPECT_EQ(SymbolIndexFor(353), 24);
  EXPECT_EQ(SymbolIndexFor(360), 24);
}

TEST(SymbolIndex, HeadingLeftOutsideTheCircleByABounceShowsWhereItPoints) {
  EXPECT_EQ(SymbolIndexFor(450), SymbolIndexFor(90));
  EXPECT_EQ(SymbolIndexFor(368), SymbolIndexFor(8));
  EXPECT_EQ(SymbolIndexFor(-50), SymbolIndexFor(310));
  EXPECT_EQ(SymbolIndexFor(-90), 18);
}

// The figures fit heading - marker + 360, less 360 when the sum exceeds 360: 10 and 0 give 370,
// then 10. Equal angles therefore give 360, not 0.
TEST(MarkerOffset, IsTheAngleOfTheHeadingPastTheMarker) {
  EXPECT_EQ(ComputeMarkerOffset(90, 90), 360);
  EXPECT_EQ(ComputeMarkerOffset(0, 360), 0);
  EXPECT_EQ(ComputeMarkerOffset(0, 90), 270);
  EXPECT_EQ(ComputeMarkerOffset(10, 0), 10);
  EXPECT_EQ(ComputeMarkerOffset(360, 0), 360);
}

}  // namespace
