// An exercise flown over a real simulator window: how it starts (placed,
// hidden, tuned), how the student ends it, and that free flight comes back
// as the student had set it whichever way the exercise goes.

#include <gtest/gtest.h>

#include <QApplication>
#include <QtTest/QTest>

#include <cmath>

#include "exercises/intercept.h"
#include "fixtures.h"
#include "nav/beacons.h"
#include "trainer/exerciserun.h"

namespace {

constexpr int Clm = 7;
constexpr int Mv = 2;

struct RunFixture : SimulatorFixture {
  explicit RunFixture(QSize screen = {1024, 768}) : SimulatorFixture(screen), run(s(), f()) {
    run.onEnded = [this](const ExerciseOutcome& o) {
      ++ended;
      outcome = o;
    };
  }
  ExerciseSettings Tti(int station) {
    ExerciseSettings settings;
    settings.request = {48213, Pattern::Tti, station, ExerciseForm::InFlight};
    return settings;
  }
  ExerciseRun run;
  int ended = 0;
  ExerciseOutcome outcome;
};

TEST(ExerciseRun, StartsHiddenAtTheExercisesStartWithTheStationTuned) {
  RunFixture x;
  x.run.Start(x.Tti(Clm));
  const Exercise e = GenerateExercise(x.Tti(Clm).request);
  SimState& s = x.s();
  EXPECT_EQ(s.Conditions, 2);
  EXPECT_EQ(s.ExerciseClock, 1);
  EXPECT_EQ(s.Throttle, 8);
  EXPECT_EQ(s.Heading, e.startHeading);
  EXPECT_EQ(s.Obs, e.startObs);
  EXPECT_EQ(s.Radios.NavActive, "112.90");
  EXPECT_EQ(s.Radios.NavStandby, "112.90");
  // Where the exercise starts, in the window's own miles from the station.
  const QPointF at = MilesFromStation(x.f(), Clm, {s.AircraftX, s.AircraftY});
  EXPECT_NEAR(at.x(), e.start.x(), 1e-9);
  EXPECT_NEAR(at.y(), e.start.y(), 1e-9);
  EXPECT_TRUE(x.f().BitBtn6->isHidden());
  EXPECT_FALSE(x.f().AbandonButton->isHidden());
}

// On an NDB the right-hand instrument of its kind is shown: the ADF for a
// VOR indicator, the RMI ADF for an RMI VOR.
TEST(ExerciseRun, AnNdbExerciseShowsTheAdfOfTheStudentsChoice) {
  for (const auto& [before, during] : {std::pair{1, 2}, std::pair{4, 3}, std::pair{2, 2}}) {
    RunFixture x;
    x.s().NavMode = before;
    x.run.Start(x.Tti(Mv));
    EXPECT_EQ(x.s().NavMode, during) << before;
    EXPECT_EQ(x.s().Radios.AdfActive, "434");
    x.run.Abandon();
    x.run.Finish();
    EXPECT_EQ(x.s().NavMode, before);
  }
}

TEST(ExerciseRun, LeavesTheRadiosAloneWhenTheStudentTunesThem) {
  RunFixture x;
  x.s().Radios.NavActive = "115.92";
  x.s().Obs = 123;
  ExerciseSettings settings = x.Tti(Clm);
  settings.radiosByStudent = true;
  x.run.Start(settings);
  EXPECT_EQ(x.s().Radios.NavActive, "115.92");
  EXPECT_EQ(x.s().Obs, 123);
}

// Escape and the "Abandon" button end the flight and hand on its outcome,
// judged, with the aircraft shown where it stopped.
TEST(ExerciseRun, EscapeAndAbandonEndTheFlightJudged) {
  for (const bool byButton : {false, true}) {
    RunFixture x;
    x.run.Start(x.Tti(Clm));
    if (byButton)
      x.f().AbandonButton->click();
    else
      x.f().FormKeyPress(QChar(27));
    ASSERT_EQ(x.ended, 1) << byButton;
    EXPECT_EQ(x.outcome.end, EndReason::Abandoned);
    EXPECT_FALSE(x.outcome.criteria.empty());
    ASSERT_FALSE(x.outcome.events.empty());
    EXPECT_EQ(x.outcome.events.back().kind, EventKind::End);
    EXPECT_EQ(x.s().Conditions, 1);
    EXPECT_EQ(x.s().Running, 0);
    EXPECT_EQ(x.s().ExerciseClock, 0);
    // The simulator is still open: the next Escape is free flight's again.
    EXPECT_FALSE(x.run.Flying());
    EXPECT_TRUE(x.run.Active());
  }
}

TEST(ExerciseRun, AClickOnTheChartMovesNothingWhileItFlies) {
  RunFixture x;
  x.run.Start(x.Tti(Clm));
  const double ax = x.s().AircraftX, ay = x.s().AircraftY;
  x.f().Image8MouseDown(Qt::LeftButton, 10, 10);
  x.f().Image8MouseUp(Qt::LeftButton, 10, 10);
  EXPECT_EQ(x.s().AircraftX, ax);
  EXPECT_EQ(x.s().AircraftY, ay);
}

struct Before {
  RadioFrequencies radios;
  int32_t navMode, obs, windFrom, windSpeed, trackShown;
};

Before SetUpFreeFlight(SimState& s) {
  s.Radios = {"116.02", "113.60", "320", "349"};
  s.NavMode = 4;
  s.Obs = 77;
  s.WindFrom = 250;
  s.WindSpeed = 20;
  s.TrackShown = 1;
  return {s.Radios, s.NavMode, s.Obs, s.WindFrom, s.WindSpeed, s.TrackShown};
}

void ExpectFreeFlightAsBefore(const SimState& s, const Before& b) {
  EXPECT_EQ(s.Radios.NavActive, b.radios.NavActive);
  EXPECT_EQ(s.Radios.NavStandby, b.radios.NavStandby);
  EXPECT_EQ(s.Radios.AdfActive, b.radios.AdfActive);
  EXPECT_EQ(s.Radios.AdfStandby, b.radios.AdfStandby);
  EXPECT_EQ(s.NavMode, b.navMode);
  EXPECT_EQ(s.Obs, b.obs);
  EXPECT_EQ(s.WindFrom, b.windFrom);
  EXPECT_EQ(s.WindSpeed, b.windSpeed);
  EXPECT_EQ(s.TrackShown, b.trackShown);
  EXPECT_EQ(s.Conditions, 1);
  EXPECT_EQ(s.ExerciseClock, 0);
  EXPECT_EQ(s.Running, 1);
}

TEST(ExerciseRun, FinishGivesFreeFlightBackAsTheStudentHadIt) {
  RunFixture x;
  const Before before = SetUpFreeFlight(x.s());
  x.run.Start(x.Tti(Mv));  // no wind chosen: the exercise flies without
  EXPECT_EQ(x.s().WindSpeed, 0);
  x.run.Abandon();
  x.run.Finish();
  ExpectFreeFlightAsBefore(x.s(), before);
  EXPECT_FALSE(x.run.Active());
  EXPECT_FALSE(x.f().BitBtn6->isHidden());
  EXPECT_TRUE(x.f().AbandonButton->isHidden());
}

// The simulator closing under a flying exercise, or under its debrief,
// takes the exercise with it: nothing is judged and free flight is back.
TEST(ExerciseRun, TheWindowClosingEndsItUnjudgedWithFreeFlightBack) {
  for (const bool flying : {true, false}) {
    RunFixture x;
    x.f().show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(x.f().windowHandle()));
    const Before before = SetUpFreeFlight(x.s());
    x.run.Start(x.Tti(Clm));
    if (!flying) x.run.Abandon();
    const int ended = x.ended;
    x.f().close();
    QApplication::processEvents();
    EXPECT_EQ(x.ended, ended) << flying;
    EXPECT_FALSE(x.run.Active()) << flying;
    ExpectFreeFlightAsBefore(x.s(), before);
  }
}

}  // namespace

