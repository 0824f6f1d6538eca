// Flying on the exercise clock, through the real tick: a rate-one turn, the
// true airspeed and the wind to scale on the DME, the bounces with that
// wind, and the DME in tenths. Free flight keeps its own scale (the motion,
// wind and ground-speed tests cover it untouched).

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

#include "fixtures.h"
#include "nav/beacons.h"
#include "nav/bearing.h"
#include "sim/arith.h"
#include "sim/exerciseclock.h"
#include "sim/motion.h"
#include "sim/wind.h"
#include "simulator/tick.h"

namespace {

// The aircraft as an exercise sets it: on the exercise clock, the marker on
// the heading, the throttle's lever where the throttle is.
void FlyExercise(SimulatorFixture& fx, int heading, int throttle) {
  SimState& s = fx.s();
  s.ExerciseClock = 1;
  s.ExerciseTicks = 0;
  s.Heading = s.HeadingMarker = heading;
  s.TurnDirection = 0;
  fx.f().TrackBar1->SetPosition(8 - throttle);
  s.Throttle = throttle;
}

// The CLM VOR (112.90, with a DME, the NAV's first active frequency) in map
// pixels of this window.
QPointF Clm(TForm1& f) {
  for (const Beacon& b : BeaconTable)
    if (b.kind == BeaconKind::Vor && QLatin1String(b.frequency) == "112.90")
      return {MapFrameToPixelX(b.x, f.Image8->width()), MapFrameToPixelY(b.y, f.Image8->height())};
  return {};
}

double MilesPerPixel(TForm1& f) {
  return static_cast<double>(NauticalMilesPerPixel(f.LayoutWidth()));
}

TEST(ExerciseClockTick, AdvancesOnlyWhileTheExerciseFlies) {
  struct Row {
    const char* name;
    int clock, running;
    int64_t after;
  } rows[] = {
      {"flying", 1, 1, 11},
      {"paused", 1, 0, 10},
      {"free flight", 0, 1, 10},
  };
  for (const Row& r : rows) {
    SimState s;
    s.ExerciseClock = r.clock;
    s.Running = r.running;
    s.ExerciseTicks = 10;
    AdvanceExerciseClock(s);
    EXPECT_EQ(s.ExerciseTicks, r.after) << r.name;
  }
}

// The marker kept a quarter turn ahead, as a pilot holding the knob does: the
// tick's one degree a tick brings the nose round in two minutes of exercise
// time, and the chronometer says so.
TEST(ExerciseClockTick, ARateOneTurnTakesTwoMinutesForTheFullCircle) {
  SimulatorFixture fx;
  SimState& s = fx.s();
  FlyExercise(fx, 90, 4);
  fx.f().ShowExerciseStrip("Virage au taux standard.");
  s.TurnDirection = 1;  // already turning, as the knob's first tick commanded
  int turned = 0;
  while (turned < 360) {
    s.HeadingMarker = ReduceAngle(s.Heading + 90);
    const int before = s.Heading;
    SimulationTick(s, fx.f());
    turned += (s.Heading - before + 360) % 360;
    ASSERT_LT(s.ExerciseTicks, 400) << "the turn never came round";
  }
  EXPECT_EQ(turned, 360);
  EXPECT_NEAR(ExerciseSeconds(s.ExerciseTicks), 120, 1e-9);
  EXPECT_EQ(fx.f().Chronometer->Caption(), "02:00");
}

TEST(ExerciseClockTick, APauseStopsTheChronometer) {
  SimulatorFixture fx;
  SimState& s = fx.s();
  FlyExercise(fx, 90, 8);
  for (int i = 0; i < 6; ++i) SimulationTick(s, fx.f());
  s.Running = 0;
  const QPointF at(s.AircraftX, s.AircraftY);
  for (int i = 0; i < 9; ++i) SimulationTick(s, fx.f());
  EXPECT_EQ(s.ExerciseTicks, 6);
  EXPECT_EQ(QPointF(s.AircraftX, s.AircraftY), at);
}

struct Screen {
  const char* name;
  QSize size;
  int layoutWidth;
};
void PrintTo(const Screen& c, std::ostream* os) {
  *os << c.name;
}

class ExerciseOnScreens : public testing::TestWithParam<Screen> {
 protected:
  ExerciseOnScreens() : fx(GetParam().size) {}
  SimulatorFixture fx;
};

// Due east from 2 NM east of CLM at full throttle, 120 kt: a minute of
// exercise time (180 ticks) later the DME reads 4,0, three minutes later 8,0.
TEST_P(ExerciseOnScreens, AMinuteAt120KnotsIsTwoMilesOnTheDme) {
  SimState& s = fx.s();
  TForm1& f = fx.f();
  ASSERT_EQ(f.LayoutWidth(), GetParam().layoutWidth);
  FlyExercise(fx, 90, 8);
  const QPointF clm = Clm(f);
  s.AircraftX = clm.x() + 2 / MilesPerPixel(f);
  s.AircraftY = clm.y();
  for (int i = 0; i < 180; ++i) SimulationTick(s, f);
  EXPECT_EQ(s.ExerciseTicks, 180);
  EXPECT_NEAR((s.AircraftX - clm.x()) * MilesPerPixel(f), 4, 1e-9);
  EXPECT_NEAR(s.AircraftY, clm.y(), 1e-9);
  EXPECT_EQ(f.Label5->Caption(), "4,0 Nm");
  for (int i = 0; i < 360; ++i) SimulationTick(s, f);
  EXPECT_EQ(f.Label5->Caption(), "8,0 Nm");
}

// North at 120 kt with 30 kt from the west, for two minutes: 4 NM north and
// 1 NM east over the ground, the nose still north.
TEST_P(ExerciseOnScreens, TheWindDriftsTheAircraftToScale) {
  SimState& s = fx.s();
  TForm1& f = fx.f();
  FlyExercise(fx, 360, 8);
  s.WindFrom = 270;
  s.WindSpeed = 30;
  s.AircraftX = f.Image8->width() / 3.0;
  s.AircraftY = f.Image8->height() * 0.75;
  const QPointF start(s.AircraftX, s.AircraftY);
  for (int i = 0; i < 360; ++i) SimulationTick(s, f);
  EXPECT_EQ(s.Heading, 360);
  EXPECT_NEAR((s.AircraftX - start.x()) * MilesPerPixel(f), 1, 1e-9);
  EXPECT_NEAR((start.y() - s.AircraftY) * MilesPerPixel(f), 4, 1e-9);
}

// A 60-kt wind from the south, four times the 15 kt of throttle 1, holds the
// aircraft flying north against the top edge: it neither turns about nor
// leaves the edge, as in free flight with the same knots.
TEST_P(ExerciseOnScreens, AWindStrongerThanTheAirspeedHoldsItAgainstTheEdge) {
  SimState& s = fx.s();
  TForm1& f = fx.f();
  FlyExercise(fx, 360, 1);
  s.WindFrom = 180;
  s.WindSpeed = 60;
  s.AircraftX = f.Image8->width() / 2.0;
  s.AircraftY = 0;
  SimulationTick(s, f);
  s.GyroRedraw = 0;
  for (int i = 0; i < 30; ++i) {
    SimulationTick(s, f);
    ASSERT_EQ(s.Heading, 360) << "tick " << i;
    ASSERT_EQ(s.GyroRedraw, 0) << "tick " << i;
    ASSERT_EQ(s.AircraftY, 0) << "tick " << i;
  }
}

// North at 120 kt into the top edge with 30 kt from the west: the bounce
// turns it off the edge once, and it flies away south.
TEST_P(ExerciseOnScreens, AWindWeakerThanTheAirspeedStillBouncesItOffOnce) {
  SimState& s = fx.s();
  TForm1& f = fx.f();
  FlyExercise(fx, 10, 8);
  s.WindFrom = 270;
  s.WindSpeed = 30;
  s.AircraftX = f.Image8->width() / 2.0;
  s.AircraftY = 0;
  SimulationTick(s, f);
  EXPECT_EQ(s.Heading, 170);
  for (int i = 0; i < 30; ++i) SimulationTick(s, f);
  EXPECT_EQ(s.Heading, 170);
  EXPECT_GT(s.AircraftY, 1);
}

// Free flight on the same screens: the DME in whole miles, the clock still.
// On the exercise clock the tenths come from the unrounded places: at 1024
// the rounded pixels would put 5.06 NM at 5.025.
TEST_P(ExerciseOnScreens, OnlyTheExerciseClockShowsTenths) {
  SimState& s = fx.s();
  TForm1& f = fx.f();
  FlyExercise(fx, 90, 0);
  s.ExerciseClock = 0;
  const QPointF clm = Clm(f);
  s.AircraftX = clm.x() + 5.06 / MilesPerPixel(f);
  s.AircraftY = clm.y();
  SimulationTick(s, f);
  EXPECT_EQ(f.Label5->Caption(), "5 Nm");
  EXPECT_EQ(s.ExerciseTicks, 0);
  s.ExerciseClock = 1;
  SimulationTick(s, f);
  EXPECT_EQ(f.Label5->Caption(), "5,1 Nm");
}

INSTANTIATE_TEST_SUITE_P(Layouts, ExerciseOnScreens,
                         testing::Values(Screen{"Reference1024", {1024, 768}, 1024},
                                         Screen{"Wide1920", {1920, 1440}, 1920},
                                         Screen{"Wide1440", {1920, 1080}, 1440}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ExerciseMotion, TheStepIsTheTrueAirspeedToScale) {
  struct Row {
    int heading, throttle, layoutWidth;
    double eastNm, northNm;  // in 180 ticks, a minute
  } rows[] = {
      {90, 8, 1024, 2, 0},
      {360, 8, 1920, 0, 2},
      {180, 4, 1440, 0, -1},
      {270, 2, 800, -0.5, 0},
      {45, 8, 2880, std::sqrt(2.0), std::sqrt(2.0)},
  };
  for (const Row& r : rows) {
    SimState s;
    s.ExerciseClock = 1;
    s.Running = 1;
    s.Heading = r.heading;
    s.Throttle = r.throttle;
    const double factor = r.layoutWidth / 1024.0;
    for (int i = 0; i < 180; ++i) MoveAircraft(s, factor, r.layoutWidth);
    const double nmPerPixel = static_cast<double>(NauticalMilesPerPixel(r.layoutWidth));
    EXPECT_NEAR(s.AircraftX * nmPerPixel, r.eastNm, 1e-9) << r.heading << " " << r.layoutWidth;
    EXPECT_NEAR(-s.AircraftY * nmPerPixel, r.northNm, 1e-9) << r.heading << " " << r.layoutWidth;
  }
}

TEST(ExerciseMotion, PausedTheAircraftStaysPut) {
  SimState s;
  s.ExerciseClock = 1;
  s.Heading = 45;
  s.Throttle = 8;
  MoveAircraft(s, 1, 1024);
  EXPECT_EQ(s.AircraftX, 0);
  EXPECT_EQ(s.AircraftY, 0);
}

// Downwind of where it blows from, its speed over 10,800 NM a tick.
TEST(ExerciseWind, DriftsDownwindAtItsSpeedToScale) {
  struct Row {
    int from, kt, layoutWidth;
    double eastNm, northNm;  // in 360 ticks, two minutes
  } rows[] = {
      {0, 30, 1024, 0, -1},
      {90, 30, 1920, -1, 0},
      {180, 60, 1440, 0, 2},
      {270, 15, 800, 0.5, 0},
      {45, 30, 2880, -std::sqrt(0.5), -std::sqrt(0.5)},
  };
  for (const Row& r : rows) {
    const QPointF d = ExerciseWindDrift(r.from, r.kt, 8, 1, r.layoutWidth);
    const double nm = 360 * static_cast<double>(NauticalMilesPerPixel(r.layoutWidth));
    EXPECT_NEAR(d.x() * nm, r.eastNm, 1e-9) << r.from;
    EXPECT_NEAR(-d.y() * nm, r.northNm, 1e-9) << r.from;
  }
}

TEST(ExerciseWind, NoneWhilePausedOrAtThrottleZeroOrWithoutWind) {
  EXPECT_EQ(ExerciseWindDrift(270, 60, 8, 0, 1024), QPointF());
  EXPECT_EQ(ExerciseWindDrift(270, 60, 0, 1, 1024), QPointF());
  EXPECT_EQ(ExerciseWindDrift(270, 0, 8, 1, 1024), QPointF());
}

// At the top edge, nose north at 15 kt and 60 kt from the south: the edge
// holds it as it is; mirrored, the heading would not take it off over the
// ground. A wind weaker than the airspeed lets the bounce turn it.
TEST(ExerciseBounce, ReadsTheAirspeedToScaleBesideTheWind) {
  struct Row {
    const char* name;
    int throttle, windKt;
    int heading;  // after the bounce
  } rows[] = {
      {"held by a stronger wind", 1, 60, 360},
      {"turned off the edge by a weaker one", 8, 30, 180},
  };
  for (const Row& r : rows) {
    SimState s;
    s.ExerciseClock = 1;
    s.Running = 1;
    s.Throttle = r.throttle;
    s.Heading = s.HeadingMarker = 360;
    s.AircraftX = 500;
    s.AircraftY = 0;
    const QPointF drift = ExerciseWindDrift(180, r.windKt, r.throttle, 1, 1024);
    ClampAndBounce(s, 1024, 660, drift, 1, 1024);
    EXPECT_EQ(s.Heading, r.heading) << r.name;
  }
}

TEST(DmeTenths, TheNumberOfTheDmeWindowOnTheExerciseClock) {
  const double px = 1 / static_cast<double>(NauticalMilesPerPixel(1024));  // a mile, at 1024
  struct Row {
    const char* name;
    double ax, ay;  // map pixels; the beacon at (100, 100)
    const char* nav;
    int dmeEnabled;
    const char* shown;
  } rows[] = {
      {"east", 100 + 12.44 * px, 100, "112.90", 1, "12,4"},
      {"diagonal", 100 + 3 * px, 100 - 4 * px, "112.90", 1, "5,0"},
      {"between pixels", 100 + 5.06 * px, 100, "114.10", 1, "5,1"},
      {"over the station", 100, 100, "112.90", 1, "0,0"},
      {"a hundred miles", 100 + 99.96 * px, 100, "112.90", 1, "100"},
      {"beyond", 100, 100 + 134.4 * px, "111.65", 1, "134"},
      {"a VOR without DME", 100 + 12 * px, 100, "113.60", 1, "- -"},
      {"switched off", 100 + 12 * px, 100, "112.90", 0, "- -"},
  };
  for (const Row& r : rows)
    EXPECT_EQ(FormatDmeTenths(r.ax, r.ay, 100, 100, r.nav, r.dmeEnabled, 1024), r.shown) << r.name;
}

TEST(DmeTenths, NoStationTunedStillShowsTheDashes) {
  SimulatorFixture fx;
  FlyExercise(fx, 90, 8);
  fx.s().Radios.NavActive = "108.00";
  fx.s().Radios.AdfActive = "200";
  SimulationTick(fx.s(), fx.f());
  EXPECT_EQ(fx.f().Label5->Caption(), "- - Nm");
}

}  // namespace
