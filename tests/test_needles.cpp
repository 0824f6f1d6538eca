// What a real receiver's needles add, as pure functions: the bar's swing in
// the cone, the ADF's dip in turns and its night wander, the needles' one
// lag, the panel's altitude steps and the DME's slant range in its window.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "nav/bearing.h"
#include "realism/cone.h"
#include "realism/needles.h"
#include "sim/arith.h"
#include "sim/exerciseclock.h"
#include "sim/simstate.h"

namespace {

TEST(ConeSwing, SwingsBeyondBothStopsWithinAFewSeconds) {
  // Over one swing the receiver's deviation passes both stops by far.
  const double peak = ConeSwingScale * VorFullScaleDegrees;
  for (const double radial : {0.0, 90.0, 227.0}) {
    double least = 99, most = -99;
    for (double t = 0; t < ConeSwingSeconds; t += 0.05) {
      const double bar = ConeBarSwingDegrees(t, radial);
      least = std::min(least, bar);
      most = std::max(most, bar);
    }
    EXPECT_NEAR(most, peak, 0.05) << radial;
    EXPECT_NEAR(least, -peak, 0.05) << radial;
  }
  // The same time and place, the same bar: a replayed flight draws the same.
  EXPECT_EQ(ConeBarSwingDegrees(12.3, 45), ConeBarSwingDegrees(12.3, 45));
  // Another place about the station, another phase.
  EXPECT_NE(ConeBarSwingDegrees(0.5, 0), ConeBarSwingDegrees(0.5, 90));
}

TEST(AdfDip, LeansTheNeedleTowardsTheLowWing) {
  // The needle's direction clockwise from the nose; 1 a right turn, 2 a left.
  const struct {
    const char* name;
    double needle;
    int turn;
    double offset;
  } rows[] = {{"AheadInARightTurn", 0, 1, AdfDipDegrees},
              {"AheadInALeftTurn", 0, 2, -AdfDipDegrees},
              {"BehindInARightTurn", 180, 1, -AdfDipDegrees},
              {"BehindInALeftTurn", 180, 2, AdfDipDegrees},
              {"OnTheLowWingTip", 90, 1, 0},
              {"OnTheHighWingTip", 90, 2, 0},
              {"WingsLevel", 0, 0, 0},
              {"AheadAs360", 360, 1, AdfDipDegrees}};
  for (const auto& r : rows)
    EXPECT_NEAR(AdfTurnDipDegrees(r.needle, r.turn), r.offset, 1e-9) << r.name;
}

TEST(NightWander, StaysWithinTenDegreesAndMovesSlowly) {
  double most = 0;
  for (double t = 0; t < 3600; t += FreeFlightTickSeconds) {
    const double w = NightWanderOffsetDegrees(t, 45);
    ASSERT_LE(std::abs(w), NightWanderDegrees) << t;
    most = std::max(most, std::abs(w));
    // Slow: well under a degree from one tick to the next.
    ASSERT_LT(std::abs(NightWanderOffsetDegrees(t + FreeFlightTickSeconds, 45) - w), 0.5) << t;
  }
  EXPECT_GT(most, 0.8 * NightWanderDegrees);  // it does wander, nearly to the bound
}

TEST(NightWander, HoldsStillWithinThirtyMilesOfTheStation) {
  for (const double nm : {0.0, 12.0, 29.9, 30.0})
    for (double t = 0; t < 600; t += 0.5)
      ASSERT_EQ(NightWanderOffsetDegrees(t, nm), 0) << nm << " NM at " << t << " s";
  bool moves = false;
  for (double t = 0; t < 600; t += 0.5) moves = moves || NightWanderOffsetDegrees(t, 30.1) != 0;
  EXPECT_TRUE(moves);
}

// A needle's inputs: the station heard, the needle ahead, far from the VOR.
NeedleInputs Steady(double tickSeconds) {
  NeedleInputs in;
  in.tickSeconds = tickSeconds;
  in.vorReceived = in.adfReceived = true;
  in.vorGroundNm = 20;
  in.adfStationNm = 10;
  return in;
}

TEST(ShownNeedles, StartOnTheirTargetsThenSettleAtTheTicksLength) {
  // A step of the bar from 0 to 8 degrees: 63 % of it after one time
  // constant, whether it takes three exercise ticks or 1/0.15 free ones.
  const struct {
    const char* name;
    double tick;
    int ticks;
    double share;
  } rows[] = {{"ExerciseClockOneSecond", ExerciseSecondsPerTick, 3, 1 - std::exp(-1.0)},
              {"FreeFlightSevenTicks", FreeFlightTickSeconds, 7, 1 - std::exp(-1.05)},
              {"FreeFlightThreeSeconds", FreeFlightTickSeconds, 20, 1 - std::exp(-3.0)}};
  for (const auto& r : rows) {
    ShownNeedles shown;
    NeedleInputs in = Steady(r.tick);
    StepShownNeedles(shown, in);
    EXPECT_TRUE(shown.valid);
    EXPECT_EQ(shown.vorBar, 0) << r.name;  // started where the bar stood
    in.vorDeviation = 8;
    for (int i = 0; i < r.ticks; ++i) StepShownNeedles(shown, in);
    EXPECT_NEAR(shown.vorBar / 8, r.share, 1e-9) << r.name;
    EXPECT_NEAR(shown.seconds, r.tick * (r.ticks + 1), 1e-9) << r.name;
  }
}

TEST(ShownNeedles, TheNeedlesTurnTheShorterWayThroughNorth) {
  ShownNeedles shown;
  NeedleInputs in = Steady(ExerciseSecondsPerTick);
  in.adfNeedle = in.vorNeedle = 350;
  StepShownNeedles(shown, in);
  in.adfNeedle = in.vorNeedle = 10;
  for (int i = 0; i < 3; ++i) StepShownNeedles(shown, in);
  // 63 % of the 20 degrees through north: at 2.6, not back round by south.
  EXPECT_NEAR(shown.adfNeedle, 2.642411, 1e-5);
  EXPECT_NEAR(shown.vorNeedle, 2.642411, 1e-5);
}

TEST(ShownNeedles, TheAdfSettlesDippedInATurnAndOnlyWithAStation) {
  const struct {
    const char* name;
    int turn;
    bool received;
    double settled;
  } rows[] = {{"RightTurn", 1, true, 10},
              {"LeftTurn", 2, true, 350},
              {"WingsLevel", 0, true, 0},
              {"NoStationParked", 1, false, 0}};
  for (const auto& r : rows) {
    ShownNeedles shown;
    NeedleInputs in = Steady(ExerciseSecondsPerTick);
    in.adfReceived = r.received;
    in.turnDirection = r.turn;
    for (int i = 0; i < 60; ++i) StepShownNeedles(shown, in);
    EXPECT_NEAR(std::remainder(shown.adfNeedle - r.settled, 360.0), 0, 1e-6) << r.name;
  }
}

TEST(ShownNeedles, TheNightWandersOnlyTheAdfAndOnlyFarFromItsStation) {
  const struct {
    const char* name;
    bool night;
    double stationNm;
    bool wanders;
  } rows[] = {
      {"NightFar", true, 45, true}, {"NightNear", true, 25, false}, {"DayFar", false, 45, false}};
  for (const auto& r : rows) {
    ShownNeedles shown;
    NeedleInputs in = Steady(FreeFlightTickSeconds);
    in.night = r.night;
    in.adfStationNm = r.stationNm;
    double most = 0;
    for (int i = 0; i < 2000; ++i) {
      StepShownNeedles(shown, in);
      most = std::max(most, std::abs(std::remainder(shown.adfNeedle, 360.0)));
      ASSERT_EQ(shown.vorNeedle, 0) << r.name;
    }
    EXPECT_LE(most, NightWanderDegrees) << r.name;
    EXPECT_EQ(most > 1, r.wanders) << r.name;
  }
}

TEST(ShownNeedles, InTheConeTheBarSwingsFromStopToStop) {
  const struct {
    const char* name;
    double groundNm;
    int altitudeFt;
    bool received, inCone;
  } rows[] = {{"OverheadAt3000ft", 0.2, 3000, true, true},
              {"OutsideAt3000ft", 0.7, 3000, true, false},
              {"WithinTwoMilesAt10000ft", 1.8, 10000, true, true},
              {"NoStationNoCone", 0.2, 3000, false, false}};
  for (const auto& r : rows) {
    ShownNeedles shown;
    NeedleInputs in = Steady(ExerciseSecondsPerTick);
    in.vorReceived = r.received;
    in.vorGroundNm = r.groundNm;
    in.altitudeFt = r.altitudeFt;
    in.vorDeviation = 3;
    double least = 99, most = -99;
    for (int i = 0; i < 60; ++i) {
      StepShownNeedles(shown, in);
      least = std::min(least, shown.vorBar);
      most = std::max(most, shown.vorBar);
    }
    EXPECT_EQ(shown.inCone, r.inCone) << r.name;
    if (r.inCone) {
      // Through the lag it still reaches both stops, and goes no further.
      EXPECT_EQ(most, VorFullScaleDegrees) << r.name;
      EXPECT_EQ(least, -VorFullScaleDegrees) << r.name;
    } else {
      EXPECT_DOUBLE_EQ(least, 3) << r.name;
      EXPECT_DOUBLE_EQ(most, 3) << r.name;
    }
  }
}

TEST(ShownNeedles, SayWhenWhatTheDialsDrawMoves) {
  ShownNeedles shown;
  NeedleInputs in = Steady(FreeFlightTickSeconds);
  StepShownNeedles(shown, in);
  EXPECT_TRUE(shown.moved);  // the first drawing
  StepShownNeedles(shown, in);
  EXPECT_FALSE(shown.moved);  // settled: the dials need not be drawn again
  in.vorDeviation = 5;
  StepShownNeedles(shown, in);
  EXPECT_TRUE(shown.moved);  // 0.7 degrees: the bar's whole degree changes
  in.vorDeviation = shown.vorBar;
  in.vorGroundNm = 0.1;
  StepShownNeedles(shown, in);
  EXPECT_TRUE(shown.moved);  // into the cone
}

TEST(Altitude, StepsByFiveHundredFeetWithinTheField) {
  const struct {
    int from, step, to;
  } rows[] = {{3000, 500, 3500},   {3000, -500, 2500}, {1000, -500, 1000},
              {10000, 500, 10000}, {9800, 500, 10000}, {1200, -500, 1000}};
  for (const auto& r : rows) EXPECT_EQ(StepAltitudeFt(r.from, r.step), r.to) << r.from;
  EXPECT_EQ(VorConeRadiusNm(false, 3000), 0);
  EXPECT_NEAR(VorConeRadiusNm(true, 3000), ConeRadiusNm(3000), 1e-12);
}

TEST(DmeSlantRange, TheWindowReadsTheHeightOverTheStation) {
  // 400 pixels on a 640 layout are 48 NM; the aircraft a beacon's width off.
  const int layout = 640;
  const QString clm = QStringLiteral("112.90");
  const double px = 1 / static_cast<double>(NauticalMilesPerPixel(layout));
  const struct {
    const char* name;
    double groundNm;
    int altitudeFt;
    const char* tenths;
    const char* whole;
  } rows[] = {{"OverheadAt3000ft", 0, 3000, "0,5", "1"},
              {"OverheadAt10000ft", 0, 10000, "1,6", "2"},
              {"TenMilesAt3000ft", 10, 3000, "10,0", "10"},
              {"TenMilesAt10000ft", 10, 10000, "10,1", "10"},
              {"OverheadOnTheGround", 0, 0, "0,0", "1"}};
  for (const auto& r : rows) {
    const double h = HeightNm(r.altitudeFt);
    EXPECT_EQ(FormatDmeTenths(100 + r.groundNm * px, 200, 100, 200, clm, 1, layout, h), r.tenths)
        << r.name;
    EXPECT_EQ(
        FormatDmeDistance(RoundHalfEven(100 + r.groundNm * px), 200, 100, 200, clm, 1, layout, h),
        r.whole)
        << r.name;
  }
  EXPECT_NEAR(SlantRangeNm(0, 3000), HeightNm(3000), 1e-12);
}

}  // namespace
