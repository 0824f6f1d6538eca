// The three drawn instruments: the heading indicator's marker and turn
// command, the VOR indicator's deviation bar and TO/FROM triangle, and the ADF
// needle, as numbers first and then as pixels on the dials.

#include <gtest/gtest.h>

#include <ostream>

#include "instruments/adfindicator.h"
#include "instruments/dialtables.h"
#include "instruments/headingindicator.h"
#include "instruments/vorindicator.h"
#include "simulator/tick.h"
#include "tests/fixtures.h"
#include "toolkit/palette.h"

namespace {

// Tests the geometry functions first and the drawing second. The early tests call the plain
// functions, mostly with the tables of a dial of 67, and compare directions, commands and points
// with worked values. The Drawn tests let the simulator draw on its own dials and read single
// pixels back at points which those same functions give for centre 109. The last ones run ticks,
// because drawing the heading indicator also leaves a turn command in the state, and the next tick
// turns by it.
const QRgb Yellow = palette::Yellow.rgb();
const QRgb Lime = palette::Lime.rgb();

// Heading indicator.

TEST(MarkerDirection, IsTheMarkersPlaceClockwiseFromTheLubberLine) {
  // The arguments are heading, then marker, and the result is marker minus heading, with 360 added
  // when that is negative: 10 - 350 = -340 becomes 20. A difference of 360 is not folded to 0, so
  // heading 0 with marker 360 reads 360 while the swapped pair reads 0.
  EXPECT_EQ(MarkerDirection(ComputeMarkerOffset(40, 40)), 0);
  EXPECT_EQ(MarkerDirection(ComputeMarkerOffset(360, 0)), 0);
  EXPECT_EQ(MarkerDirection(ComputeMarkerOffset(0, 360)), 360);
  EXPECT_EQ(MarkerDirection(ComputeMarkerOffset(0, 181)), 181);
  EXPECT_EQ(MarkerDirection(ComputeMarkerOffset(350, 10)), 20);
  EXPECT_EQ(MarkerDirection(ComputeMarkerOffset(10, 350)), 340);
}

// m is the marker's direction; a command of 0 holds the heading, 1 turns right and 2 turns left,
// expected here for dials of 67 and 68.
struct TurnCase {
  int m;
  int32_t at67, at68;
};

TEST(TurnCommand, FollowsTheSignOfTheMarkersOffset) {
  const DialTables t67 = TablesFor(67), t68 = TablesFor(68);
  // At 67 the rounded entry is 0 at m = 181 too: no turn there.
  const TurnCase cases[] = {{0, 0, 0},   {1, 1, 1},   {90, 1, 1},  {180, 1, 1},
                            {181, 0, 2}, {182, 2, 2}, {359, 2, 2}, {360, 2, 2}};
  for (const TurnCase& c : cases) {
    EXPECT_EQ(TurnCommand(t67, c.m), c.at67) << "m " << c.m;
    EXPECT_EQ(TurnCommand(t68, c.m), c.at68) << "m " << c.m;
  }
}

TEST(TurnCommand, SmallDialsHoldAtMorePlaces) {
  // Below 55 the entry at 180 rounds to 0, below 31 the one at 1.
  EXPECT_EQ(TurnCommand(TablesFor(55), 180), 1);
  EXPECT_EQ(TurnCommand(TablesFor(54), 180), 0);
  EXPECT_EQ(TurnCommand(TablesFor(31), 1), 1);
  EXPECT_EQ(TurnCommand(TablesFor(30), 1), 0);
  // A dial of 28 holds at m = 1, yet 360 must still command a left turn: it is not treated as 0.
  EXPECT_EQ(TurnCommand(TablesFor(28), 360), 2);
}

// Points have x to the right and y downwards, with the centre at (67, 67). The apex is the inner
// end, 55 from the centre: (67, 12) at m = 0 and (122, 67) at 90. The corners lie about 8 further
// out.
struct MarkerCase {
  int m;
  QPoint clockwise, apex, anticlockwise;
};

TEST(HeadingMarker, OutlineAroundItsApex) {
  const DialTables t = TablesFor(67);
  const MarkerCase cases[] = {
      {0, {73, 4}, {67, 12}, {61, 4}},
      {360, {71, 3}, {66, 12}, {61, 4}},  // one table step left of the lubber line
      {2, {75, 4}, {69, 12}, {64, 3}},    // the anticlockwise corner wraps to 358
      {358, {69, 3}, {64, 12}, {59, 4}},  // the clockwise corner reads entry 363
      {90, {130, 72}, {122, 67}, {130, 62}},
  };
  for (const MarkerCase& c : cases) {
    const MarkerOutline o = HeadingMarkerOutline(t, 67, 67, c.m);
    EXPECT_EQ(o.clockwiseCorner, c.clockwise) << "m " << c.m;
    EXPECT_EQ(o.apex, c.apex) << "m " << c.m;
    EXPECT_EQ(o.anticlockwiseCorner, c.anticlockwise) << "m " << c.m;
  }
}

// VOR indicator.

struct VorCase {
  const char* name;
  int obs, bearing;
  VorSense sense;
  int deviation;  // as read, before clamping
  int barX, barTop, barBottom;
};
// GoogleTest finds this by argument-dependent lookup and prints the case by its name; without it a
// failure would show the struct's raw bytes.
void PrintTo(const VorCase& c, std::ostream* os) {
  *os << c.name;
}

class VorFigures : public ::testing::TestWithParam<VorCase> {};

TEST_P(VorFigures, BarAndSense) {
  const VorCase& c = GetParam();
  // A positive deviation moves the bar right. OBS 0 on radial 358 is corrected across north, 0 -
  // 358 + 360 = 2. OBS 270 on radial 85 differs by 185, which is 5 past the reciprocal, and reads
  // as TO with -5.
  const VorReading r = ReadVor(c.obs, c.bearing);
  EXPECT_EQ(r.sense, c.sense);
  EXPECT_EQ(r.deviation, c.deviation);
  // The deviation goes in unclamped because DeviationBarFor limits it itself: 90 and 91 degrees
  // both put the bar at 67 + 36 = 103.
  const DeviationBar bar = DeviationBarFor(67, 67, r.deviation);
  EXPECT_EQ(bar.x, c.barX);
  EXPECT_EQ(bar.top, c.barTop);
  EXPECT_EQ(bar.bottom, c.barBottom);
}

constexpr VorSense To = VorSense::To, From = VorSense::From;

// On a dial of 67: offsets 3, 7, 18 and 36 for 1, 2, 5 and 10 degrees; the
// bar shortened by 8 at 9 degrees and by 16 at 10.
INSTANTIATE_TEST_SUITE_P(
    Dial67, VorFigures,
    ::testing::Values(VorCase{"OnTheRadial", 90, 90, From, 0, 67, 33, 100},
                      VorCase{"TenLeftOfOutbound", 90, 80, From, 10, 103, 49, 84},
                      VorCase{"NineLeftOfOutbound", 90, 81, From, 9, 99, 41, 92},
                      VorCase{"EightLeftOfOutbound", 90, 82, From, 8, 96, 33, 100},
                      VorCase{"TenRightOfOutbound", 90, 100, From, -10, 31, 49, 84},
                      VorCase{"CreationCall", 0, 1, From, -1, 64, 33, 100},
                      VorCase{"TwoDegrees", 0, 358, From, 2, 74, 33, 100},
                      VorCase{"OnTheInboundCourse", 270, 90, To, 0, 67, 33, 100},
                      VorCase{"FiveOffInbound", 270, 85, To, -5, 49, 33, 100},
                      VorCase{"NinetyIsFrom", 90, 0, From, 90, 103, 49, 84},
                      VorCase{"NinetyOneIsTo", 91, 0, To, 91, 103, 49, 84},
                      VorCase{"AcrossNorthFromObs0", 0, 359, From, 1, 70, 33, 100},
                      VorCase{"Obs360OnRadial0", 360, 0, From, 0, 67, 33, 100},
                      VorCase{"InboundFromRadial175", 0, 175, To, -5, 49, 33, 100},
                      VorCase{"InboundFromRadial185", 0, 185, To, 5, 85, 33, 100}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(VorDeviation, ClampedToFullScale) {
  EXPECT_EQ(ClampDeviation(11), 10);
  EXPECT_EQ(ClampDeviation(-170), -10);
  EXPECT_EQ(ClampDeviation(-10), -10);
  EXPECT_EQ(ClampDeviation(7), 7);
  EXPECT_EQ(DeviationBarFor(67, 67, 120).x, DeviationBarFor(67, 67, 10).x);
  EXPECT_EQ(DeviationBarFor(67, 67, -9).top, 41);
}

TEST(VorSenseTriangle, ToPointsUpAboveTheCentreFromDownBelowIt) {
  // The two triangles mirror each other about y = 67: the bases lie 16 away, at 51 and 83, and the
  // tips 29 away, at 38 and 96.
  const SenseTriangle to = SenseTriangleFor(67, 67, VorSense::To);
  EXPECT_EQ(to.left, QPoint(78, 51));
  EXPECT_EQ(to.right, QPoint(89, 51));
  EXPECT_EQ(to.apex, QPoint(83, 38));
  const SenseTriangle from = SenseTriangleFor(67, 67, VorSense::From);
  EXPECT_EQ(from.left, QPoint(78, 83));
  EXPECT_EQ(from.right, QPoint(89, 83));
  EXPECT_EQ(from.apex, QPoint(83, 96));
}

// ADF indicator.

struct AdfCase {
  const char* name;
  // The bearing is the aircraft's as seen from the station, so the needle's direction is bearing -
  // heading + 180. Heading 90 with bearing 180 gives 270, a station on the left.
  int heading, bearing, d;
  QPoint head, tail, barbA, barbB;
};
void PrintTo(const AdfCase& c, std::ostream* os) {
  *os << c.name;
}

class AdfFigures : public ::testing::TestWithParam<AdfCase> {};

TEST_P(AdfFigures, NeedlePoints) {
  const AdfCase& c = GetParam();
  const int d = AdfNeedleDirection(c.bearing, c.heading);
  EXPECT_EQ(d, c.d);
  const AdfNeedle n = AdfNeedleAt(TablesFor(67), 67, 67, d);
  EXPECT_EQ(n.head, c.head);
  EXPECT_EQ(n.tail, c.tail);
  EXPECT_EQ(n.barbA, c.barbA);
  EXPECT_EQ(n.barbB, c.barbB);
}

// Directions 360 and 0 both point straight up, but the head lands at x 66 for the first and 67 for
// the second, so each has its own row.
INSTANTIATE_TEST_SUITE_P(
    Dial67, AdfFigures,
    ::testing::Values(
        AdfCase{"StationAhead", 0, 180, 360, {66, 18}, {67, 116}, {70, 30}, {62, 30}},
        AdfCase{"StationAheadAsZero", 180, 0, 0, {67, 18}, {67, 116}, {71, 30}, {62, 30}},
        AdfCase{"StationBehind", 0, 0, 180, {67, 116}, {66, 18}, {64, 104}, {71, 104}},
        AdfCase{"StationLeft", 0, 90, 270, {18, 68}, {116, 67}, {30, 64}, {30, 71}},
        AdfCase{"StationLeftTurned", 90, 180, 270, {18, 68}, {116, 67}, {30, 64}, {30, 71}},
        AdfCase{"BehindOnWestHeading", 270, 270, 180, {67, 116}, {66, 18}, {64, 104}, {71, 104}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AdfNeedleDirection, WrapsOnceKeeping360) {
  EXPECT_EQ(AdfNeedleDirection(180, 0), 360);
  EXPECT_EQ(AdfNeedleDirection(0, 360), 180);
  EXPECT_EQ(AdfNeedleDirection(300, 30), 90);
  EXPECT_EQ(AdfNeedleDirection(0, 200), 340);
}

// On the dials of a simulator window at 1024 x 768 (dial centre 109).

class Drawn : public ::testing::Test {
 protected:
  // Must stay declared before s and f, which refer into it: members are initialised in order of
  // declaration.
  SimulatorFixture sim;
  SimState& s = sim.s();
  TForm1& f = sim.f();
  QRgb At5(QPoint p) { return f.Image5->image().pixel(p); }
  QRgb At4(QPoint p) { return f.Image4->image().pixel(p); }
};

TEST_F(Drawn, TheDeviationBarIsAYellowColumnAtItsX) {
  DrawVorIndicator(s, f, 90, 80);
  const DeviationBar bar = DeviationBarFor(109, 109, 10);
  ASSERT_EQ(bar.x, 168);
  ASSERT_EQ(bar.top, 81);
  ASSERT_EQ(bar.bottom, 136);
  for (int y = bar.top; y <= bar.bottom; ++y) EXPECT_EQ(At5({bar.x, y}), Yellow) << y;
  EXPECT_NE(At5({bar.x, bar.top - 1}), Yellow);
  EXPECT_NE(At5({bar.x, bar.bottom + 1}), Yellow);
  // Row 110 lies within the bar's 81 to 136, so these two checks hold the bar to a width of one
  // pixel.
  EXPECT_NE(At5({bar.x - 1, 110}), Yellow);
  EXPECT_NE(At5({bar.x + 1, 110}), Yellow);
}

TEST_F(Drawn, TheSenseTriangleIsAnOutline) {
  DrawVorIndicator(s, f, 270, 90);  // TO
  const SenseTriangle to = SenseTriangleFor(109, 109, VorSense::To);
  EXPECT_EQ(At5(to.left), Yellow);
  EXPECT_EQ(At5(to.right), Yellow);
  EXPECT_EQ(At5(to.apex), Yellow);
  EXPECT_NE(At5({to.apex.x(), to.left.y() - 3}), Yellow);  // inside, not filled
  const SenseTriangle from = SenseTriangleFor(109, 109, VorSense::From);
  EXPECT_NE(At5(from.apex), Yellow);
}

TEST_F(Drawn, TheAdfNeedleIsYellowAndTheRmiVorNeedleLime) {
  const int d = AdfNeedleDirection(90, 0);
  const AdfNeedle n = AdfNeedleAt(s.Tables, 109, 109, d);
  s.NavMode = 2;
  DrawAdfIndicator(s, f, 0, 90);
  for (QPoint p : {n.head, n.tail, n.barbA, n.barbB}) EXPECT_EQ(At5(p), Yellow) << p.x();
  // The RMI VOR's needle, a double bar: lime inside each bar.
  s.NavMode = 4;
  // The RMI drawing takes the VOR bearing from the state, not from an argument. With 90 here and
  // heading 0, the direction d = 270 found above serves this needle too.
  s.VorBearing = 90;
  s.Radios.NavActive = "112.90";
  DrawRmiIndicator(s, f, 0);
  const RmiNeedle vor = RmiNeedleAt(RmiNeedleKind::Vor, 109, 109, d);
  for (int bar : {0, 2}) EXPECT_EQ(At5(vor.parts[bar].boundingRect().center()), Lime) << bar;
}

TEST_F(Drawn, TheAdfNeedleTurnsWithTheHeading) {
  s.NavMode = 2;
  s.Heading = 90;
  // The third argument is 0 and the needle turns all the same: the heading comes from the state,
  // 180 - 90 + 180 = 270. Heading 0 would give 360, straight up.
  DrawAdfIndicator(s, f, 0, 180);
  const AdfNeedle left = AdfNeedleAt(s.Tables, 109, 109, 270);
  EXPECT_EQ(At5(left.head), Yellow);
  EXPECT_LT(left.head.x(), 109 - 70);
}

TEST_F(Drawn, TheMarkerOutlineIsYellowAndLeavesTheCommand) {
  DrawHeadingIndicator(s, f, 0, ComputeMarkerOffset(0, 90));
  const MarkerOutline o = HeadingMarkerOutline(s.Tables, 109, 109, 90);
  EXPECT_EQ(At4(o.apex), Yellow);
  EXPECT_EQ(At4(o.clockwiseCorner), Yellow);
  EXPECT_EQ(At4(o.anticlockwiseCorner), Yellow);
  EXPECT_EQ(s.TurnDirection, 1);
  DrawHeadingIndicator(s, f, 0, ComputeMarkerOffset(0, 270));
  EXPECT_NE(At4(o.apex), Yellow);
  EXPECT_EQ(s.TurnDirection, 2);
}

TEST_F(Drawn, TheCreationDrawingLeavesALeftTurn) {
  EXPECT_EQ(s.TurnDirection, 2);  // marker at m = 360, one step left of the lubber line
  EXPECT_EQ(At4(HeadingMarkerOutline(s.Tables, 109, 109, 360).apex), Yellow);
}

TEST_F(Drawn, TheAutopilotTurnsRightOneDegreePerTickAndStopsOnTheMarker) {
  s.Throttle = 8;
  s.HeadingMarker = 90;
  // Set while paused: the tick redraws the indicator without turning.
  s.Running = 0;
  // The state still holds the left turn from the creation drawing, and a running tick would turn
  // by it before redrawing. The paused tick replaces that 2 with 1.
  SimulationTick(s, f);
  ASSERT_EQ(s.Heading, 0);
  ASSERT_EQ(s.TurnDirection, 1);
  s.Running = 1;
  // A tick turns by the command of the previous drawing and then redraws. The ninetieth one
  // reaches 90, where the drawing finds m = 0 and sets the command to 0.
  for (int expected = 1; expected <= 90; ++expected) {
    SimulationTick(s, f);
    ASSERT_EQ(s.Heading, expected);
  }
  EXPECT_EQ(s.TurnDirection, 0);
  for (int i = 0; i < 5; ++i) SimulationTick(s, f);
  EXPECT_EQ(s.Heading, 90);
}

TEST_F(Drawn, AMarkerAt360FromHeading0SettlesOnNorth) {
  // Heading 0 under a marker at 360 reads m = 360, a left turn, as the
  // creation drawing left it.
  s.HeadingMarker = 360;
  // The first tick steps left from 0 to 359, where the marker is 360 - 359 = 1 to the right, so
  // the second steps back up to 360. The heading must rest there and not at 0, where m would be
  // 360 and call for a left turn again.
  SimulationTick(s, f);
  EXPECT_EQ(s.Heading, 359);  // m = 1
  EXPECT_EQ(s.TurnDirection, 1);
  SimulationTick(s, f);
  EXPECT_EQ(s.Heading, 360);  // m = 0
  EXPECT_EQ(s.TurnDirection, 0);
  SimulationTick(s, f);
  EXPECT_EQ(s.Heading, 360);
}

}  // namespace
