// The RMI and the HSI: what a pilot reads on them, checked against the
// geometry of the chart around real beacons through the real tick, when the
// tick redraws them, and the autopilot that the HSI must leave alone.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

#include "fixtures.h"
#include "instruments/adfindicator.h"
#include "instruments/headingindicator.h"
#include "instruments/hsi.h"
#include "nav/beacons.h"
#include "simulator/tick.h"
#include "toolkit/canvas.h"
#include "toolkit/palette.h"

namespace {

constexpr double Pi = std::numbers::pi;

const Beacon& BeaconOn(const char* frequency) {
  for (const Beacon& b : BeaconTable)
    if (QLatin1String(b.frequency) == frequency) return b;
  ADD_FAILURE() << "no beacon on " << frequency;
  return BeaconTable.front();
}

// Degrees clockwise from north of a vector given east and north.
double CompassOf(double east, double north) {
  const double a = std::atan2(east, north) * 180 / Pi;
  return a < 0 ? a + 360 : a;
}

// The difference of two directions, in -180..180.
double AngleBetween(double a, double b) {
  double d = std::fmod(a - b, 360.0);
  if (d > 180) d -= 360;
  if (d < -180) d += 360;
  return d;
}

// A simulator at rest whose aircraft stands somewhere near a beacon.
struct AtRest : SimulatorFixture {
  AtRest() {
    s().Throttle = 0;
    s().Running = 0;
    s().TurnDirection = 0;
  }
  // Places the aircraft east and north of the beacon, in map pixels, with a
  // heading, and runs one tick.
  void StandNear(const Beacon& b, double east, double north, int heading) {
    s().AircraftX = MapFrameToPixelX(b.x, f().Image8->width()) + east;
    s().AircraftY = MapFrameToPixelY(b.y, f().Image8->height()) - north;
    s().Heading = s().HeadingMarker = heading;
    SimulationTick(s(), f());
  }
};

// ---- The RMI: the needle's reading on the turned card is the QDM. ----

struct Quadrant {
  const char* name;
  double east, north;  // of the aircraft from the station, in pixels
};

// An aircraft north-east of the station has it to its south-west: QDM about
// 225; and so on round the four quadrants, off the diagonals.
const Quadrant Quadrants[] = {
    {"NorthEast", 50, 30}, {"SouthEast", 35, -55}, {"SouthWest", -60, -20}, {"NorthWest", -25, 45}};
const int Headings[] = {0, 1, 45, 90, 135, 180, 250, 300, 359, 360};

struct RmiCase {
  const char* name;
  const char* frequency;
  int navMode;
};

class RmiReading : public ::testing::TestWithParam<RmiCase> {};

TEST_P(RmiReading, TheNeedleReadsTheCourseToTheStationOnTheCardTurnedToTheHeading) {
  AtRest fx;
  const RmiCase& c = GetParam();
  fx.s().NavMode = c.navMode;
  if (c.navMode == 3)
    fx.s().Radios.AdfActive = c.frequency;
  else
    fx.s().Radios.NavActive = c.frequency;
  const Beacon& station = BeaconOn(c.frequency);
  const int cx = fx.s().DialCenterX, cy = fx.s().DialCenterY;
  for (const Quadrant& q : Quadrants)
    for (int heading : Headings) {
      fx.StandNear(station, q.east, q.north, heading);
      const int bearing = c.navMode == 3 ? fx.s().AdfBearing : fx.s().VorBearing;
      const double qdm = CompassOf(-q.east, -q.north);
      const int d = AdfNeedleDirection(bearing, heading);
      // The reading a table of directions gives...
      const int reading = RmiCardReading(heading, d);
      EXPECT_LE(std::abs(AngleBetween(reading, qdm)), 1.0)
          << q.name << " heading " << heading << " reads " << reading << " for " << qdm;
      // ...and what the eye reads: the card value under the drawn needle's
      // head, the table's short step and the pixels included.
      const RmiNeedle n =
          RmiNeedleAt(c.navMode == 3 ? RmiNeedleKind::Adf : RmiNeedleKind::Vor, cx, cy, d);
      const double headDirection = CompassOf(n.head.x() - cx, cy - n.head.y());
      EXPECT_LE(std::abs(AngleBetween(heading + headDirection, qdm)), 2.5)
          << q.name << " heading " << heading;
    }
}

INSTANTIATE_TEST_SUITE_P(Stations, RmiReading,
                         ::testing::Values(RmiCase{"RmiAdfOnMv434", "434", 3},
                                           RmiCase{"RmiAdfOnBry277", "277", 3},
                                           RmiCase{"RmiVorOnClm", "112.90", 4},
                                           RmiCase{"RmiVorOnCav", "111.65", 4}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RmiCardReading, IsTheCardValueUnderTheNeedle) {
  EXPECT_EQ(RmiCardReading(0, 0), 360);
  EXPECT_EQ(RmiCardReading(0, 360), 360);
  EXPECT_EQ(RmiCardReading(90, 270), 360);
  EXPECT_EQ(RmiCardReading(90, 0), 90);
  EXPECT_EQ(RmiCardReading(300, 100), 40);
  EXPECT_EQ(RmiCardReading(360, 45), 45);
}

TEST(RmiTick, TheCardTurnsWithTheHeadingAndBothNeedlesShowTheModesOnTop) {
  AtRest fx;
  SimState& s = fx.s();
  const Beacon& clm = BeaconOn("112.90");
  fx.s().Radios.AdfActive = "434";
  auto count = [](const QImage& img, QColor c) {
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
      for (int x = 0; x < img.width(); ++x)
        if (QColor(img.pixel(x, y)) == c) ++n;
    return n;
  };
  int limeOnTop = 0, yellowOnTop = 0, limeBelow = 0, yellowBelow = 0;
  for (int mode : {3, 4}) {
    s.NavMode = mode;
    s.ModeChanged = 1;
    fx.StandNear(clm, 40, 40, 120);
    const QImage drawn = fx.f().Image5->image().copy();
    DrawRmiIndicator(s, fx.f(), 120);
    EXPECT_EQ(fx.f().Image5->image(), drawn) << "mode " << mode;
    DrawRmiIndicator(s, fx.f(), 0);
    EXPECT_NE(fx.f().Image5->image(), drawn) << "the card is not the fixed card";
    // Both needles in either mode: the VOR's lime, the ADF's yellow.
    const int lime = count(drawn, palette::Lime), yellow = count(drawn, palette::Yellow);
    EXPECT_GT(lime, 20) << "mode " << mode;
    EXPECT_GT(yellow, 20) << "mode " << mode;
    (mode == 4 ? limeOnTop : limeBelow) = lime;
    (mode == 3 ? yellowOnTop : yellowBelow) = yellow;
  }
  // Where they cross, the mode's needle covers the other.
  EXPECT_GT(limeOnTop, limeBelow);
  EXPECT_GT(yellowOnTop, yellowBelow);
}

// ---- The HSI: the bar lies towards the course line, TO/FROM as flown. ----

struct Offset {
  double east, north;
};
// Eight places round a station, none on or square to the courses below.
const Offset Around[] = {{17, 47},   {47, 17},   {47, -17}, {17, -47},
                         {-17, -47}, {-47, -17}, {-47, 17}, {-17, 47}};
const int Courses[] = {360, 90, 225};
const int HsiHeadings[] = {0, 45, 180, 300, 360};

// A dial vector (x right, y down, the lubber line up) turned back onto the
// chart for an aircraft flying `heading`: east and north.
Offset OnTheChart(double x, double y, int heading) {
  const double a = heading * Pi / 180;
  const double east = x * std::cos(a) - y * std::sin(a);
  const double south = x * std::sin(a) + y * std::cos(a);
  return {east, -south};
}

class HsiAroundEachVor : public ::testing::TestWithParam<const char*> {};

TEST_P(HsiAroundEachVor, TheBarLiesTowardsTheCourseAndTheTriangleSaysWhetherItLeadsToTheStation) {
  AtRest fx;
  fx.s().LeftMode = 2;
  fx.s().Radios.NavActive = GetParam();
  const Beacon& vor = BeaconOn(GetParam());
  const int cx = fx.s().DialCenterX, cy = fx.s().DialCenterY;
  for (int obs : Courses)
    for (const Offset& at : Around) {
      const double ux = std::sin(obs * Pi / 180), uy = std::cos(obs * Pi / 180);  // east, north
      // From the aircraft to the nearest point of the course line through the
      // station, and whether the station lies ahead along the course.
      const double along = at.east * ux + at.north * uy;
      const Offset toLine{along * ux - at.east, along * uy - at.north};
      const bool stationAhead = along < 0;
      Offset seenAtHeading0{};
      for (int heading : HsiHeadings) {
        fx.s().Obs = obs;
        fx.StandNear(vor, at.east, at.north, heading);
        const HsiReading r = ReadHsi(obs, fx.s().VorBearing);
        const HsiGeometry g = HsiGeometryFor(cx, cy, HsiCourseDirection(obs, heading), r, 1);
        const HsiStroke& bar = g.bar;
        const double bx = (bar.from.x() + bar.to.x()) / 2.0 - cx;
        const double by = (bar.from.y() + bar.to.y()) / 2.0 - cy;
        const Offset barOnChart = OnTheChart(bx, by, heading);
        const std::string where = std::string(GetParam()) + " obs " + std::to_string(obs) + " at " +
                                  std::to_string(int(at.east)) + "," +
                                  std::to_string(int(at.north)) + " heading " +
                                  std::to_string(heading);
        EXPECT_GT(barOnChart.east * toLine.east + barOnChart.north * toLine.north, 0) << where;
        EXPECT_EQ(r.sense, stationAhead ? VorSense::To : VorSense::From) << where;
        // The triangle points up the course pointer for TO, down it for FROM.
        const QPoint apex = g.triangle[2] - QPoint(cx, cy);
        const Offset apexOnChart = OnTheChart(apex.x(), apex.y(), heading);
        EXPECT_EQ(apexOnChart.east * ux + apexOnChart.north * uy > 0, stationAhead) << where;
        // Once the card is taken into account, the heading changes nothing.
        if (heading == 0) seenAtHeading0 = barOnChart;
        EXPECT_NEAR(barOnChart.east, seenAtHeading0.east, 1.5) << where;
        EXPECT_NEAR(barOnChart.north, seenAtHeading0.north, 1.5) << where;
      }
    }
}

INSTANTIATE_TEST_SUITE_P(Vors, HsiAroundEachVor,
                         ::testing::Values("113.60", "112.90", "114.10", "111.65", "117.05"),
                         [](const auto& info) {
                           std::string name = info.param;
                           for (char& c : name)
                             if (c == '.') c = '_';
                           return "Vor" + name;
                         });

TEST(HsiReading, FullScaleAtTenDegreesAsOnTheVorIndicator) {
  EXPECT_EQ(ReadHsi(90, 80).deviation, 10);
  EXPECT_EQ(ReadHsi(90, 60).deviation, 10);
  EXPECT_EQ(ReadHsi(90, 95).deviation, -5);
  EXPECT_EQ(ReadHsi(270, 90).sense, VorSense::To);
  EXPECT_EQ(HsiBarPixels(67, 10), 36);
  EXPECT_EQ(HsiBarPixels(67, 25), 36);
  EXPECT_EQ(HsiBarPixels(67, -5), -18);
}

TEST(HsiCourseDirection, IsTheCourseOnTheCardTurnedToTheHeading) {
  EXPECT_EQ(HsiCourseDirection(90, 90), 0);
  EXPECT_EQ(HsiCourseDirection(360, 0), 0);
  EXPECT_EQ(HsiCourseDirection(0, 360), 0);
  EXPECT_EQ(HsiCourseDirection(30, 300), 90);
  EXPECT_EQ(HsiCourseDirection(300, 30), 270);
}

// Flying the course with the bar to the right, a turn to the right brings the
// course pointer, and the bar with it, back over the aircraft's path.
TEST(HsiReading, TurningTowardsTheBarCentresIt) {
  const int cx = 100, cy = 100;
  const HsiReading right{5, VorSense::From};
  const HsiGeometry flying = HsiGeometryFor(cx, cy, HsiCourseDirection(90, 90), right, 1);
  EXPECT_GT(flying.bar.from.x(), cx);
  // Turned 45 degrees right, the course pointer leans left of the nose.
  const HsiGeometry turned = HsiGeometryFor(cx, cy, HsiCourseDirection(90, 135), right, 1);
  EXPECT_LT(std::abs((turned.bar.from.x() + turned.bar.to.x()) / 2 - cx),
            std::abs((flying.bar.from.x() + flying.bar.to.x()) / 2 - cx));
}

// ---- The autopilot is the same whichever left-hand dial is shown. ----

struct Flight {
  const char* name;
  int heading, marker;
};

struct Trace {
  std::vector<int> headings, commands;
  std::vector<double> xs, ys;
  bool operator==(const Trace&) const = default;
};

Trace Fly(const Flight& fl, int leftMode) {
  SimulatorFixture fx;
  SimState& s = fx.s();
  s.LeftMode = leftMode;
  s.Throttle = 6;
  s.Heading = fl.heading;
  s.HeadingMarker = fl.marker;
  Trace t;
  for (int i = 0; i < 150; ++i) {
    if (i == 60) s.HeadingMarker -= 35;  // the pilot sets a new heading
    if (i == 100) s.HeadingMarker += 2;
    SimulationTick(s, fx.f());
    t.headings.push_back(s.Heading);
    t.commands.push_back(s.TurnDirection);
    t.xs.push_back(s.AircraftX);
    t.ys.push_back(s.AircraftY);
  }
  return t;
}

class AutopilotWithTheHsi : public ::testing::TestWithParam<Flight> {};

TEST_P(AutopilotWithTheHsi, TurnsAndFliesExactlyAsWithTheHeadingIndicator) {
  const Trace withGyro = Fly(GetParam(), 1);
  const Trace withHsi = Fly(GetParam(), 2);
  EXPECT_EQ(withHsi.headings, withGyro.headings);
  EXPECT_EQ(withHsi.commands, withGyro.commands);
  EXPECT_EQ(withHsi.xs, withGyro.xs);
  EXPECT_EQ(withHsi.ys, withGyro.ys);
}

INSTANTIATE_TEST_SUITE_P(Flights, AutopilotWithTheHsi,
                         ::testing::Values(Flight{"MarkerAhead", 90, 90},
                                           Flight{"MarkerRight", 10, 60},
                                           Flight{"MarkerLeft", 200, 120},
                                           Flight{"MarkerOpposite", 0, 180},
                                           Flight{"MarkerAt181WhereNoTurnIsCommanded", 0, 181},
                                           Flight{"HeadingZeroMarker360", 0, 360}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Each redraw condition through the real tick. ----

// Covers a dial with a colour no instrument draws, to see whether the next
// tick drew over it.
const QColor Smudge(255, 0, 255);
void SmudgeDial(ImageControl* dial) {
  QImage mark(dial->size(), QImage::Format_RGB32);
  mark.fill(Smudge);
  dial->canvas().Draw(0, 0, mark);
}
bool Redrawn(ImageControl* dial) {
  return QColor(dial->image().pixel(1, 1)) != Smudge;
}

struct Redraw {
  const char* name;
  int navMode, leftMode;
  bool leftDial;  // the dial watched: the left-hand one, or the right-hand one
  std::function<void(AtRest&)> change;
  bool drawn;
};

class RedrawConditions : public ::testing::TestWithParam<Redraw> {};

TEST_P(RedrawConditions, TheTickRedrawsTheDialOnlyWhenWhatItShowsChanged) {
  AtRest fx;
  SimState& s = fx.s();
  const Redraw& r = GetParam();
  s.NavMode = r.navMode;
  s.LeftMode = r.leftMode;
  s.ModeChanged = 1;
  s.GyroRedraw = 1;
  fx.s().Radios.AdfActive = "434";
  fx.s().Radios.NavActive = "112.90";
  fx.StandNear(BeaconOn("112.90"), 40, 30, 100);
  SimulationTick(s, fx.f());  // settled: nothing left to draw
  ImageControl* dial = r.leftDial ? fx.f().Image4 : fx.f().Image5;
  SmudgeDial(dial);
  r.change(fx);
  SimulationTick(s, fx.f());
  EXPECT_EQ(Redrawn(dial), r.drawn);
}

void Nothing(AtRest&) {}
void TurnTheHeading(AtRest& fx) {
  fx.s().Heading += 3;
  fx.s().HeadingMarker += 3;
}
void MoveTheMarker(AtRest& fx) {
  fx.s().HeadingMarker += 10;
}
void StepTheObs(AtRest& fx) {
  fx.s().Obs += 5;
}
// Far enough to change both bearings.
void MoveTheAircraft(AtRest& fx) {
  fx.s().AircraftX += 40;
  fx.s().AircraftY += 40;
}
void ChangeTheMode(AtRest& fx) {
  fx.s().ModeChanged = 1;
}
void ChangeTheLeftDial(AtRest& fx) {
  fx.s().GyroRedraw = 1;
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, RedrawConditions,
    ::testing::Values(Redraw{"RmiAdfNothingChanged", 3, 1, false, Nothing, false},
                      Redraw{"RmiAdfHeading", 3, 1, false, TurnTheHeading, true},
                      Redraw{"RmiAdfBearing", 3, 1, false, MoveTheAircraft, true},
                      Redraw{"RmiAdfMode", 3, 1, false, ChangeTheMode, true},
                      Redraw{"RmiAdfNotTheObs", 3, 1, false, StepTheObs, false},
                      Redraw{"RmiVorNothingChanged", 4, 1, false, Nothing, false},
                      Redraw{"RmiVorHeading", 4, 1, false, TurnTheHeading, true},
                      Redraw{"RmiVorBearing", 4, 1, false, MoveTheAircraft, true},
                      Redraw{"RmiVorMode", 4, 1, false, ChangeTheMode, true},
                      Redraw{"RmiVorNotTheObs", 4, 1, false, StepTheObs, false},
                      Redraw{"HsiNothingChanged", 1, 2, true, Nothing, false},
                      Redraw{"HsiHeading", 1, 2, true, TurnTheHeading, true},
                      Redraw{"HsiMarker", 1, 2, true, MoveTheMarker, true},
                      Redraw{"HsiObs", 1, 2, true, StepTheObs, true},
                      Redraw{"HsiVorBearing", 1, 2, true, MoveTheAircraft, true},
                      Redraw{"HsiChosen", 1, 2, true, ChangeTheLeftDial, true},
                      Redraw{"HsiNotTheRightHandMode", 1, 2, true, ChangeTheMode, false},
                      Redraw{"HeadingIndicatorNotTheObs", 1, 1, true, StepTheObs, false}),
    [](const auto& info) { return std::string(info.param.name); });

// The HSI the tick leaves is the one its final inputs give: drawn after the
// VOR's bearing of this very tick, whatever else the tick drew first.
TEST(HsiTick, ShowsTheInputsOfThisVeryTick) {
  AtRest fx;
  SimState& s = fx.s();
  s.LeftMode = 2;
  s.GyroRedraw = 1;
  s.Obs = 40;
  fx.StandNear(BeaconOn("112.90"), -30, 45, 70);
  s.Heading = s.HeadingMarker = 75;
  s.AircraftX += 25;
  s.HeadingMarker = 100;
  SimulationTick(s, fx.f());
  QImage expected(fx.f().Image4->size(), QImage::Format_RGB32);
  {
    Canvas canvas(&expected);
    DrawHsi(canvas, fx.f().Dials.Hsi, s.Tables, QPoint(s.DialCenterX, s.DialCenterY),
            {75, ComputeMarkerOffset(75, 100), 40, s.VorBearing});
  }
  EXPECT_EQ(fx.f().Image4->image().convertToFormat(QImage::Format_RGB32), expected);
}

}  // namespace

namespace {

QImage HsiAsDrawn(SimState& s, const HsiPieces& pieces, QSize size, int heading,
                  int markerOffset) {
  QImage img(size, QImage::Format_RGB32);
  Canvas canvas(&img);
  DrawHsi(canvas, pieces, s.Tables, QPoint(s.DialCenterX, s.DialCenterY),
          {heading, markerOffset, s.Obs, s.VorBearing});
  canvas.End();
  return img;
}

// At a bounce the HSI shows the heading the tick turned to, with its marker,
// as the heading indicator would; the next tick shows the mirrored heading.
TEST(HsiTick, AtABounceShowsTheTurnedHeadingThenTheMirroredOne) {
  SimulatorFixture fx;
  SimState& s = fx.s();
  s.LeftMode = 2;
  s.Throttle = 8;
  s.Running = 1;
  s.TurnDirection = 0;
  s.Heading = s.HeadingMarker = 30;
  s.AircraftY = 1;
  SimulationTick(s, fx.f());
  ASSERT_EQ(s.Heading, 150);
  const QSize size = fx.f().Image4->size();
  EXPECT_EQ(fx.f().Image4->image().convertToFormat(QImage::Format_RGB32),
            HsiAsDrawn(s, fx.f().Dials.Hsi, size, 30, ComputeMarkerOffset(30, 30)));
  SimulationTick(s, fx.f());
  EXPECT_EQ(fx.f().Image4->image().convertToFormat(QImage::Format_RGB32),
            HsiAsDrawn(s, fx.f().Dials.Hsi, size, 150, ComputeMarkerOffset(150, 150)));
}

}  // namespace

namespace {

// The radial knob is on the RMI's face in RMI VOR only, and its letter "R"
// with it; the VOR and ADF indicators keep theirs.
TEST(RmiKnob, DrawnWithItsLetterInRmiVorOnly) {
  AtRest fx;
  SimState& s = fx.s();
  TForm1& f = fx.f();
  f.show();
  // The knob's middle, on the face's frame (the picture's lower left).
  const QPoint knob(f.Image5->width() * 460 / 4463, f.Image5->height() * 4108 / 4559);
  struct Mode {
    int navMode;
    bool knob;
  };
  for (Mode m : {Mode{1, true}, {2, true}, {3, false}, {4, true}, {3, false}}) {
    s.NavMode = m.navMode;
    s.ModeChanged = 1;
    SimulationTick(s, f);
    EXPECT_EQ(f.Label9->isVisible(), m.knob) << m.navMode;
    const QColor at = f.Image5->image().pixelColor(knob);
    // The knob's face is a mid grey (#666666); without it the case shows.
    EXPECT_EQ(std::abs(at.red() - 0x66) <= 8, m.knob) << m.navMode << " " << at.name().toStdString();
  }
}

}  // namespace
