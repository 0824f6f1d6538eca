// The HSI's compass card out of order: the card stops with its "H/S" flag,
// the course pointer, the bar and TO/FROM keep working over it, and the
// standby compass shows the heading meanwhile.

#include <gtest/gtest.h>

#include <QImage>

#include "fixtures.h"
#include "instruments/hsi.h"
#include "instruments/standbycompass.h"
#include "panelfixture.h"

namespace {

// A still aircraft at a heading, its marker on it, the HSI on the left.
void HoldStill(SimState& s, int heading, QPointF at, int obs) {
  s.LeftMode = 2;
  s.Heading = s.HeadingMarker = heading;
  s.TurnDirection = 0;
  s.AircraftX = at.x();
  s.AircraftY = at.y();
  s.Obs = obs;
}

// The card's ring: the ticks and numerals, outside the course pointer's
// reach (its head ends at 25/40 of the radius), and nothing else.
QImage Ring(const QImage& dial) {
  QImage ring = dial.convertToFormat(QImage::Format_RGB32);
  const int cx = dial.width() / 2, cy = dial.height() / 2;
  const int inner = cx * 26 / 40, outer = cx * 39 / 40;
  for (int y = 0; y < ring.height(); ++y)
    for (int x = 0; x < ring.width(); ++x) {
      const int r2 = (x - cx) * (x - cx) + (y - cy) * (y - cy);
      if (r2 < inner * inner || r2 > outer * outer) ring.setPixel(x, y, 0);
    }
  return ring;
}

int RedPixels(const QImage& image, const QRect& where) {
  int n = 0;
  for (int y = where.top(); y <= where.bottom(); ++y)
    for (int x = where.left(); x <= where.right(); ++x)
      if (image.pixelColor(x, y) == QColor(255, 0, 0)) ++n;
  return n;
}

// The failed dial with the flag's plate covered, to compare with a working one.
QImage WithoutFlag(const QImage& dial) {
  QImage copy = dial.convertToFormat(QImage::Format_RGB32);
  const QRect flag = CardFailureFlagRect(dial.size()).adjusted(-2, -2, 2, 2);
  for (int y = flag.top(); y <= flag.bottom(); ++y)
    for (int x = flag.left(); x <= flag.right(); ++x) copy.setPixel(x, y, 0);
  return copy;
}

const QPointF West(300, 380), North(520, 120);

}  // namespace

TEST(HsiCardFailure, TheCardStaysWhileThePointerAndTheBarFollowTheObsAndTheRadial) {
  SimulatorFixture fx;
  SimState& s = fx.s();
  HoldStill(s, 40, West, 60);
  s.HsiCardFailed = 1;
  SimulationTick(s, fx.f());
  const QImage before = fx.f().Image4->image().copy();
  const int bearingBefore = s.VorBearing;

  // Turned, flown elsewhere and the OBS turned so that the sense changes.
  const VorSense senseBefore = ReadHsi(60, bearingBefore).sense;
  HoldStill(s, 130, North, 240);
  // The marker left where the card shows it, the card's ring alone.
  s.HeadingMarker = 40;
  SimulationTick(s, fx.f());
  const int bearing = s.VorBearing;
  s.Obs = ReadHsi(bearing, bearing).sense == senseBefore ? (bearing + 180) % 360 : bearing;
  SimulationTick(s, fx.f());
  const QImage after = fx.f().Image4->image().copy();
  ASSERT_NE(s.VorBearing, bearingBefore);
  ASSERT_NE(ReadHsi(s.Obs, s.VorBearing).sense, senseBefore);
  EXPECT_EQ(s.HsiFrozenHeading, 40);
  EXPECT_EQ(Ring(after), Ring(before));
  EXPECT_NE(after, before);

  // What shows is a working HSI at the card's heading, with today's OBS and
  // radial, its flag apart.
  SimulatorFixture working;
  HoldStill(working.s(), 40, North, s.Obs);
  SimulationTick(working.s(), working.f());
  SimulationTick(working.s(), working.f());
  ASSERT_EQ(working.s().VorBearing, s.VorBearing);
  EXPECT_EQ(WithoutFlag(after), WithoutFlag(working.f().Image4->image()));
}

TEST(HsiCardFailure, RepairedTheCardTurnsAgainAsIfItHadNeverFailed) {
  SimulatorFixture fx;
  SimState& s = fx.s();
  HoldStill(s, 40, West, 60);
  s.HsiCardFailed = 1;
  SimulationTick(s, fx.f());
  HoldStill(s, 200, West, 60);
  s.HsiCardFailed = 0;
  s.HsiFrozenHeading = -1;
  SimulationTick(s, fx.f());

  SimulatorFixture working;
  HoldStill(working.s(), 200, West, 60);
  SimulationTick(working.s(), working.f());
  EXPECT_EQ(fx.f().Image4->image(), working.f().Image4->image());
  EXPECT_TRUE(fx.f().StandbyWindow->isHidden());
}

struct FailureCase {
  const char* name;
  int leftMode, failed;
  bool shown;  // the flag on the HSI and the standby compass
};
void PrintTo(const FailureCase& c, std::ostream* os) {
  *os << c.name;
}

class FailureShows : public ::testing::TestWithParam<FailureCase> {};

TEST_P(FailureShows, TheFlagAndTheStandbyCompassOnlyWhileTheHsiHasFailed) {
  const FailureCase& c = GetParam();
  SimulatorFixture fx;
  SimState& s = fx.s();
  HoldStill(s, 75, West, 60);
  s.LeftMode = c.leftMode;
  s.HsiCardFailed = c.failed;
  s.GyroRedraw = 1;
  SimulationTick(s, fx.f());
  const QImage dial = fx.f().Image4->image();
  EXPECT_EQ(RedPixels(dial, CardFailureFlagRect(dial.size())) > 0, c.shown);
  EXPECT_EQ(!fx.f().StandbyWindow->isHidden(), c.shown);
  // The heading indicator knows nothing of the failure: nothing stops.
  EXPECT_EQ(s.HsiFrozenHeading, c.shown ? 75 : -1);
}

