// An exercise flown with realism through the real window: the run watches
// the passage through the cone at the chosen altitude, keeps the realism in
// its outcome, and the debrief says so.

#include <gtest/gtest.h>

#include <QFontMetrics>

#include <cmath>

#include "fixtures.h"
#include "nav/beacons.h"
#include "realism/needles.h"
#include "sim/arith.h"
#include "trainer/debriefpanel.h"
#include "trainer/exerciserun.h"

namespace {

constexpr int Clm = 7;

struct Flown {
  ExerciseOutcome outcome;
  double passageNm = -1;  // from the station, where the run saw the passage
};

// A TTI on CLM started, then the aircraft put 0.3 NM short of the station on
// its inbound course and flown straight on until the run ends it.
Flown OverClm(int realism, int altitudeFt, int night) {
  SimulatorFixture fx;
  ExerciseRun run(fx.s(), fx.f());
  Flown flown;
  int ended = 0;
  run.onEnded = [&](const ExerciseOutcome& o) {
    ++ended;
    flown.outcome = o;
  };
  SimState& s = fx.s();
  s.Realism = realism;
  s.AltitudeFt = altitudeFt;
  s.Night = night;
  ExerciseSettings settings;
  settings.request = {48213, Pattern::Tti, Clm, ExerciseForm::InFlight};
  run.Start(settings);
  const double course = GenerateExercise(settings.request).course;
  const double rad = course * RadiansPerDegree;
  const double perPixel = static_cast<double>(NauticalMilesPerPixel(fx.f().LayoutWidth()));
  const QPointF at =
      StationPixel(fx.f(), Clm) + QPointF(-std::sin(rad), std::cos(rad)) * (0.3 / perPixel);
  s.AircraftX = at.x();
  s.AircraftY = at.y();
  s.Heading = s.HeadingMarker = static_cast<int32_t>(std::lround(course));
  const QPointF miles = MilesFromStation(fx.f(), Clm, at);
  EXPECT_NEAR(std::hypot(miles.x(), miles.y()), 0.3, 1e-6);
  for (int i = 0; i < 1000 && ended == 0; ++i) fx.f().Timer1Timer();
  EXPECT_EQ(ended, 1);
  for (const ExerciseEvent& e : flown.outcome.events)
    if (e.kind == EventKind::Passage) flown.passageNm = std::hypot(e.position.x(), e.position.y());
  run.Finish();
  return flown;
}

TEST(RealismRun, ThePassageComesAfterTheConeOfTheChosenAltitude) {
  const struct {
    const char* name;
    int realism, altitudeFt;
  } rows[] = {{"WithoutRealism", 0, 3000}, {"At3000ft", 1, 3000}, {"At6000ft", 1, 6000}};
  for (const auto& r : rows) {
    const Flown f = OverClm(r.realism, r.altitudeFt, 0);
    EXPECT_EQ(f.outcome.end, EndReason::Passage) << r.name;
    const double cone = VorConeRadiusNm(r.realism == 1, r.altitudeFt);
    // The first sample past the station, or past the cone, a tick's way on.
    EXPECT_GE(f.passageNm, cone) << r.name;
    EXPECT_LT(f.passageNm, cone + 0.05) << r.name;
    EXPECT_EQ(f.outcome.realism, r.realism == 1) << r.name;
  }
}

TEST(RealismRun, TheDebriefSaysTheRealismItWasFlownWith) {
  const struct {
    const char* name;
    int realism, altitudeFt, night;
    const char* line;
  } rows[] = {{"Off", 0, 3000, 1, ""},
              {"Day", 1, 4500, 0, "Réalisme\u00a0: 4\u202f500\u00a0ft"},
              {"Night", 1, 10000, 1, "Réalisme\u00a0: 10\u202f000\u00a0ft, de nuit"}};
  for (const auto& r : rows) {
    const Flown f = OverClm(r.realism, r.altitudeFt, r.night);
    EXPECT_EQ(DebriefRealism(f.outcome), QString::fromUtf8(r.line)) << r.name;
  }
}

// The realism's line lies between the longest title and the score on every
// screen, its text whole.
TEST(RealismRun, TheDebriefsLineFitsBetweenTheTitleAndTheScore) {
  for (const QSize screen : {QSize(800, 600), QSize(1024, 768), QSize(3840, 2160)}) {
    SimulatorFixture fx(screen);
    DebriefPanel p(fx.f());
    p.FormCreate();
    ExerciseOutcome o;
    for (const Pattern pattern : {Pattern::Bases, Pattern::Tti, Pattern::Tri})
      for (int station = 0; station < static_cast<int>(BeaconTable.size()); ++station) {
        o.exercise = GenerateExercise({4294967295u, pattern, station});
        o.realism = o.night = true;
        o.altitudeFt = 10000;
        o.score = {100, true};
        p.ShowOutcome(o);
        const int titleRight =
            p.Title->x() + QFontMetrics(p.Title->font()).horizontalAdvance(p.Title->Caption());
        const int lineRight =
            p.Realism->x() +
            QFontMetrics(p.Realism->font()).horizontalAdvance(p.Realism->Caption());
        EXPECT_LT(titleRight, p.Realism->x()) << screen.width() << " " << station;
        EXPECT_LT(lineRight, p.ScoreLabel->x()) << screen.width() << " " << station;
        p.Close();
      }
  }
}

}  // namespace
