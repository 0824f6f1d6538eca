// The hold flown by a scripted pilot of the test's own: integer headings
// turned a degree a tick, a third of a second and 120 kt a tick, as the
// exercise clock flies them. Each of the three entries flown right, in
// either hold, passes every criterion; each fault flown on purpose fails
// the criterion named for it and only that one.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>
#include <set>

#include "exercises/holdcriteria.h"
#include "exercises/holdwatch.h"
#include "sim/exerciseclock.h"

namespace {

constexpr int Mv = 2;   // an NDB
constexpr int Clm = 7;  // a VOR

constexpr int LegTicks = 180;  // one minute

QPointF Unit(double degrees) {
  const double a = degrees * std::numbers::pi / 180;
  return {std::sin(a), std::cos(a)};
}

double Dot(QPointF a, QPointF b) {
  return a.x() * b.x() + a.y() * b.y();
}

// What the pilot does wrong, if anything.
struct Faults {
  std::optional<HoldEntry> flies;  // another entry than the sector's
  int lateTicks = 0;               // straight on past the fix before the first turn
  bool longWayRound = false;       // the first turn the wrong way
  int firstOutboundTicks = LegTicks;
  std::optional<HoldEntry> announces;  // another entry than the sector's
  bool announcesAfterFix = false;
};

Faults Flies(HoldEntry entry) {
  Faults f;
  f.flies = entry;
  return f;
}
Faults Announces(HoldEntry entry) {
  Faults f;
  f.announces = entry;
  return f;
}
Faults AnnouncesAfterFix() {
  Faults f;
  f.announcesAfterFix = true;
  return f;
}
Faults TurnsLate(int ticks) {
  Faults f;
  f.lateTicks = ticks;
  return f;
}
Faults FirstOutbound(int ticks) {
  Faults f;
  f.firstOutboundTicks = ticks;
  return f;
}
Faults LongWayRound() {
  Faults f;
  f.longWayRound = true;
  return f;
}

// The pilot: flies towards the fix (the station, at the origin) along the
// heading it arrives on, then the entry and two patterns.
class Pilot {
 public:
  Pilot(double inbound, TurnDirection turns, int heading)
      : inbound_(inbound), way_(turns == TurnDirection::Right ? 1 : -1), heading_(heading) {
    position_ = -4.0 * Unit(heading);
    Record();
  }

  FlightRecord Fly(HoldEntry entry, const Faults& faults) {
    // In to the fix on the heading, then on past it if the turn is late.
    while (Dot(position_, Unit(heading_)) < 0 && Flying()) Tick(heading_, 0);
    fixTick_ = static_cast<int>(record_.size()) - 1;
    for (int i = 0; i < faults.lateTicks; ++i) Tick(heading_, 0);
    const int first = faults.longWayRound ? -1 : 1;
    const double outbound = inbound_ + 180;
    int patterns = 0;
    switch (entry) {
      case HoldEntry::Direct:
        Turn(outbound, first * way_);
        Outbound(faults.firstOutboundTicks);
        patterns = 1;
        break;
      case HoldEntry::Parallel:
      case HoldEntry::Offset: {
        const bool parallel = entry == HoldEntry::Parallel;
        const double leg = parallel ? outbound : outbound - way_ * 30;
        Turn(leg, first * ShortWay(leg));
        // Timed from the fix; from the roll-out after a turn the long way.
        const int from = faults.longWayRound ? static_cast<int>(record_.size()) - 1 : fixTick_;
        while (static_cast<int>(record_.size()) - 1 - from < LegTicks && Flying()) Tick(leg, 0);
        ToFix(parallel ? -way_ : way_);
        break;
      }
    }
    for (; patterns < 2; ++patterns) {
      Turn(outbound, way_);
      Outbound(patterns == 0 ? faults.firstOutboundTicks : LegTicks);
    }
    for (int i = 0; i < 3; ++i) Tick(heading_, 0);
    return record_;
  }

  double FixSeconds() const { return ExerciseSeconds(fixTick_); }