namespace {

// A pilot at the controls of the real window: each tick it sets the heading
// marker to the heading it wants, and the window's own tick turns, moves and
// judges, at the exercise clock.
template <typename Want>
void FlyUntilEnded(RunFixture& x, Want want, int maxTicks = 20000) {
  for (int i = 0; i < maxTicks && x.ended == 0; ++i) {
    const QPointF at = MilesFromStation(x.f(), x.run.Settings().request.station,
                                        {x.s().AircraftX, x.s().AircraftY});
    x.s().HeadingMarker = static_cast<int32_t>(std::lround(want(at)));
    x.f().Timer1Timer();
  }
}

}  // namespace

// A TTI flown as taught, through the window's own tick: the exercise ends at
// the station passage, and the flight passes.
TEST(ExerciseRunFlown, ATtiFlownAsTaughtEndsAtThePassageAndPasses) {
  for (const QSize screen : {QSize(1024, 768), QSize(1920, 1080)}) {
    RunFixture x(screen);
    x.run.Start(x.Tti(Clm));
    const Exercise e = GenerateExercise(x.Tti(Clm).request);
    bool caught = false;
    double held = -1;
    FlyUntilEnded(x, [&](QPointF p) {
      const double off = AngleOffCourse(e.course, ToFrom::To, RadialFrom(p));
      if (caught || std::abs(off) <= 2) {
        caught = true;
        return InterceptHeading(e.course, ToFrom::To, off, std::min(3 * std::abs(off), 30.0));
      }
      if (held < 0)
        held = InterceptHeading(e.course, ToFrom::To, off,
                                std::max(InterceptAngle(off), DoubledAngleOff(off)));
      return held;
    });
    ASSERT_EQ(x.ended, 1) << screen.width();
    EXPECT_EQ(x.outcome.end, EndReason::Passage) << screen.width();
    EXPECT_TRUE(x.outcome.score.passed) << screen.width() << ": " << x.outcome.score.points;
  }
}

// Flown straight at the map's edge, the exercise ends there, "sortie de
// carte", before the aircraft would bounce.
TEST(ExerciseRunFlown, TheMapsEdgeEndsItBeforeTheBounce) {
  RunFixture x;
  x.run.Start(x.Tti(Clm));
  int bounces = 0;
  for (int i = 0; i < 20000 && x.ended == 0; ++i) {
    x.s().HeadingMarker = 270;  // west, to the map's left edge
    const int32_t before = x.s().Heading;
    x.f().Timer1Timer();
    // A bounce mirrors the heading; a turn changes it by a degree a tick.
    const int turned = ((x.s().Heading - before) % 360 + 540) % 360 - 180;
    if (x.ended == 0 && std::abs(turned) > 2) ++bounces;
  }
  ASSERT_EQ(x.ended, 1);
  EXPECT_EQ(x.outcome.end, EndReason::OffChart);
  EXPECT_EQ(bounces, 0);
  EXPECT_GT(x.s().AircraftX, 0);
}
