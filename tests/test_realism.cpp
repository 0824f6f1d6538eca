// Realism through the real tick and panel: over CLM the VOR indicator and
// the HSI raise their flag, show no TO/FROM and swing their bar; the needles
// settle at the tick's own length; the ADF dips in a turn; the DME reads the
// slant range; switched off, the dials draw the exact readings again. The
// panel's column switches it, steps the altitude and the night.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "instruments/adfindicator.h"
#include "instruments/vorindicator.h"
#include "instruments/warningflag.h"
#include "nav/beacons.h"
#include "panelfixture.h"
#include "realism/cone.h"
#include "sim/arith.h"
#include "sim/exerciseclock.h"
#include "simulator/form1.h"

namespace {

constexpr size_t Clm = 7;  // VOR 112.90, the NAV box's first station
constexpr size_t Mv = 2;   // NDB 434, the ADF box's

// Places the aircraft this many NM north of a station of the chart.
void NorthOf(SimulatorFixture& fx, size_t station, double nm) {
  const Beacon& b = BeaconTable[station];
  TForm1& f = fx.f();
  fx.s().AircraftX = MapFrameToPixelX(b.x, f.Image8->width());
  fx.s().AircraftY = MapFrameToPixelY(b.y, f.Image8->height()) -
                     nm / static_cast<double>(NauticalMilesPerPixel(f.LayoutWidth()));
}

// The aircraft still, realism on, the VOR indicator on the right and the
// HSI on the left.
struct RealismFixture : SimulatorFixture {
  RealismFixture() {
    s().Realism = 1;
    s().LeftMode = 2;
    s().Throttle = 0;
  }
  void Tick() { SimulationTick(s(), f()); }
};

TEST(RealismCone, OverClmTheBarSwingsFromStopToStopUnderTheFlag) {
  RealismFixture fx;
  NorthOf(fx, Clm, 0.3);  // inside the 0.59 NM of 3000 ft
  int least = 99, most = -99;
  for (int i = 0; i < 60; ++i) {  // 9 s: two swings and more
    fx.Tick();
    least = std::min(least, fx.f().VorContents.bar);
    most = std::max(most, fx.f().VorContents.bar);
    // The flag on both dials, and so no TO/FROM triangle.
    ASSERT_TRUE(fx.f().VorContents.flag) << i;
    ASSERT_EQ(fx.s().DialFlagShown, NavFlagShown) << i;
    ASSERT_EQ(fx.s().HsiFlagShown, NavFlagShown) << i;
  }
  EXPECT_EQ(most, VorFullScaleDegrees);
  EXPECT_EQ(least, -VorFullScaleDegrees);
}

TEST(RealismCone, OutsideTheConeTheBarSettlesOnTheExactReading) {
  RealismFixture fx;
  NorthOf(fx, Clm, 0.7);
  fx.s().Obs = 10;  // the aircraft on the radial 360: 10 degrees off, full scale
  for (int i = 0; i < 60; ++i) fx.Tick();
  const VorReading exact = ReadVor(fx.s().Obs, fx.s().VorBearing);
  EXPECT_FALSE(fx.f().VorContents.flag);
  EXPECT_EQ(fx.s().DialFlagShown, 0);
  EXPECT_EQ(fx.f().VorContents.bar, ClampDeviation(exact.deviation));
  EXPECT_EQ(fx.f().VorContents.sense, exact.sense);
}

TEST(RealismCone, AHigherAircraftHasAWiderCone) {
  RealismFixture fx;
  NorthOf(fx, Clm, 1.5);
  fx.Tick();
  EXPECT_FALSE(fx.f().VorContents.flag);  // at 3000 ft 1.5 NM is well out of it
  fx.s().AltitudeFt = 10000;              // 1.96 NM
  fx.Tick();
  EXPECT_TRUE(fx.f().VorContents.flag);
}

TEST(RealismLag, TheBarRisesTwoThirdsOfAStepInOneSecondAtEitherTicksLength) {
  const struct {
    const char* name;
    int exerciseClock, ticks;
    double share;
  } rows[] = {{"ExerciseClockThreeTicks", 1, 3, 1 - std::exp(-1.0)},
              {"FreeFlightSevenTicks", 0, 7, 1 - std::exp(-7 * FreeFlightTickSeconds)}};
  for (const auto& r : rows) {
    RealismFixture fx;
    fx.s().ExerciseClock = r.exerciseClock;
    NorthOf(fx, Clm, 20);
    fx.s().Obs = 0;
    fx.Tick();
    ASSERT_EQ(fx.s().VorBearing, 0) << r.name;
    ASSERT_EQ(fx.s().Shown.vorBar, 0) << r.name;
    fx.s().Obs = 8;  // the bar steps to 8 degrees
    for (int i = 0; i < r.ticks; ++i) fx.Tick();
    EXPECT_NEAR(fx.s().Shown.vorBar / 8, r.share, 1e-9) << r.name;
    EXPECT_EQ(fx.f().VorContents.bar, RoundHalfEven(fx.s().Shown.vorBar)) << r.name;
    EXPECT_EQ(fx.s().VorBearing, 0) << r.name;  // the bearing itself stays exact
  }
}

TEST(RealismAdf, InATurnTheNeedleLeansTowardsTheLowWing) {
  // On the exercise clock a rate-one turn moves the exact needle 3 degrees
  // a second, which the lag trails by about 3; the dip adds about 10 more.
  for (const int turn : {1, 2}) {
    RealismFixture fx;
    SimState& s = fx.s();
    s.ExerciseClock = 1;
    s.NavMode = 2;
    NorthOf(fx, Mv, 10);
    s.Heading = 180;  // the NDB ahead
    s.HeadingMarker = turn == 1 ? 270 : 90;
    for (int i = 0; i < 20; ++i) fx.Tick();
    ASSERT_EQ(s.TurnDirection, turn);
    const int exact = AdfNeedleDirection(s.AdfBearing, s.Heading);
    const double lean = std::remainder(s.Shown.adfNeedle - exact, 360.0);
    if (turn == 1)
      EXPECT_GT(lean, 8) << "right turn";
    else
      EXPECT_LT(lean, -8) << "left turn";
    EXPECT_EQ(fx.f().Dials.AdfContents.needle, ReduceAngle(RoundHalfEven(s.Shown.adfNeedle)));
  }
}

TEST(RealismDme, OverTheStationTheWindowReadsTheHeight) {
  const struct {
    const char* name;
    int realism, altitudeFt;
    double northNm;
    const char* window;
  } rows[] = {{"Overhead3000ft", 1, 3000, 0, "0,5 Nm"},
              {"Overhead6000ft", 1, 6000, 0, "1,0 Nm"},
              {"TenMiles", 1, 3000, 10, "10,0 Nm"},
              {"OverheadWithoutRealism", 0, 3000, 0, "0,0 Nm"}};
  for (const auto& r : rows) {
    RealismFixture fx;
    fx.s().Realism = r.realism;
    fx.s().AltitudeFt = r.altitudeFt;
    fx.s().ExerciseClock = 1;
    fx.s().DmeEnabled = 1;
    NorthOf(fx, Clm, r.northNm);
    fx.Tick();
    EXPECT_EQ(fx.f().Label5->Caption(), QString::fromUtf8(r.window)) << r.name;
  }
}

TEST(RealismOff, TheDialsDrawTheExactReadingsAgain) {
  RealismFixture fx;
  NorthOf(fx, Clm, 0.3);
  fx.s().NavMode = 4;  // the RMI VOR, and the HSI on the left
  for (int i = 0; i < 10; ++i) fx.Tick();
  ASSERT_EQ(fx.s().HsiFlagShown, NavFlagShown);  // the cone's
  fx.s().Realism = 0;
  fx.s().NavMode = 1;
  fx.s().ModeChanged = 1;
  fx.Tick();
  const VorReading exact = ReadVor(fx.s().Obs, fx.s().VorBearing);
  EXPECT_FALSE(fx.s().Shown.valid);
  EXPECT_FALSE(fx.f().VorContents.flag);
  EXPECT_EQ(fx.s().HsiFlagShown, 0);
  EXPECT_EQ(fx.f().VorContents.bar, ClampDeviation(exact.deviation));
}

TEST(RealismPanel, TheColumnSwitchesRealismTheAltitudeAndTheNight) {
  PanelFixture fx;
  Tparam& p = fx.p();
  SimState& s = fx.s();
  fx.WhileOpen([&] {
    // Off: the altitude and the night greyed, the altitude shown.
    EXPECT_EQ(Caption(p.RealismButton), Black);
    EXPECT_FALSE(p.AltitudeUp->isEnabled());
    EXPECT_FALSE(p.NightButton->isEnabled());
    EXPECT_EQ(p.AltitudeValue->Caption(), QStringLiteral("3\u202f000\u00a0ft"));

    p.RealismButton->click();
    EXPECT_EQ(s.Realism, 1);
    EXPECT_EQ(Caption(p.RealismButton), Red);
    EXPECT_TRUE(p.AltitudeDown->isEnabled());
    for (int i = 0; i < 30; ++i) p.AltitudeUp->click();
    EXPECT_EQ(s.AltitudeFt, 10000);
    EXPECT_EQ(p.AltitudeValue->Caption(), QStringLiteral("10\u202f000\u00a0ft"));
    for (int i = 0; i < 3; ++i) p.AltitudeDown->click();
    EXPECT_EQ(s.AltitudeFt, 8500);
    p.NightButton->click();
    EXPECT_EQ(s.Night, 1);
    EXPECT_EQ(Caption(p.NightButton), Red);

    // Tab goes from the realism switch down its column before "Divers".
    p.RealismButton->setFocus(Qt::TabFocusReason);
    std::vector<QWidget*> visited;
    for (int i = 0; i < 4; ++i) {
      QTest::keyClick(fx.window(), Qt::Key_Tab);
      visited.push_back(QApplication::focusWidget());
    }
    EXPECT_EQ(visited,
              (std::vector<QWidget*>{p.AltitudeDown, p.AltitudeUp, p.NightButton, p.Button7}));

    // Off again: the night's caption no longer red, its choice kept.
    p.RealismButton->click();
    EXPECT_EQ(s.Realism, 0);
    EXPECT_EQ(Caption(p.NightButton), Black);
    EXPECT_FALSE(p.NightButton->isEnabled());
    EXPECT_EQ(s.Night, 1);
    EXPECT_EQ(s.AltitudeFt, 8500);
  });
}

}  // namespace