 private:
  // Abeam the fix (or at once if already behind it), the minute, the turn
  // back in the hold's direction and the inbound track to the fix.
  void Outbound(int ticks) {
    while (Dot(position_, Unit(inbound_)) > 0 && Flying()) Tick(heading_, 0);
    for (int i = 0; i < ticks; ++i) Tick(heading_, 0);
    ToFix(way_);
  }
  // Across the inbound track towards the holding side, in miles.
  double Across() const { return Dot(position_, Unit(inbound_ + way_ * 90)); }
  // Up to 45 degrees towards the inbound track, 90 a mile off it.
  double Intercept() const { return inbound_ - way_ * std::clamp(90 * Across(), -45.0, 45.0); }
  void ToFix(int way) {
    // The intercept heading moves as the aircraft turns: the turn ends
    // once it has reached or passed it.
    for (double last = 360; Flying();) {
      const double left = std::fmod(way * (std::round(Intercept()) - heading_) + 720, 360);
      if (std::abs(Off(std::round(Intercept()))) <= 1 || left > last + 5) break;
      last = left;
      Tick(Intercept(), way);
    }
    while (Dot(position_, Unit(inbound_)) < 0 && Flying()) Tick(Intercept(), 0);
  }
  void Turn(double to, int way) {
    while (std::abs(Off(to)) > 0.5 && Flying()) Tick(to, way);
  }
  // A pilot lost flies no longer than the time limit would let it.
  bool Flying() const { return record_.size() < 3000; }
  int ShortWay(double to) const { return Off(to) >= 0 ? 1 : -1; }
  double Off(double to) const {
    double d = std::fmod(to - heading_ + 540.0, 360.0) - 180;
    return d == -180 ? 180 : d;
  }
  // A tick: a degree towards the wanted heading (the given way round, or
  // the short way), then a tick's flight.
  void Tick(double wanted, int way) {
    double off = Off(std::round(wanted));
    if (way > 0 && off < -0.5) off += 360;
    if (way < 0 && off > 0.5) off -= 360;
    heading_ += static_cast<int>(std::clamp(std::round(off), -1.0, 1.0));
    heading_ = (heading_ + 359) % 360 + 1;
    position_ += NmPerTick(TrueAirspeedKt(8)) * Unit(heading_);
    Record();
  }
  void Record() {
    record_.push_back({ExerciseSeconds(static_cast<int64_t>(record_.size())), position_,
                       static_cast<double>(heading_), 0});
  }

