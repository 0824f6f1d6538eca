// "Panne en vol" over a real simulator window: the panel's toggle, off by
// default; the drawn instrument failing at its tick with the same flag and
// drawing as a station not received, the bearings as exact as in the same
// flight without it; every way out repairing it; the debrief's rows.

#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>
#include <QtTest/QTest>

#include <cmath>
#include <functional>
#include <memory>

#include "debrieffixture.h"
#include "exercises/failure.h"
#include "fixtures.h"
#include "instruments/adfindicator.h"
#include "instruments/warningflag.h"
#include "trainer/debriefpanel.h"
#include "trainer/exercisepanel.h"
#include "trainer/exerciserun.h"

namespace {

constexpr int Clm = 7;  // a VOR
constexpr int Mv = 2;   // an NDB

// The callback set in the body captures this, so a fixture must stay where it was built. The run
// is made from the base fixture's state and window, which are there before it and outlive it.
struct RunFixture : SimulatorFixture {
  explicit RunFixture(QSize screen = {1024, 768}) : SimulatorFixture(screen), run(s(), f()) {
    // The outcome arrives only here, when the run reports its end. Until then the fixture's copy
    // keeps its defaults, so tests read the outcome after Abandon or once ended has counted up.
    run.onEnded = [this](const ExerciseOutcome& o) {
      ++ended;
      outcome = o;
    };
  }
  ExerciseRun run;
  int ended = 0;
  ExerciseOutcome outcome;
};

// The first number from 1 whose failure is this instrument.
ExerciseSettings Failing(Pattern pattern, int station, FailedInstrument wanted, bool hsi) {
  ExerciseSettings settings;
  // The last field asks for a failure. The number is the only part of the request that the search
  // below changes.
  settings.request = {1, pattern, station, ExerciseForm::InFlight, true};
  // The search has no upper limit: a station and instrument that no number can bring together
  // would keep it going for good. The hsi argument has to agree with the LeftMode the test flies,
  // where 2 counts as true, or the draw planned here is not the one expected in flight.
  while (DrawFailure(GenerateExercise(settings.request), hsi).instrument != wanted)
    ++settings.request.number;
  return settings;
}

// One tick flown on the plan's heading of the moment, at the exercise clock.
void FlyOneTick(RunFixture& x, const Exercise& e) {
  // Ticks beyond the plan keep the heading of its last leg: with 100 points the index stops at 98,
  // so that i + 1 is still the last point. The path needs at least two points, as the subtraction
  // is unsigned.
  const size_t i = std::min(static_cast<size_t>(x.s().ExerciseTicks), e.path.size() - 2);
  const QPointF d = e.path[i + 1] - e.path[i];
  // Taking x before y in atan2 measures the angle from the y axis towards the x axis, as a compass
  // does: a step of (1, 0) gives 90 and (0, -1) gives 180. The marker is set before the timer
  // call, so that the tick runs with it.
  x.s().HeadingMarker =
      static_cast<int32_t>(std::lround(Normalize360(std::atan2(d.x(), d.y()) / RadiansPerDegree)));
  x.f().Timer1Timer();
}

// The modes go into the state before the start, and expectFailed runs on the flight once the
// failure has had its ticks to be drawn.
struct Case {
  const char* name;
  int station;
  int navMode, leftMode;
  FailedInstrument instrument;
  std::function<void(RunFixture&)> expectFailed;
};

// GoogleTest finds this by the argument's type and prints the name in its messages; otherwise it
// would dump the bytes of the struct.
void PrintTo(const Case& c, std::ostream* os) {
  *os << c.name;
}

// What the dial shows with the receiver failed: what it shows with the
// same state and no station tuned, pixel for pixel.
void ExpectDrawnAsUntuned(RunFixture& x, ImageControl* dial) {
  // The dial is copied first because the tick below paints over it. The state is left stopped and
  // untuned, so this check comes last among those on the flight's dials.
  SimState& s = x.s();
  const QImage failed = dial->image().copy();
  s.Running = 0;
  // Only the receiver that failed is tuned away; the other keeps its station, so a difference in
  // the picture can come only from the failed one.
  if (s.NavReceiverFailed == 1) s.Radios.NavActive = "115.92";
  if (s.AdfReceiverFailed == 1) s.Radios.AdfActive = "320";
  // Cleared after the two tests above have read them, so that the second picture owes its look to
  // the frequency alone.
  s.NavReceiverFailed = s.AdfReceiverFailed = 0;
  // Asks for a new drawing. If the dial kept its old picture, the comparison would pass without
  // proving anything.
  s.ModeChanged = s.GyroRedraw = 1;
  x.f().Timer1Timer();
  EXPECT_EQ(dial->image(), failed);
}

class FailureInFlight : public testing::TestWithParam<Case> {};

// Two windows fly the same exercise tick by tick, one with the failure and one without. The twin
// shows what position and bearings should be, so the failure may alter what is drawn and nothing
// underneath.
TEST_P(FailureInFlight, ShowsAtItsTickWithTheBearingsAsWithoutIt) {
  const Case& c = GetParam();
  const ExerciseSettings failing = Failing(Pattern::Tti, c.station, c.instrument, c.leftMode == 2);
  ExerciseSettings plain = failing;
  // The number, pattern and station stay equal, which gives both flights the same exercise; only
  // the failure is taken out.
  plain.request.failure = false;
  RunFixture x, twin;
  for (RunFixture* r : {&x, &twin}) {
    r->s().NavMode = c.navMode;
    r->s().LeftMode = c.leftMode;
  }
  x.run.Start(failing);
  twin.run.Start(plain);
  const Exercise& e = GenerateExercise(failing.request);
  // The plan is drawn again here to learn the tick, with the same HSI choice as in the search.
  const PlannedFailure planned = DrawFailure(e, c.leftMode == 2);
  ASSERT_EQ(planned.instrument, c.instrument);
  while (x.s().ExerciseTicks < planned.tick) {
    // Checked before each tick up to the planned one, so a failure that shows too early is caught
    // at the tick where it appears.
    EXPECT_EQ(x.s().DialFlagShown, 0) << x.s().ExerciseTicks;
    EXPECT_EQ(x.s().HsiCardFailed, 0) << x.s().ExerciseTicks;
    FlyOneTick(x, e);
    FlyOneTick(twin, e);
    // Stops the test if the flight ends early, since the loop waits for a tick count that might
    // then never be reached.
    ASSERT_EQ(x.ended, 0);
  }
  // The tick after the failure's draws it; both flights fly on alike.
  for (int i = 0; i < 4; ++i) {
    FlyOneTick(x, e);
    FlyOneTick(twin, e);
    // Exact equality, with no tolerance: both flights go through the same arithmetic, so the
    // smallest difference means that the failure has leaked into the navigation.
    EXPECT_EQ(x.s().AircraftX, twin.s().AircraftX);
    EXPECT_EQ(x.s().AircraftY, twin.s().AircraftY);
    EXPECT_EQ(x.s().VorBearing, twin.s().VorBearing);
    EXPECT_EQ(x.s().AdfBearing, twin.s().AdfBearing);
  }
  ASSERT_EQ(x.ended, 0);
  // The control: the same flight without a failure has no flag at this point, so the flag checked
  // next comes from the failure and not from the place.
  EXPECT_EQ(twin.s().DialFlagShown, 0);
  c.expectFailed(x);
  // Ending the run is what fills in the outcome, so the checks on it come after this. The time is
  // the planned tick in exercise seconds, three ticks to a second: tick 90 would read 30 s.
  x.run.Abandon();
  EXPECT_NEAR(x.outcome.failedAt, ExerciseSeconds(planned.tick), 1e-9);
  EXPECT_EQ(x.outcome.failure.instrument, c.instrument);
  EXPECT_EQ(twin.run.Settings().request.failure, false);
}

using F = FailedInstrument;
// The rows pair a VOR station with the NAV receiver and an NDB with the ADF receiver, each on the
// dials that show it. The card is the odd one: it has no untuned look to compare with, so its row
// checks the state and the standby window instead.
INSTANTIATE_TEST_SUITE_P(Instruments, FailureInFlight,
                         testing::Values(Case{"VorIndicator", Clm, 1, 1, F::NavReceiver,
                                              [](RunFixture& x) {
                                                EXPECT_EQ(x.s().DialFlagShown, NavFlagShown);
                                                EXPECT_TRUE(x.f().VorContents.flag);
                                                EXPECT_EQ(x.f().VorContents.bar, 0);
                                                ExpectDrawnAsUntuned(x, x.f().Image5);
                                              }},
                                         Case{"RmiVorNeedle", Clm, 4, 1, F::NavReceiver,
                                              [](RunFixture& x) {
                                                EXPECT_EQ(x.s().DialFlagShown, NavFlagShown);
                                                ExpectDrawnAsUntuned(x, x.f().Image5);
                                              }},
                                         Case{"HsiBar", Clm, 1, 2, F::NavReceiver,
                                              [](RunFixture& x) {
                                                EXPECT_EQ(x.s().HsiFlagShown, NavFlagShown);
                                                // The VOR dial is in use beside the HSI in this row,
                                                // and one failed receiver has to flag both.
                                                EXPECT_EQ(x.s().DialFlagShown, NavFlagShown);
                                                ExpectDrawnAsUntuned(x, x.f().Image4);
                                              }},
                                         Case{"AdfNeedle", Mv, 2, 1, F::AdfReceiver,
                                              [](RunFixture& x) {
                                                EXPECT_EQ(x.s().DialFlagShown, AdfFlagShown);
                                                EXPECT_EQ(x.f().Dials.AdfContents.needle,
                                                          ParkedNeedleDirection);
                                                ExpectDrawnAsUntuned(x, x.f().Image5);
                                              }},
                                         Case{"HsiCard", Mv, 2, 2, F::HsiCard,
                                              [](RunFixture& x) {
                                                EXPECT_EQ(x.s().HsiCardFailed, 1);
                                                // A heading of zero or more means that one has been
                                                // held for the frozen card.
                                                EXPECT_GE(x.s().HsiFrozenHeading, 0);
                                                EXPECT_FALSE(x.f().StandbyWindow->isHidden());
                                                // A failed card is no failed receiver, so the radio
                                                // dial beside it must stay without a flag.
                                                EXPECT_EQ(x.s().DialFlagShown, 0);
                                              }}),
                         [](const auto& info) { return std::string(info.param.name); });

// Every way out of the flight repairs it: free flight flies on with the
// receivers and the card as the student had them.
struct WayOut {
  const char* name;
  std::function<void(RunFixture&)> leave;
};

void PrintTo(const WayOut& w, std::ostream* os) {
  *os << w.name;
}

class FailureRepaired : public testing::TestWithParam<WayOut> {};

// Runs each way out twice, once with a failed receiver and once with a failed card, as the two are
// kept in separate flags and could be repaired separately.
TEST_P(FailureRepaired, ByEveryWayOut) {
  for (const FailedInstrument instrument : {F::NavReceiver, F::HsiCard}) {
    RunFixture x;
    x.f().show();
    // The ways out click a button and close the window, so it has to be really on screen first.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(x.f().windowHandle()));
    x.s().LeftMode = 2;
    x.s().NavMode = 1;
    const ExerciseSettings settings = Failing(Pattern::Tti, Clm, instrument, true);
    x.run.Start(settings);
    const Exercise e = GenerateExercise(settings.request);
    // The outcome stays at its defaults while the flight lasts, so in practice it is one of the
    // two flags that ends this loop.
    while (x.outcome.failedAt < 0 && x.s().HsiCardFailed == 0 && x.s().NavReceiverFailed == 0)
      FlyOneTick(x, e);
    FlyOneTick(x, e);
    // Makes sure that something did fail and was drawn; otherwise the repair below would be
    // checked on a flight with nothing to repair.
    ASSERT_TRUE(x.s().HsiFlagShown != 0 || x.s().HsiCardFailed == 1);
    GetParam().leave(x);
    EXPECT_FALSE(x.run.Flying());
    EXPECT_EQ(x.s().NavReceiverFailed, 0);
    EXPECT_EQ(x.s().AdfReceiverFailed, 0);
    EXPECT_EQ(x.s().HsiCardFailed, 0);
    // The next ticks draw the dials working again.
    x.run.Finish();
    // A way out may leave the simulator stopped, so it is set running again. Two ticks give the
    // repair time to show, as the failure itself is drawn a tick late.
    x.s().Running = 1;
    x.f().Timer1Timer();
    x.f().Timer1Timer();
    EXPECT_EQ(x.s().DialFlagShown, 0);
    EXPECT_EQ(x.s().HsiFlagShown, 0);
    EXPECT_TRUE(x.f().StandbyWindow->isHidden());
  }
}

INSTANTIATE_TEST_SUITE_P(
    Ways, FailureRepaired,
    testing::Values(WayOut{"Abandon", [](RunFixture& x) { x.f().AbandonButton->click(); }},
                    WayOut{"Escape", [](RunFixture& x) { x.f().FormKeyPress(QChar(27)); }},
                    // Straight on until the map's edge or the time limit ends it.
                    WayOut{"TheFlightsEnd",
                           [](RunFixture& x) {
                             // No steering here, only the timer. The limit of 20000 ticks is about
                             // 111 minutes of exercise time, so a flight that never ends fails the
                             // next check instead of hanging the test.
                             for (int i = 0; i < 20000 && x.ended == 0; ++i) x.f().Timer1Timer();
                             EXPECT_EQ(x.ended, 1);
                           }},
                    WayOut{"TheWindowClosed",
                           [](RunFixture& x) {
                             x.f().close();
                             QApplication::processEvents();
                             // Closing the window drops the run without reporting an outcome,
                             // unlike the flight's own end.
                             EXPECT_EQ(x.ended, 0);
                             EXPECT_FALSE(x.run.Active());
                           }}),
    [](const auto& info) { return std::string(info.param.name); });

// A card the student failed from the panel stays failed after the exercise,
// and is never drawn as the exercise's failure.
TEST(FailureRepaired, LeavesTheStudentsOwnFailedCardFailed) {
  RunFixture x;
  x.s().LeftMode = 2;
  // Set before the start, so that the run finds the card already failed.
  x.s().HsiCardFailed = 1;
  ExerciseSettings settings = Failing(Pattern::Tti, Clm, F::HsiCard, true);
  x.run.Start(settings);
  EXPECT_EQ(x.run.Settings().request.failure, true);
  const Exercise e = GenerateExercise(settings.request);
  for (int i = 0; i < 2000 && x.outcome.failedAt < 0 && x.ended == 0; ++i) FlyOneTick(x, e);
  x.run.Abandon();
  // With a working card this number draws the HSI card; as the student's card has failed already,
  // the run takes the NAV receiver in its place.
  EXPECT_EQ(x.outcome.failure.instrument, F::NavReceiver);
  x.run.Finish();
  EXPECT_EQ(x.s().HsiCardFailed, 1);
}

// Off by default, in the settings and on the panel; the panel's toggle,
// reached by its access letter, hands it on to the flight.
struct PanelFixture : SimulatorFixture {
  PanelFixture() {
    panel = std::make_unique<ExercisePanel>(s(), f());
    panel->FormCreate();
    // A fixed number in place of a drawn one keeps the panel the same from run to run.
    panel->drawNumber = [] { return 48213u; };
    f().show();
    f().activateWindow();
    // Keyboard shortcuts reach only the active window, so the tests wait until it is.
    EXPECT_TRUE(QTest::qWaitForWindowActive(f().windowHandle()));
  }
  ~PanelFixture() { panel.reset(); }
  std::unique_ptr<ExercisePanel> panel;
};

TEST(FailureToggle, IsOffByDefaultAndAltEToggles) {
  EXPECT_FALSE(ExerciseSettings{}.request.failure);
  PanelFixture x;
  ExercisePanel& p = *x.panel;
  std::optional<ExerciseSettings> started;
  p.onStart = [&](const ExerciseSettings& s) { started = s; };
  p.OpenFor(Pattern::Tti);
  EXPECT_FALSE(p.Settings().request.failure);
  EXPECT_TRUE(p.Failure->isEnabled());
  QTest::keyClick(x.f().windowHandle(), Qt::Key_E, Qt::AltModifier);
  // The toggle may follow the key press only after a moment in the event loop, so the setting is
  // read after a pause.
  QTest::qWait(150);
  EXPECT_TRUE(p.Settings().request.failure);
  // Nothing flies in the questions' form.
  p.Questions->click();
  // The choice is disabled but not forgotten: going back to the flight form and starting still
  // hands it on as true.
  EXPECT_FALSE(p.Failure->isEnabled());
  p.InFlight->click();
  p.Start->click();
  ASSERT_TRUE(started.has_value());
  EXPECT_TRUE(started->request.failure);
  // Kept for the next opening, and taken off again the same way.
  p.OpenFor(Pattern::Tti);
  EXPECT_TRUE(p.Settings().request.failure);
  p.Failure->click();
  EXPECT_FALSE(p.Settings().request.failure);
}

TEST(FailureToggle, AFlightWithoutItNeverFails) {
  RunFixture x;
  x.s().LeftMode = 2;
  ExerciseSettings settings;
  // The fields left out keep their defaults, among them the failure, which is off.
  settings.request = {48213, Pattern::Tti, Clm};
  x.run.Start(settings);
  const Exercise e = GenerateExercise(settings.request);
  // One tick for each step between neighbouring points, so a path of 100 points is flown in 99
  // ticks.
  for (size_t i = 0; i + 1 < e.path.size() && x.ended == 0; ++i) {
    FlyOneTick(x, e);
    EXPECT_EQ(x.s().NavReceiverFailed + x.s().AdfReceiverFailed + x.s().HsiCardFailed, 0);
  }
  x.run.Abandon();
  EXPECT_EQ(x.outcome.failure.instrument, F::None);
  // A negative time stands for a failure that never happened.
  EXPECT_LT(x.outcome.failedAt, 0);
}

// The debrief's rows after the criteria: the failure's line with its time
// over "avant" and "après", then the follow-up's two figures.
struct DebriefFixture : SimulatorFixture {
  explicit DebriefFixture(QSize screen = {1024, 768}) : SimulatorFixture(screen) {
    panel = std::make_unique<DebriefPanel>(f());
    panel->FormCreate();
    f().show();
  }
  ~DebriefFixture() { panel.reset(); }
  std::unique_ptr<DebriefPanel> panel;
};

// Takes a complete flown exercise and stamps a failure on it, with tick and time in agreement: 192
// s is tick 576. The flight's samples, criteria and score stay as they were.
ExerciseOutcome FailedAt(double seconds) {
  ExerciseOutcome o = FlownTti(48213);
  o.failure = {F::NavReceiver, std::lround(seconds / ExerciseSecondsPerTick)};
  o.failedAt = seconds;
  return o;
}

// Halfway between the interception and the end, on a whole tick.
double Midway(const ExerciseOutcome& o) {
  // Without an interception this stays 0, and the halfway point is then counted from the start.
  double intercepted = 0;
  for (const ExerciseEvent& e : o.events)
    if (e.kind == EventKind::Intercepted) intercepted = e.seconds;
  const double half = (intercepted + o.events.back().seconds) / 2;
  // Rounded to a tick, as a failure happens on one: 100.1 s is 300.3 ticks, which becomes tick 300
  // and so 100 s.
  return ExerciseSeconds(std::lround(half / ExerciseSecondsPerTick));
}

TEST(FailureDebrief, ListsTheFailureWithItsTimeAfterTheCriteria) {
  DebriefFixture x;
  const ExerciseOutcome o = FailedAt(Midway(FlownTti(48213)));
  const FailureFollowUp f = MeasureFollowUp(o, o.failedAt);
  // Both sides need samples, or the rows would show dashes and the figures below would go
  // unchecked.
  ASSERT_GT(f.before.samples, 0);
  ASSERT_GT(f.after.samples, 0);
  x.panel->ShowOutcome(o);
  const std::size_t n = o.criteria.size();
  // The criteria and the three failure rows have to share the first page, as the rows are indexed
  // straight from n.
  ASSERT_LE(n + 3, DebriefPanel::RowsPerPage);
  const auto& rows = x.panel->Rows;
  EXPECT_EQ(rows[n].name->Caption(), FailureLine(F::NavReceiver, o.failedAt));
  EXPECT_TRUE(rows[n].name->Caption().endsWith(ChronometerText(o.failedAt)));
  EXPECT_EQ(rows[n].value->Caption(), "avant");
  EXPECT_EQ(rows[n].verdict->Caption(), "après");
  // The expected text goes through the criteria's own formatter, so the follow-up figures must be
  // written exactly as a criterion of the same kind.
  EXPECT_EQ(rows[n + 1].value->Caption(),
            CriterionValueText({CriterionKind::TrackRms, {}, f.before.rms, false}));
  EXPECT_EQ(rows[n + 1].verdict->Caption(),
            CriterionValueText({CriterionKind::TrackRms, {}, f.after.rms, false}));
  EXPECT_EQ(rows[n + 2].value->Caption(),
            CriterionValueText({CriterionKind::TrackShare, {}, f.before.sharePercent, false}));
  EXPECT_EQ(rows[n + 2].verdict->Caption(),
            CriterionValueText({CriterionKind::TrackShare, {}, f.after.sharePercent, false}));
  // Informative: the score is the criteria's alone.
  EXPECT_EQ(ScoreOf(o.criteria).points, o.score.points);
  EXPECT_TRUE(rows[n + 3].name->Caption().isEmpty());
}

TEST(FailureDebrief, ShowsNoFailureRowsWhenNoneHappened) {
  DebriefFixture x;
  ExerciseOutcome o = FailedAt(192);
  // The instrument stays set in the outcome; it is the time alone that decides whether the rows
  // appear.
  o.failedAt = -1;  // abandoned before it
  x.panel->ShowOutcome(o);
  EXPECT_TRUE(x.panel->Rows[o.criteria.size()].name->Caption().isEmpty());
}

// Before the interception nothing is tracked: a dash, not a figure.
TEST(FailureDebrief, ADashWhereNothingWasTracked) {
  const std::vector<DebriefRow> rows = FailureRows(FailedAt(0.5));
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[1].value, QStringLiteral("\u2014"));
  EXPECT_EQ(rows[2].value, QStringLiteral("\u2014"));
  // The flight after the failure does have tracked samples, so the dash belongs to the first
  // column only.
  EXPECT_NE(rows[1].verdict, QStringLiteral("\u2014"));
}

