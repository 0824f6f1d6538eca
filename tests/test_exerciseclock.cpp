// The exercise clock and the events watched a tick at a time: a rate-one
// turn, miles on the DME's scale, the chronometer, the DME's tenths, being
// established and station passage.

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "sim/exerciseclock.h"
#include "exercises/watches.h"
#include "nav/bearing.h"
#include "sim/arith.h"

namespace {

TEST(ExerciseClock, TheTicksOneDegreeTurnIsRateOne) {
  EXPECT_DOUBLE_EQ(TurnRateDegreesPerSecond(), 3);
  // A full turn of 360 ticks takes two minutes.
  EXPECT_NEAR(ExerciseSeconds(360), 120, 1e-9);
  EXPECT_EQ(ChronometerText(ExerciseSeconds(360)), "02:00");
}

TEST(ExerciseClock, ThrottleStepsAreFifteenKnots) {
  for (int step = 0; step <= 8; ++step) EXPECT_EQ(TrueAirspeedKt(step), 15 * step) << step;
  EXPECT_EQ(TrueAirspeedKt(8), 120);
}

// 120 kt for a minute is 2 NM, for three minutes 6 NM, read on the DME at
// both layouts; a 30-kt wind drifts the aircraft a mile in two minutes.
TEST(ExerciseClock, MilesFlownReadOnTheDme) {
  double nm = 0;
  for (int tick = 0; tick < 180; ++tick) nm += NmPerTick(120);
  EXPECT_NEAR(nm, 2, 1e-9);
  double drift = 0;
  for (int tick = 0; tick < 360; ++tick) drift += NmPerTick(30);
  EXPECT_NEAR(drift, 1, 1e-9);
  for (int width : {1024, 1920}) {
    double x = 0;
    for (int tick = 0; tick < 540; ++tick) x += PixelsPerTick(TrueAirspeedKt(8), width);
    EXPECT_EQ(FormatDmeDistance(RoundHalfEven(x), 0, 0, 0, "112.90", 1, width), "6") << width;
    EXPECT_EQ(DmeTenthsText(x * static_cast<double>(NauticalMilesPerPixel(width))), "6,0")
        << width;
  }
}

// Exercise time added up a tick at a time, as a running clock keeps it: the
// sum of 90 thirds falls a hair short of 30 s in binary.
double Summed(int ticks) {
  double t = 0;
  for (int tick = 0; tick < ticks; ++tick) t += ExerciseSecondsPerTick;
  return t;
}

TEST(ExerciseClock, Chronometer) {
  struct Row {
    double seconds;
    const char* shown;
  } rows[] = {
      {0, "00:00"},          {59.9, "00:59"},  {ExerciseSeconds(180), "01:00"},
      {125.5, "02:05"},      {3725, "62:05"},  {ExerciseSeconds(2), "00:00"},
      {Summed(90), "00:30"},
  };
  for (const Row& r : rows) EXPECT_EQ(ChronometerText(r.seconds), r.shown) << r.seconds;
}

TEST(ExerciseClock, DmeInTenthsBelowAHundredMiles) {
  struct Row {
    double nm;
    const char* shown;
  } rows[] = {
      {12.44, "12,4"}, {12.46, "12,5"}, {5, "5,0"},     {0.04, "0,0"},
      {99.94, "99,9"}, {99.96, "100"},  {134.4, "134"}, {0.96, "1,0"},
  };
  for (const Row& r : rows) EXPECT_EQ(DmeTenthsText(r.nm), r.shown) << r.nm;
}

// One sample a tick; the deviation of each tick from a rule of the row.
TEST(Established, WithinTwoDegreesForThirtySeconds) {
  struct Row {
    const char* name;
    std::function<double(int)> deviation;
    int establishedTick;  // -1: never within the 200 ticks
  } rows[] = {
      {"steady inside", [](int) { return 1.5; }, 90},
      {"exactly on the band's edge", [](int) { return -2.0; }, 90},
      {"just outside", [](int) { return 2.1; }, -1},
      {"a one-tick excursion starts again", [](int t) { return t == 60 ? 3.0 : 0.0; }, 151},
      {"entering after ten seconds", [](int t) { return t < 30 ? 8.0 : 0.5; }, 120},
      {"swinging across the band", [](int t) { return t % 40 < 35 ? 1.0 : -4.0; }, -1},
  };
  for (const Row& r : rows) {
    EstablishedWatch watch;
    for (int tick = 0; tick < 200; ++tick) watch.Sample(ExerciseSeconds(tick), r.deviation(tick));
    if (r.establishedTick < 0) {
      EXPECT_FALSE(watch.Established()) << r.name;
    } else {
      ASSERT_TRUE(watch.Established()) << r.name;
      EXPECT_NEAR(*watch.EstablishedAt(), ExerciseSeconds(r.establishedTick), 1e-9) << r.name;
    }
  }
}

// Passed at the sample passedAt, or never when it is -1.
void ExpectPassedAt(const PassageWatch& watch, int passedAt, const char* name) {
  if (passedAt < 0) {
    EXPECT_FALSE(watch.Passed()) << name;
  } else {
    ASSERT_TRUE(watch.Passed()) << name;
    EXPECT_EQ(*watch.PassedAt(), passedAt) << name;
  }
}

TEST(StationPassage, OnTheVorTheFirstCompleteToFromReversal) {
  using TF = ToFrom;
  struct Row {
    const char* name;
    std::vector<ToFrom> shown;
    int passedAt;  // the sample, or -1
  } rows[] = {
      {"through the cone", {TF::To, TF::To, TF::Neither, TF::From}, 3},
      {"straight over", {TF::To, TF::From, TF::From}, 1},
      {"the first reversal only", {TF::To, TF::To, TF::From, TF::To, TF::From}, 2},
      {"back to TO from abeam", {TF::To, TF::Neither, TF::To}, -1},
      {"outbound from the start", {TF::From, TF::From}, -1},
      {"outbound, then in, then over", {TF::From, TF::To, TF::From}, 2},
      {"FROM after abeam alone", {TF::Neither, TF::From}, -1},
  };
  for (const Row& r : rows) {
    PassageWatch watch;
    for (std::size_t i = 0; i < r.shown.size(); ++i)
      watch.Sample(static_cast<double>(i), AheadOnVor(r.shown[i]));
    ExpectPassedAt(watch, r.passedAt, r.name);
  }
}

TEST(StationPassage, OnTheNdbTheNeedleFromTheFrontHalfToTheRear) {
  struct Row {
    const char* name;
    std::vector<double> relativeBearings;
    int passedAt;
  } rows[] = {
      {"across 090", {10, 60, 89, 95}, 3},
      {"across 270", {350, 300, 271, 270, 265}, 4},
      {"overhead, swung right round", {5, 175}, 1},
      {"from behind to the front", {100, 80}, -1},
      {"behind, ahead, behind", {120, 100, 80, 100}, 3},
      {"resting on 090", {60, 90, 90, 60}, -1},
      {"past north stays ahead", {20, 350, 10}, -1},
  };
  for (const Row& r : rows) {
    PassageWatch watch;
    for (std::size_t i = 0; i < r.relativeBearings.size(); ++i)
      watch.Sample(static_cast<double>(i), AheadOnAdf(r.relativeBearings[i]));
    ExpectPassedAt(watch, r.passedAt, r.name);
  }
}

}  // namespace