  double inbound_;
  int way_;
  int heading_;
  QPointF position_;
  int fixTick_ = 0;
  FlightRecord record_;
};

Exercise HoldTask(int station, double inbound, TurnDirection turns) {
  Exercise e{};
  e.station = station;
  e.pattern = Pattern::Hold;
  e.task = Task::Hold;
  e.course = inbound;
  e.sense = ToFrom::To;
  e.turns = turns;
  e.path.resize(3000);  // a time limit well beyond the flight
  return e;
}

struct Flight {
  FlightRecord record;
  std::vector<Criterion> criteria;
  HoldFlown flown;
  std::vector<ExerciseEvent> events;
};

// The events as the watch saw them, to tell what went wrong.
std::string Events(const Flight& f, const Hold& hold) {
  std::string text;
  for (const ExerciseEvent& e : f.events) {
    const QPointF uv = ToHoldFrame(hold, e.position);
    text += std::to_string(static_cast<int>(e.kind)) + "@" + std::to_string(e.seconds) + "(" +
            std::to_string(uv.x()) + "," + std::to_string(uv.y()) + ") ";
  }
  return text + "entry " + std::to_string(f.flown.entry ? static_cast<int>(*f.flown.entry) : -1);
}

Flight FlyHold(int station, double inbound, TurnDirection turns, int heading,
               const Faults& faults = {}) {
  const Exercise e = HoldTask(station, inbound, turns);
  const HoldEntry sector = HoldEntryFor(inbound, heading, turns);
  Pilot pilot(inbound, turns, heading);
  Flight f;
  f.record = pilot.Fly(faults.flies.value_or(sector), faults);
  const HoldAnnouncement said{faults.announces.value_or(sector),
                              pilot.FixSeconds() + (faults.announcesAfterFix ? 5 : -30)};
  f.criteria = JudgeHold(e, EleveProfile, f.record, said, 0);
  HoldWatch watch(e);
  for (const FlightSample& s : f.record) watch.Sample(s);
  f.flown = watch.Flown();
  f.events = watch.Events();
  return f;
}

std::string Failed(const std::vector<Criterion>& criteria) {
  std::string text;
  for (const Criterion& c : criteria)
    if (!c.passed) text += c.name.toStdString() + " (" + std::to_string(c.value) + ") ";
  return text;
}

struct Arrival {
  const char* name;
  int station;
  double inbound;
  TurnDirection turns;
  int heading;
  HoldEntry entry;
};

const Arrival Arrivals[] = {
    {"direct along the inbound track", Mv, 280, TurnDirection::Right, 280, HoldEntry::Direct},
    {"direct from the holding side", Clm, 280, TurnDirection::Right, 20, HoldEntry::Direct},
    {"direct from the non-holding side", Mv, 90, TurnDirection::Right, 30, HoldEntry::Direct},
    {"parallel", Clm, 280, TurnDirection::Right, 155, HoldEntry::Parallel},
    {"parallel near its far edge", Mv, 280, TurnDirection::Right, 200, HoldEntry::Parallel},
    {"offset", Mv, 280, TurnDirection::Right, 65, HoldEntry::Offset},
    {"offset near the outbound heading", Clm, 280, TurnDirection::Right, 90, HoldEntry::Offset},
    {"direct, left turns", Clm, 45, TurnDirection::Left, 300, HoldEntry::Direct},
    {"parallel, left turns", Mv, 45, TurnDirection::Left, 135, HoldEntry::Parallel},
    {"offset, left turns", Clm, 45, TurnDirection::Left, 270, HoldEntry::Offset},
};

TEST(HoldFlight, EachEntryFlownRightPassesEveryCriterion) {
  for (const Arrival& a : Arrivals) {
    ASSERT_EQ(HoldEntryFor(a.inbound, a.heading, a.turns), a.entry) << a.name;
    const Flight f = FlyHold(a.station, a.inbound, a.turns, a.heading);
    EXPECT_EQ(Failed(f.criteria), "") << a.name << ": " << Events(f, {a.inbound, a.turns});
    EXPECT_EQ(f.flown.entry, a.entry) << a.name;
    EXPECT_EQ(f.flown.patterns, 2) << a.name;
    // The offset entry's track is judged only when it is flown.
    const bool offsetJudged =
        std::any_of(f.criteria.begin(), f.criteria.end(),
                    [](const Criterion& c) { return c.kind == CriterionKind::HoldOffsetTrack; });
    EXPECT_EQ(offsetJudged, a.entry == HoldEntry::Offset) << a.name;
  }
}

// The legs as timed: a minute outbound from abeam the fix, about a minute
// inbound from the roll-out to the fix, in every pattern.
TEST(HoldFlight, TheLegsAreTimedFromAbeamAndFromTheRollOut) {
  for (const Arrival& a : Arrivals) {
    const Flight f = FlyHold(a.station, a.inbound, a.turns, a.heading);
    ASSERT_EQ(f.flown.outbound.size(), 2u) << a.name;
    ASSERT_EQ(f.flown.inbound.size(), 2u) << a.name;
    for (const HoldLeg& leg : f.flown.outbound) EXPECT_NEAR(leg.Seconds(), 60, 1) << a.name;
    // The second pattern is the racetrack itself: the inbound leg is as
    // long as the outbound one, but for the inbound turn's last degrees.
    EXPECT_NEAR(f.flown.inbound[1].Seconds(), 60, 5) << a.name;
    // Abeam: the outbound timing starts level with the fix.
    const Hold hold{a.inbound, a.turns};
    EXPECT_NEAR(ToHoldFrame(hold, f.flown.outbound[1].startAt).x(), 0, 0.05) << a.name;
  }
}

TEST(HoldFlight, EachFaultFailsTheCriterionNamedForItAlone) {
  struct Row {
    const char* name;
    Arrival arrival;
    Faults faults;
    CriterionKind fails;
  } rows[] = {
      {"the parallel entry flown in the offset sector",
       {"", Mv, 280, TurnDirection::Right, 65, HoldEntry::Offset},
       Flies(HoldEntry::Parallel),
       CriterionKind::HoldEntryFlown},
      {"the offset entry flown in the parallel sector",
       {"", Clm, 280, TurnDirection::Right, 110, HoldEntry::Parallel},
       Flies(HoldEntry::Offset),
       CriterionKind::HoldEntryFlown},
      {"the direct entry announced in the parallel sector",
       {"", Mv, 280, TurnDirection::Right, 155, HoldEntry::Parallel},
       Announces(HoldEntry::Direct),
       CriterionKind::HoldAnnounced},
      {"the entry announced after the fix",
       {"", Clm, 280, TurnDirection::Right, 20, HoldEntry::Direct},
       AnnouncesAfterFix(),
       CriterionKind::HoldAnnounced},
      {"the first turn 20 s late",
       {"", Mv, 280, TurnDirection::Right, 300, HoldEntry::Direct},
       TurnsLate(60),
       CriterionKind::HoldTurnStart},
      {"the first outbound leg 80 s",
       {"", Clm, 280, TurnDirection::Right, 280, HoldEntry::Direct},
       FirstOutbound(240),
       CriterionKind::HoldOutboundTime},
      {"the first outbound leg 45 s, left turns",
       {"", Mv, 45, TurnDirection::Left, 300, HoldEntry::Direct},
       FirstOutbound(135),
       CriterionKind::HoldOutboundTime},
      {"the offset entry turned the long way round",
       {"", Mv, 280, TurnDirection::Right, 40, HoldEntry::Offset},
       LongWayRound(),
       CriterionKind::HoldTurnSide},
  };
  for (const Row& r : rows) {
    const Arrival& a = r.arrival;
    ASSERT_EQ(HoldEntryFor(a.inbound, a.heading, a.turns), a.entry) << r.name;
    const Flight f = FlyHold(a.station, a.inbound, a.turns, a.heading, r.faults);
    std::set<CriterionKind> failed;
    for (const Criterion& c : f.criteria)
      if (!c.passed) failed.insert(c.kind);
    EXPECT_EQ(failed, std::set<CriterionKind>{r.fails})
        << r.name << ": " << Failed(f.criteria) << Events(f, {a.inbound, a.turns});
  }
}

// With wind the outbound time is the student's to correct: it is not
// judged, the second inbound leg's time is.
TEST(HoldFlight, WithWindTheOutboundTimeIsNotJudged) {
  const Exercise e = HoldTask(Mv, 280, TurnDirection::Right);
  Pilot pilot(280, TurnDirection::Right, 280);
  const FlightRecord record = pilot.Fly(HoldEntry::Direct, FirstOutbound(240));
  const HoldAnnouncement said{HoldEntry::Direct, 0};
  auto has = [](const std::vector<Criterion>& criteria, CriterionKind kind) {
    return std::any_of(criteria.begin(), criteria.end(),
                       [&](const Criterion& c) { return c.kind == kind; });
  };
  const std::vector<Criterion> windy = JudgeHold(e, EleveProfile, record, said, 20);
  EXPECT_FALSE(has(windy, CriterionKind::HoldOutboundTime));
  EXPECT_TRUE(has(windy, CriterionKind::HoldInboundTime));
  EXPECT_TRUE(has(JudgeHold(e, EleveProfile, record, said, 0), CriterionKind::HoldOutboundTime));
}

// Never announced, never over the fix: nothing of the hold passes.
TEST(HoldFlight, AFlightThatNeverReachesTheFixPassesNothing) {
  const Exercise e = HoldTask(Mv, 280, TurnDirection::Right);
  FlightRecord record;
  for (int i = 0; i < 600; ++i)
    record.push_back({ExerciseSeconds(i), QPointF(3, -5 + NmPerTick(120) * i), 360, 0});
  const std::vector<Criterion> criteria = JudgeHold(e, EleveProfile, record, std::nullopt, 0);
  ASSERT_FALSE(criteria.empty());
  for (const Criterion& c : criteria) EXPECT_FALSE(c.passed) << c.name.toStdString();
}

}  // namespace
