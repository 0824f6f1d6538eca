// What the receivers measure: the radial the aircraft stands on, the DME
// distance, and which beacon the DME window speaks for after a tick.

#include <gtest/gtest.h>

#include <ostream>

#include "fixtures.h"
#include "nav/beacons.h"
#include "nav/bearing.h"
#include "simulator/radioboxes.h"
#include "simulator/tick.h"

namespace {

struct BearingCase {
  const char* name;
  double dx, dy;  // aircraft east and north of the beacon, pixels
  int expected;
};
void PrintTo(const BearingCase& c, std::ostream* os) {
  *os << c.name;
}

class Bearing : public ::testing::TestWithParam<BearingCase> {};

TEST_P(Bearing, IsTheRadialTheAircraftStandsOn) {
  const BearingCase& c = GetParam();
  EXPECT_EQ(BearingFromBeacon(c.dx, c.dy), c.expected);
}

INSTANTIATE_TEST_SUITE_P(AroundTheBeacon, Bearing,
                         ::testing::Values(BearingCase{"StraightAbove", 0, 100, 0},
                                           BearingCase{"StraightBelow", 0, -100, 180},
                                           BearingCase{"EastJustNorthOfLevel", 100, 1, 89},
                                           BearingCase{"EastJustSouthOfLevel", 100, -1, 91},
                                           BearingCase{"SouthWest", -100, -100, 225},
                                           BearingCase{"NorthWest", -100, 100, 315},
                                           BearingCase{"NorthEast", 100, 100, 45},
                                           BearingCase{"JustWestOfNorthReads360", -1, 1000, 360},
                                           BearingCase{"JustEastOfNorthReads0", 1, 1000, 0},
                                           BearingCase{"LevelToTheEastReads90", 50, 0, 90},
                                           BearingCase{"LevelToTheWestReads270", -50, 0, 270},
                                           BearingCase{"LevelAPixelEast", 1, 0, 90},
                                           BearingCase{"LevelAFractionWest", -0.25, 0, 270},
                                           BearingCase{"OnTheBeacon", 0, 0, 0},
                                           // tan 30 = 0.57735: 173.2 east, 100 south.
                                           BearingCase{"SixtyDegreesPastEast", 173.2, -100, 120}),
                         [](const auto& info) { return std::string(info.param.name); });

struct DmeCase {
  const char* name;
  int ax, ay, bx, by;
  const char* nav;
  int dmeEnabled;
  int layoutWidth;
  const char* expected;
};
void PrintTo(const DmeCase& c, std::ostream* os) {
  *os << c.name;
}

class Dme : public ::testing::TestWithParam<DmeCase> {};

TEST_P(Dme, ShowsWholeNauticalMiles) {
  const DmeCase& c = GetParam();
  EXPECT_EQ(FormatDmeDistance(c.ax, c.ay, c.bx, c.by, c.nav, c.dmeEnabled, c.layoutWidth),
            c.expected);
}

// At 1280 wide a pixel is 0.5 MapFrame unit, 0.06 NM; at 1920, 0.04 NM.
INSTANTIATE_TEST_SUITE_P(
    Distances, Dme,
    ::testing::Values(DmeCase{"ThreeFourFive", 100, 100, 400, 500, "112.90", 1, 1280, "30"},
                      DmeCase{"EveryDmeFrequency117", 400, 500, 100, 100, "117.05", 1, 1280, "30"},
                      DmeCase{"EveryDmeFrequency114", 400, 100, 100, 500, "114.10", 1, 1280, "30"},
                      DmeCase{"EveryDmeFrequency111", 0, 0, 300, 400, "111.65", 1, 1280, "30"},
                      DmeCase{"HalfAMileShowsOne", 0, 0, 8, 0, "112.90", 1, 1280, "1"},
                      DmeCase{"OnTheBeaconShowsOne", 7, 7, 7, 7, "112.90", 1, 1280, "1"},
                      DmeCase{"ScaledByTheLayoutWidth", 0, 0, 600, 800, "112.90", 1, 1920, "40"},
                      // 0.07 x 37 = 2.59; 0.06 x 37 would be 2.22.
                      DmeCase{"NarrowLayout", 0, 37, 0, 0, "112.90", 1, 1097, "3"},
                      // 60000 squared does not fit in 32 bits.
                      DmeCase{"FarOffDoesNotOverflow", 0, 0, 60000, 0, "112.90", 1, 1280, "3600"},
                      DmeCase{"VorWithoutDme", 0, 0, 300, 400, "113.60", 1, 1280, "- -"},
                      DmeCase{"DmeSwitchedOff", 0, 0, 300, 400, "112.90", 0, 1280, "- -"},
                      DmeCase{"MapLabelFormMatchesNothing", 0, 0, 300, 400, "112.9", 1, 1280,
                              "- -"},
                      DmeCase{"NoBeaconFrequency", 0, 0, 300, 400, "115.92", 1, 1280, "- -"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(BeaconPixels, FollowTheMapImageSize) {
  // A 1280 x 814 map: one x unit is 2 pixels, one y unit 814 / 313.
  EXPECT_DOUBLE_EQ(MapFrameToPixelX(191, 1280), 382);
  EXPECT_NEAR(MapFrameToPixelY(97, 814), 252.2620, 1e-4);
  EXPECT_DOUBLE_EQ(MapFrameToPixelX(616, 1280), 1232);
  EXPECT_NEAR(MapFrameToPixelY(132, 814), 343.2843, 1e-4);
  EXPECT_DOUBLE_EQ(MapFrameToPixelY(313, 814), 814);
}

// A 1280 x 1024 screen: layout 1280 wide, map 1280 x 824, so the VOR "112.90"
// at MapFrame (191, 97) lies at pixel (382, 255.36), rounded (382, 255), and
// the NDB "434" at (177, 218) at (354, 573.9), rounded (354, 574).
struct OnA1280Screen : ::testing::Test {
  SimulatorFixture fx{{1280, 1024}};
  SimState& s = fx.s();
  TForm1& f = fx.f();

  void Place(double x, double y) {
    s.AircraftX = x;
    s.AircraftY = y;
  }
};

TEST_F(OnA1280Screen, TheFixtureHasTheExpectedMap) {
  EXPECT_EQ(f.LayoutWidth(), 1280);
  EXPECT_EQ(f.Image8->size(), QSize(1280, 824));
}

TEST_F(OnA1280Screen, ComputeConvertsTheBeaconAndWritesTheDmeWindow) {
  // 300 east and 400 south of the station: 30 NM on radial 143.
  EXPECT_EQ(ComputeBearingAndDistance(s, f, 682, 655.4, 191, 97), 143);
  EXPECT_EQ(f.Label5->Caption(), "30 Nm");
}

TEST_F(OnA1280Screen, ComputeOnTheStationShowsOneMile) {
  EXPECT_EQ(ComputeBearingAndDistance(s, f, 382, MapFrameToPixelY(97, 824), 191, 97), 0);
  EXPECT_EQ(f.Label5->Caption(), "1 Nm");
}

TEST_F(OnA1280Screen, TheBearingUsesTheUnroundedPositions) {
  // The aircraft 0.3 pixel west of the station and well north: rounded, it
  // would stand on the station's column and read 0.
  EXPECT_EQ(ComputeBearingAndDistance(s, f, 381.7, 55, 191, 97), 360);
}

struct DmeOwner {
  const char* name;
  const char* nav;
  const char* adf;
  const char* shown;
};
void PrintTo(const DmeOwner& c, std::ostream* os) {
  *os << c.name;
}

class DmeWindowAfterATick : public OnA1280Screen, public ::testing::WithParamInterface<DmeOwner> {};

TEST_P(DmeWindowAfterATick, SpeaksForTheLastBeaconEvaluated) {
  const DmeOwner& c = GetParam();
  s.Radios.NavActive = c.nav;
  s.Radios.AdfActive = c.adf;
  // At rest, heading 123: 30 NM from the VOR, 20 NM from the NDB.
  s.Throttle = 0;
  s.Heading = s.HeadingMarker = 123;
  s.TurnDirection = 0;
  Place(682, 655);
  SimulationTick(s, f);
  EXPECT_EQ(f.Label5->Caption(), c.shown);
}

INSTANTIATE_TEST_SUITE_P(
    Boxes, DmeWindowAfterATick,
    ::testing::Values(DmeOwner{"BothTunedTheVorWins", "112.90", "434", "30 Nm"},
                      DmeOwner{"OnlyTheVor", "112.90", "320", "30 Nm"},
                      // The NDB is evaluated, but the NAV box holds no DME.
                      DmeOwner{"OnlyTheNdb", "115.92", "434", "- - Nm"},
                      DmeOwner{"VorWithoutDme", "113.60", "434", "- - Nm"},
                      // Neither box receives a station: no distance, not the heading.
                      DmeOwner{"NeitherShowsNoDistance", "116.02", "320", "- - Nm"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(OnA1280Screen, ATextThatMatchesNoBeaconKeepsTheLastBearing) {
  Place(682, 655);
  s.Throttle = 0;
  SimulationTick(s, f);
  ASSERT_EQ(s.VorBearing, 143);
  s.Radios.NavActive = "115.92";
  s.Radios.AdfActive = "320";
  Place(100, 100);
  SimulationTick(s, f);
  EXPECT_EQ(s.VorBearing, 143);
}

TEST_F(OnA1280Screen, TheSameStationGivesTheSameBearingOnBothRadios) {
  // The VOR "114.10" and the NDB "277" stand together at (278, 268).
  s.Radios.NavActive = "114.10";
  s.Radios.AdfActive = "277";
  s.Throttle = 0;
  for (const QPointF p : {QPointF(100, 700), QPointF(900, 120), QPointF(556.3, 200)}) {
    Place(p.x(), p.y());
    SimulationTick(s, f);
    EXPECT_EQ(s.VorBearing, s.AdfBearing) << p.x() << "," << p.y();
  }
}

// Level with a station, on the one pixel row of its latitude, the needles of
// every instrument read the bearing the tick stores: due east of the station
// it is 90, due west 270, on every screen.
class LevelWithEveryStation : public ::testing::TestWithParam<QSize> {};

TEST_P(LevelWithEveryStation, ReadsNinetyToTheEastAnd270ToTheWest) {
  SimulatorFixture fx(GetParam());
  SimState& s = fx.s();
  TForm1& f = fx.f();
  s.Throttle = 0;
  const int w = f.Image8->width(), h = f.Image8->height();
  for (const Beacon& b : BeaconTable) {
    const bool vor = b.kind == BeaconKind::Vor;
    (vor ? s.Radios.NavActive : s.Radios.AdfActive) = b.frequency;
    for (const auto& [side, expected] : {std::pair{40.0, 90}, std::pair{-40.0, 270}}) {
      s.AircraftX = MapFrameToPixelX(b.x, w) + side;
      s.AircraftY = MapFrameToPixelY(b.y, h);
      SimulationTick(s, f);
      EXPECT_EQ(vor ? s.VorBearing : s.AdfBearing, expected) << b.mapLabel << " " << side;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Screens, LevelWithEveryStation,
                         ::testing::Values(QSize(1024, 768), QSize(1280, 1024), QSize(1920, 1080)),
                         [](const auto& info) {
                           return "S" + std::to_string(info.param.width()) + "x" +
                                  std::to_string(info.param.height());
                         });

}  // namespace
