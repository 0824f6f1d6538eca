// "Panne en vol" as arithmetic: the failure drawn from the exercise number
// (the same every time, within 20 to 70 % of the plan, only an instrument
// the exercise uses), the debrief's line, and how the student carried on,
// measured on a record whose deviations a reader can add up.

#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "exercises/failure.h"
#include "exercises/outcome.h"
#include "nav/beacons.h"
#include "sim/arith.h"

namespace {

constexpr int Clm = 7;  // a VOR
constexpr int Mv = 2;   // an NDB

struct Drawn {
  const char* name;
  Pattern pattern;
  int station;
  bool hsiCardCanFail;
  std::set<FailedInstrument> allowed;
};

void PrintTo(const Drawn& d, std::ostream* os) {
  *os << d.name;
}

class FailureDraw : public testing::TestWithParam<Drawn> {};

Exercise ExerciseOf(uint32_t number, const Drawn& d) {
  return GenerateExercise({number, d.pattern, d.station});
}

TEST_P(FailureDraw, TheSameNumberGivesTheSameFailureAndMoment) {
  for (uint32_t number : {1u, 48213u, 999999999u}) {
    const PlannedFailure a = DrawFailure(ExerciseOf(number, GetParam()), GetParam().hsiCardCanFail);
    const PlannedFailure b = DrawFailure(ExerciseOf(number, GetParam()), GetParam().hsiCardCanFail);
    EXPECT_EQ(a.instrument, b.instrument) << number;
    EXPECT_EQ(a.tick, b.tick) << number;
  }
}

// The moment between 20 and 70 % of the planned flight's ticks, and an
// instrument the exercise flies on; over many numbers the moments spread
// and, where two instruments may fail, both do.
TEST_P(FailureDraw, FallsWithinTheMiddleOfThePlanOnAnInstrumentTheExerciseUses) {
  std::set<int64_t> moments;
  std::set<FailedInstrument> seen;
  for (uint32_t number = 100; number < 140; ++number) {
    const Exercise e = ExerciseOf(number, GetParam());
    ASSERT_GT(e.path.size(), 10u) << number;
    const double planned = static_cast<double>(e.path.size() - 1);
    const PlannedFailure f = DrawFailure(e, GetParam().hsiCardCanFail);
    EXPECT_GE(f.tick, 0.2 * planned) << number;
    EXPECT_LE(f.tick, 0.7 * planned) << number;
    EXPECT_TRUE(GetParam().allowed.count(f.instrument)) << number;
    moments.insert(f.tick);
    seen.insert(f.instrument);
  }
  EXPECT_GT(moments.size(), 30u);
  EXPECT_EQ(seen, GetParam().allowed);
}

using F = FailedInstrument;
INSTANTIATE_TEST_SUITE_P(
    Exercises, FailureDraw,
    testing::Values(
        Drawn{"TtiOnAVor", Pattern::Tti, Clm, false, {F::NavReceiver}},
        Drawn{"TriOnAnNdb", Pattern::Tri, Mv, false, {F::AdfReceiver}},
        Drawn{"BasesOnAVorWithTheHsi", Pattern::Bases, Clm, true, {F::NavReceiver, F::HsiCard}},
        Drawn{"TtiOnAnNdbWithTheHsi", Pattern::Tti, Mv, true, {F::AdfReceiver, F::HsiCard}}),
    [](const auto& info) { return std::string(info.param.name); });

// The failure's stream is its own: the exercise drawn from the same number
// is the one drawn without it.
TEST(FailureDraw, LeavesTheExerciseAsTheNumberDrawsIt) {
  ExerciseRequest plain{48213, Pattern::Tti, AnyStation};
  ExerciseRequest failing = plain;
  failing.failure = true;
  const Exercise a = GenerateExercise(plain), b = GenerateExercise(failing);
  EXPECT_EQ(a.station, b.station);
  EXPECT_EQ(a.course, b.course);
  EXPECT_EQ(a.start, b.start);
  EXPECT_EQ(a.instruction, b.instruction);
}

TEST(FailureLine, NamesTheInstrumentAndTheTime) {
  EXPECT_EQ(FailureLine(F::NavReceiver, 192.4), "Panne du récepteur VOR à 03:12");
  EXPECT_EQ(FailureLine(F::AdfReceiver, 60), "Panne du récepteur ADF à 01:00");
  EXPECT_EQ(FailureLine(F::HsiCard, 45), "Panne de la rose du HSI à 00:45");
}

// A QDM 360 held 5 NM south of the station, each sample placed on the
// radial 180 plus its deviation: before the failure (at 40 s) 0, 2, -2, 4
// degrees off, after it 5, -5, 10, -10. Élève's VOR band is 7.5 degrees.
class FollowUpRecord : public testing::Test {
 protected:
  void SetUp() override {
    o.exercise = GenerateExercise({48213, Pattern::Tti, Clm});
    o.exercise.task = Task::InterceptInbound;
    o.exercise.course = 360;
    o.exercise.sense = ToFrom::To;
    o.profile = &EleveProfile;
    // Intercepting, 40 degrees off, before the interception at 10 s.
    Add(0, 40, 5);
    o.events.push_back({EventKind::Intercepted, 10, {}});
    double t = 10;
    for (double off : {0.0, 2.0, -2.0, 4.0}) Add(t += 5, off, 5);
    // Inside the cone nothing is judged, however far off.
    Add(t += 5, 60, 0.5);
    for (double off : {5.0, -5.0, 10.0, -10.0}) Add(t += 5, off, 5);
  }
  void Add(double seconds, double off, double nm) {
    const double radial = (180 + off) * RadiansPerDegree;
    o.record.push_back({seconds, {nm * std::sin(radial), nm * std::cos(radial)}, 360, 360});
  }
  ExerciseOutcome o;
};

TEST_F(FollowUpRecord, MeasuresTheTrackBeforeAndAfterTheFailure) {
  // The samples at 15..30 s before, 40..55 s after; the one at 35 s lies in the cone.
  const FailureFollowUp f = MeasureFollowUp(o, 40);
  EXPECT_EQ(f.before.samples, 4);
  EXPECT_NEAR(f.before.rms, std::sqrt((0 + 4 + 4 + 16) / 4.0), 1e-6);
  EXPECT_NEAR(f.before.sharePercent, 100, 1e-9);
  EXPECT_EQ(f.after.samples, 4);
  EXPECT_NEAR(f.after.rms, std::sqrt((25 + 25 + 100 + 100) / 4.0), 1e-6);
  EXPECT_NEAR(f.after.sharePercent, 50, 1e-9);
}

// The sample at the failure's own time is flown after it.
TEST_F(FollowUpRecord, TheFailuresOwnSampleCountsAfterIt) {
  const FailureFollowUp f = MeasureFollowUp(o, 30);
  EXPECT_EQ(f.before.samples, 3);
  EXPECT_EQ(f.after.samples, 5);
}

// A homing has no interception: every sample out of the cone is flown on
// its QDM.
TEST_F(FollowUpRecord, AHomingCountsFromTheStart) {
  o.exercise.task = Task::Homing;
  o.events.clear();
  const FailureFollowUp f = MeasureFollowUp(o, 40);
  EXPECT_EQ(f.before.samples, 5);
  EXPECT_NEAR(f.before.sharePercent, 80, 1e-9);
}

TEST_F(FollowUpRecord, NothingTrackedOnASideCountsNoSamples) {
  const FailureFollowUp f = MeasureFollowUp(o, 5);
  EXPECT_EQ(f.before.samples, 0);
  EXPECT_EQ(f.after.samples, 8);
}

}  // namespace