INSTANTIATE_TEST_SUITE_P(Cases, FailureShows,
                         ::testing::Values(FailureCase{"HsiFailed", 2, 1, true},
                                           FailureCase{"HsiWorking", 2, 0, false},
                                           FailureCase{"HeadingIndicatorFailed", 1, 1, false},
                                           FailureCase{"HeadingIndicatorWorking", 1, 0, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(StandbyCompass, FollowsTheHeadingWhileShown) {
  SimulatorFixture fx;
  SimState& s = fx.s();
  HoldStill(s, 10, West, 60);
  s.HsiCardFailed = 1;
  SimulationTick(s, fx.f());
  EXPECT_EQ(fx.f().Standby.ShownHeading(), 10);
  s.Heading = s.HeadingMarker = 250;
  s.TurnDirection = 0;
  SimulationTick(s, fx.f());
  EXPECT_EQ(fx.f().Standby.ShownHeading(), 250);
  s.HsiCardFailed = 0;
  SimulationTick(s, fx.f());
  EXPECT_TRUE(fx.f().StandbyWindow->isHidden());
}

TEST(StandbyCompassGeometry, TheHeadingsGraduationLiesUnderTheLubberLine) {
  const StandbyCompassGeometry g = StandbyCompassGeometryFor(QSize(130, 34));
  EXPECT_EQ(g.pixelsPerDegree, 2);
  for (int heading : {0, 95, 274, 360}) {
    EXPECT_EQ(g.GraduationX(heading, heading), g.LubberX()) << heading;
    // Read from the pilot's seat the card runs backwards: ten degrees more
    // lie twenty pixels left.
    EXPECT_EQ(g.GraduationX(heading + 10, heading), g.LubberX() - 20) << heading;
    // The window never runs off the strip.
    EXPECT_GE(g.WindowLeft(heading), 0);
    EXPECT_LE(g.WindowLeft(heading) + g.width, g.StripWidth());
  }
  // Across north the nearest place: 350 lies right of 005.
  EXPECT_EQ(g.GraduationX(350, 5), g.LubberX() + 30);
}

struct Reading {
  const char* name;
  int heading;
};
void PrintTo(const Reading& r, std::ostream* os) {
  *os << r.name;
}
class StandbyCompassPixels : public ::testing::TestWithParam<Reading> {};

TEST_P(StandbyCompassPixels, ShowTheGraduationsAroundTheHeadingWhereTheyBelong) {
  SimulatorFixture fx;
  StandbyCompass& compass = fx.f().Standby;
  const int heading = GetParam().heading;
  compass.Draw(heading);
  const QImage image = fx.f().StandbyWindow->image();
  const StandbyCompassGeometry& g = compass.Geometry();
  const int p = g.pixelsPerDegree, lubber = g.LubberX();
  const int bottom = g.height - 2, middle = g.height * 13 / 20;
  const QColor white(255, 255, 255), black(0, 0, 0);
  const auto at = [&](int x, int y) { return image.pixelColor(x, y); };
  // Read from the pilot's seat the card runs backwards: the graduation
  // below the heading lies right of the lubber line, the one above it left,
  // long every ten degrees, short at the fives, nothing in between.
  const int below = heading - heading % 5, right = heading % 5, left = 5 - right;
  const auto mark = [&](int degrees) { return degrees % 10 == 0 ? white : black; };
  EXPECT_EQ(at(lubber + right * p, bottom), white);
  EXPECT_EQ(at(lubber + right * p, middle), mark(below));
  EXPECT_EQ(at(lubber - left * p, bottom), white);
  EXPECT_EQ(at(lubber - left * p, middle), mark(below + 5));
  EXPECT_EQ(at(lubber + (right + 2) * p, bottom), black);
  EXPECT_EQ(at(lubber - (left + 2) * p, bottom), black);
  // The lubber line stands across the window.
  EXPECT_NE(at(lubber, bottom), black);
  EXPECT_NE(at(lubber, bottom), white);
}

INSTANTIATE_TEST_SUITE_P(Headings, StandbyCompassPixels,
                         ::testing::Values(Reading{"JustWestOfNorth", 357},
                                           Reading{"JustSouthOfEast", 93},
                                           Reading{"WestSouthWest", 248}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PanelCardFailure, HsiRoseHsTogglesTheFailureAndShowsItInRed) {
  PanelFixture fx;
  Tparam& p = fx.p();
  SimState& s = fx.s();
  fx.WhileOpen([&] {
    EXPECT_TRUE(p.Button8->isEnabled());
    EXPECT_EQ(Caption(p.Button8), Black);
    s.HsiFrozenHeading = 123;
    p.Button8->click();
    EXPECT_EQ(s.HsiCardFailed, 1);
    EXPECT_EQ(s.HsiFrozenHeading, -1);  // it stops where the next drawing finds it
    EXPECT_EQ(s.GyroRedraw, 1);
    EXPECT_EQ(Caption(p.Button8), Red);
    p.Button8->click();
    EXPECT_EQ(s.HsiCardFailed, 0);
    EXPECT_EQ(Caption(p.Button8), Black);
    p.Button8->click();
  });
  // Held from one opening to the next.
  fx.WhileOpen([&] { EXPECT_EQ(Caption(p.Button8), Red); });
  EXPECT_EQ(s.HsiCardFailed, 1);
}
