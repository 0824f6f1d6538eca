// The frame's watch over a flight: the events it sees and when it ends the
// task, on the flights the generator plans (a faultless pilot at the
// exercise clock) and on flights spoilt on purpose.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "exercises/flightwatch.h"
#include "sim/exerciseclock.h"
#include "trainer/exercisepanel.h"

namespace {

constexpr int Clm = 7;  // a VOR of the chart
constexpr int Mv = 2;   // an NDB

// The planned flight as the frame samples it: a sample a tick, the heading
// the one flown from the point before. The plan stops short of the station
// inbound: the pilot flies on over it, its heading held, for 2 NM more.
FlightRecord Planned(const Exercise& e) {
  FlightRecord record;
  double heading = e.startHeading;
  for (size_t i = 0; i < e.path.size(); ++i) {
    if (i > 0) {
      const QPointF d = e.path[i] - e.path[i - 1];
      heading = Normalize360(std::atan2(d.x(), d.y()) * DegreesPerRadian);
    }
    record.push_back({ExerciseSeconds(static_cast<int64_t>(i)), e.path[i], heading, e.startObs});
  }
  const double step = NmPerTick(TrueAirspeedKt(8));
  const QPointF ahead(std::sin(heading * RadiansPerDegree), std::cos(heading * RadiansPerDegree));
  for (int i = 1; i * step <= 2; ++i) {
    const FlightSample& last = record.back();
    record.push_back({ExerciseSeconds(static_cast<int64_t>(record.size())),
                      last.position + ahead * step, heading, e.startObs});
  }
  return record;
}

using K = EventKind;

struct Watched {
  std::optional<EndReason> end;
  double endSeconds = -1;
  std::vector<ExerciseEvent> events;
};

Watched Watch(const Exercise& e, const FlightRecord& record,
              const ToleranceProfile& profile = EleveProfile) {
  FlightWatch watch(e, profile);
  Watched w;
  for (const FlightSample& s : record) {
    w.end = watch.Sample(s);
    if (w.end) {
      w.endSeconds = s.seconds;
      break;
    }
  }
  w.events = watch.Events();
  return w;
}

std::vector<EventKind> Kinds(const std::vector<ExerciseEvent>& events) {
  std::vector<EventKind> kinds;
  for (const ExerciseEvent& e : events) kinds.push_back(e.kind);
  return kinds;
}

Exercise Generated(uint32_t number, Pattern pattern, int station, Task task) {
  // The first number from `number` on whose exercise is of the task asked.
  for (uint32_t n = number; n < number + 200; ++n) {
    Exercise e = GenerateExercise({n, pattern, station});
    if (e.task == task && !e.path.empty()) return e;
  }
  ADD_FAILURE() << "no exercise of that task";
  return {};
}

struct PlannedCase {
  const char* name;
  Pattern pattern;
  int station;
  Task task;
  EndReason end;
  std::vector<EventKind> events;
};

class PlannedFlights : public testing::TestWithParam<PlannedCase> {};

// The faultless pilot meets every event of its task, in time order, and the
// task ends where it should. The turn onto the intercept heading is dated
// from where that heading began to be held, and a wide band (the NDB's
// 10 degrees) may be entered while the turn still goes on: the turn's place
// among the others is not fixed.
TEST_P(PlannedFlights, MeetTheirEventsInOrderAndEndAsTheTaskSays) {
  const PlannedCase& c = GetParam();
  auto withoutTurn = [](std::vector<EventKind> kinds) {
    std::erase(kinds, EventKind::InterceptTurn);
    return kinds;
  };
  for (uint32_t number : {101u, 4242u, 48213u}) {
    const Exercise e = Generated(number, c.pattern, c.station, c.task);
    const Watched w = Watch(e, Planned(e));
    ASSERT_TRUE(w.end.has_value()) << number;
    EXPECT_EQ(*w.end, c.end) << number;
    const std::vector<EventKind> kinds = Kinds(w.events);
    EXPECT_EQ(withoutTurn(kinds), withoutTurn(c.events)) << number;
    EXPECT_EQ(std::count(kinds.begin(), kinds.end(), EventKind::InterceptTurn),
              std::count(c.events.begin(), c.events.end(), EventKind::InterceptTurn))
        << number;
    for (size_t i = 1; i < w.events.size(); ++i)
      EXPECT_LE(w.events[i - 1].seconds, w.events[i].seconds) << number;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Tasks, PlannedFlights,
    testing::Values(
        PlannedCase{"TtiOnTheVor",
                    Pattern::Tti,
                    Clm,
                    Task::InterceptInbound,
                    EndReason::Passage,
                    {K::InterceptTurn, K::Intercepted, K::Established, K::Passage, K::End}},
        PlannedCase{"TtiOnTheNdb",
                    Pattern::Tti,
                    Mv,
                    Task::InterceptInbound,
                    EndReason::Passage,
                    {K::InterceptTurn, K::Intercepted, K::Established, K::Passage, K::End}},
        PlannedCase{"Homing", Pattern::Bases, Mv, Task::Homing, EndReason::Completed, {K::End}},
        PlannedCase{"OverheadThenOutbound",
                    Pattern::Tri,
                    Clm,
                    Task::OverheadOutbound,
                    EndReason::Completed,
                    {K::Passage, K::InterceptTurn, K::Intercepted, K::Established, K::End}}),
    [](const testing::TestParamInfo<PlannedCase>& info) { return std::string(info.param.name); });

// A held QDM ends two minutes after the course is first caught within 2
// degrees; the plan flies on towards the station, well past that.
TEST(FlightWatch, HeldQdmEndsTwoMinutesAfterTheCatch) {
  const Exercise e = Generated(7, Pattern::Bases, Clm, Task::HoldQdm);
  const FlightRecord record = Planned(e);
  double caught = -1;
  for (const FlightSample& s : record)
    if (caught < 0 && std::hypot(s.position.x(), s.position.y()) > ConeRadiusNm &&
        std::abs(AngleOffCourse(e.course, ToFrom::To, RadialFrom(s.position))) <= 2)
      caught = s.seconds;
  ASSERT_GE(caught, 0);
  const Watched w = Watch(e, record);
  ASSERT_TRUE(w.end.has_value());
  EXPECT_EQ(*w.end, EndReason::Completed);
  EXPECT_NEAR(w.endSeconds, caught + HoldSeconds, ExerciseSecondsPerTick);
}

// A pilot who never turns flies past the course and away: the exercise
// ends at its time limit, with no interception seen.
TEST(FlightWatch, AFlightThatNeverTurnsEndsAtTheTimeLimit) {
  Exercise e = Generated(31, Pattern::Tti, Clm, Task::InterceptInbound);
  // The start heading held, so slowly that the course is never reached.
  const double h = e.startHeading;
  FlightRecord record;
  QPointF p = e.start;
  const double limit = TimeLimitSeconds(e);
  for (int64_t t = 0; ExerciseSeconds(t) <= limit + 1; ++t) {
    record.push_back({ExerciseSeconds(t), p, h, e.startObs});
    p += QPointF(std::sin(h * RadiansPerDegree), std::cos(h * RadiansPerDegree)) * 0.0001;
  }
  const Watched w = Watch(e, record);
  ASSERT_TRUE(w.end.has_value());
  EXPECT_EQ(*w.end, EndReason::TimeLimit);
  EXPECT_NEAR(w.endSeconds, limit, ExerciseSecondsPerTick);
  EXPECT_EQ(Kinds(w.events), (std::vector<EventKind>{K::End}));
}

// The turn is seen only once its heading has been held 10 s, and dated
// from the start of the hold: an interception meanwhile comes after it.
TEST(FlightWatch, TheTurnIsDatedFromWhereItsHeadingWasFirstHeld) {
  Exercise e{};
  e.station = Clm;
  e.task = Task::InterceptInbound;
  e.course = 360;
  e.sense = ToFrom::To;
  e.startHeading = 360;
  auto at = [](double radial) {
    return QPointF(10 * std::sin(radial * RadiansPerDegree),
                   10 * std::cos(radial * RadiansPerDegree));
  };
  FlightRecord record{{0, at(190), 360, 360}};
  for (int64_t t = 1; ExerciseSeconds(t) <= 15; ++t)
    record.push_back({ExerciseSeconds(t), at(ExerciseSeconds(t) < 2 ? 190 : 185), 30, 360});
  const Watched w = Watch(e, record);
  ASSERT_EQ(Kinds(w.events), (std::vector<EventKind>{K::InterceptTurn, K::Intercepted}));
  EXPECT_NEAR(w.events[0].seconds, ExerciseSecondsPerTick, 1e-9);
  EXPECT_NEAR(w.events[1].seconds, 2, ExerciseSecondsPerTick);
}

TEST(FlightWatch, TimeLimitIsTwiceThePlanAndTwoMinutesButNeverUnderFive) {
  Exercise e{};
  e.path.resize(3 * 600);  // a ten-minute plan
  EXPECT_DOUBLE_EQ(TimeLimitSeconds(e), 2 * 600 + 120);
  e.path.resize(3 * 30);
  EXPECT_DOUBLE_EQ(TimeLimitSeconds(e), MinTimeLimitSeconds);
}

TEST(FlightWatch, SamplesAfterTheEndChangeNothing) {
  const Exercise e = Generated(101, Pattern::Tti, Clm, Task::InterceptInbound);
  const FlightRecord record = Planned(e);
  FlightWatch watch(e, EleveProfile);
  size_t ended = 0;
  for (size_t i = 0; i < record.size() && !ended; ++i)
    if (watch.Sample(record[i])) ended = i;
  ASSERT_GT(ended, 0u);
  const size_t events = watch.Events().size();
  for (size_t i = ended; i < record.size(); ++i) EXPECT_TRUE(watch.Sample(record[i]).has_value());
  EXPECT_EQ(watch.Events().size(), events);
}

TEST(PhaseAt, FollowsTheLatestEventUpToThatTime) {
  // Outbound: the passage first, then the intercept of the radial.
  const std::vector<ExerciseEvent> events{{K::Passage, 100, {}},
                                          {K::InterceptTurn, 120, {}},
                                          {K::Intercepted, 150, {}},
                                          {K::Established, 180, {}},
                                          {K::End, 300, {}}};
  EXPECT_EQ(PhaseAt(events, 50), FlightPhase::Approach);
  EXPECT_EQ(PhaseAt(events, 100), FlightPhase::AfterPassage);
  EXPECT_EQ(PhaseAt(events, 130), FlightPhase::Intercepting);
  EXPECT_EQ(PhaseAt(events, 160), FlightPhase::Tracking);
  EXPECT_EQ(PhaseAt(events, 400), FlightPhase::Tracking);
}

struct TypedCase {
  uint32_t before;
  bool replace;
  char16_t key;
  uint32_t after;
};

TEST(ExerciseNumber, TypedDigitsReplaceThenAppendWithinNineDigits) {
  const TypedCase cases[] = {
      {48213, true, '7', 7},               // the first digit replaces the drawn number
      {48213, false, '7', 482137},         // the next ones append
      {48213, false, 8, 4821},             // backspace takes the last one off
      {48213, true, 8, 0},                 // or clears a drawn number
      {48213, false, 'a', 48213},          // other keys leave it
      {999999999, false, '1', 999999999},  // nine digits at most
      {123456789, false, '0', 123456789},
      {12345678, false, '9', 123456789},
  };
  for (const TypedCase& c : cases)
    EXPECT_EQ(TypeIntoNumber(c.before, c.replace, QChar(c.key)), c.after)
        << c.before << " " << static_cast<int>(c.key);
}

}  // namespace