class FailureRowsOnScreen : public testing::TestWithParam<QSize> {};

TEST_P(FailureRowsOnScreen, AreWrittenWhole) {
  DebriefFixture x(GetParam());
  // Reads 59:59, so all four digits of the time are in use.
  ExerciseOutcome o = FailedAt(3599);
  o.failure.instrument = F::HsiCard;  // the longest line
  x.panel->ShowOutcome(o);
  for (std::size_t i = o.criteria.size(); i < o.criteria.size() + 3; ++i)
    for (Label* l : {x.panel->Rows[i].name, x.panel->Rows[i].value, x.panel->Rows[i].verdict}) {
      ASSERT_FALSE(l->Caption().isEmpty()) << i;
      // Measured in the label's own font, as the sizes differ from screen to screen; wider text
      // would be cut off at the label's edge.
      EXPECT_LE(QFontMetrics(l->font()).horizontalAdvance(l->Caption()), l->width())
          << l->Caption().toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, FailureRowsOnScreen,
                         testing::Values(QSize(800, 600), QSize(1024, 768), QSize(3840, 2160)),
                         [](const auto& info) {
                           // GoogleTest takes only letters, digits and underscores in these names,
                           // hence 800x600 joined by a letter.
                           return std::to_string(info.param.width()) + "x" +
                                  std::to_string(info.param.height());
                         });

}  // namespace
