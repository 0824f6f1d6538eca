// The hold's geometry and its exercise: the racetrack of rate-one turns and
// one-minute legs on the holding side, the ideal entry for every heading at
// the fix judged faultless by the hold's own watch and criteria, and the
// exercises drawn for the pattern "Attente".

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "exercises/arc.h"
#include "exercises/holdcriteria.h"
#include "exercises/holdpattern.h"
#include "exercises/holdwatch.h"
#include "sim/exerciseclock.h"

namespace {

// A rate-one turn at 120 kt: 0.64 NM; a minute's leg: 2 NM.
const double Radius = RateOneTurnRadiusNm(120);
constexpr double LegNm = 2;

TEST(HoldPattern, TheRacetrackLiesOnTheHoldingSideAndClosesOverTheFix) {
  struct Row {
    const char* name;
    Hold hold;
    double holdingSide;  // the direction of the holding side, degrees
  } rows[] = {
      {"inbound 360, right turns", {360, TurnDirection::Right}, 90},
      {"inbound 280, right turns", {280, TurnDirection::Right}, 10},
      {"inbound 045, left turns", {45, TurnDirection::Left}, 315},
  };
  for (const Row& r : rows) {
    const std::vector<QPointF> track = Racetrack(r.hold);
    const double a = r.holdingSide * std::numbers::pi / 180;
    const QPointF side(std::sin(a), std::cos(a));
    const double i = r.hold.inbound * std::numbers::pi / 180;
    const QPointF along(std::sin(i), std::cos(i));
    double widest = -1e9, narrowest = 1e9, farthest = 1e9;
    for (const QPointF& p : track) {
      const double across = p.x() * side.x() + p.y() * side.y();
      widest = std::max(widest, across);
      narrowest = std::min(narrowest, across);
      farthest = std::min(farthest, p.x() * along.x() + p.y() * along.y());
    }
    EXPECT_NEAR(widest, 2 * Radius, 0.02) << r.name;
    EXPECT_GT(narrowest, -0.02) << r.name;
    EXPECT_NEAR(farthest, -(LegNm + Radius), 0.03) << r.name;
    EXPECT_LT(std::hypot(track.back().x(), track.back().y()), 0.02) << r.name;
    // Two rate-one half turns and two one-minute legs: four minutes.
    EXPECT_NEAR(static_cast<double>(track.size() - 1) * ExerciseSecondsPerTick, 240, 3) << r.name;
  }
}

// The record of a flight along a path, its headings from the way it goes.
FlightRecord RecordOf(const std::vector<QPointF>& path, double firstHeading) {
  FlightRecord record;
  for (std::size_t i = 0; i < path.size(); ++i) {
    const double heading = i == 0 ? firstHeading : QdmTo(path[i - 1] - path[i]);
    record.push_back({ExerciseSeconds(static_cast<int64_t>(i)), path[i], heading, 0});
  }
  return record;
}

// For every heading at the fix, in either hold, the ideal entry of its
// sector, announced, passes every criterion of the hold.
TEST(HoldPattern, TheIdealEntryOfEveryHeadingPassesEveryCriterion) {
  for (const TurnDirection turns : {TurnDirection::Right, TurnDirection::Left}) {
    for (int heading = 5; heading <= 360; heading += 10) {
      Exercise e{};
      e.station = 2;
      e.task = Task::Hold;
      e.course = 280;
      e.turns = turns;
      e.path.resize(3000);
      const Hold hold{e.course, turns};
      const HoldEntry entry = HoldEntryFor(e.course, heading, turns);
      // In to the fix from 3 NM on the heading, then the ideal.
      std::vector<QPointF> path;
      const double a = heading * std::numbers::pi / 180;
      for (int i = 270; i > 0; --i)
        path.push_back(-NmPerTick(120) * i * QPointF(std::sin(a), std::cos(a)));
      const HoldFlight ideal = IdealHoldFlight(hold, {0, 0}, heading, entry, 2);
      path.insert(path.end(), ideal.path.begin(), ideal.path.end());
      const FlightRecord record = RecordOf(path, heading);
      const std::vector<Criterion> criteria =
          JudgeHold(e, EleveProfile, record, HoldAnnouncement{entry, 0}, 0);
      for (const Criterion& c : criteria)
        EXPECT_TRUE(c.passed) << c.name.toStdString() << " " << c.value << ", heading " << heading
                              << (turns == TurnDirection::Left ? " left" : " right");
      HoldWatch watch(e);
      for (const FlightSample& s : record) watch.Sample(s);
      EXPECT_EQ(watch.Flown().entry, entry) << heading;
      EXPECT_EQ(watch.Flown().patterns, 2) << heading;
    }
  }
}

TEST(HoldPattern, TheSectorLinesLieAlongTheInboundTrackAndAt70DegreesToIt) {
  const Hold hold{360, TurnDirection::Right};
  std::set<long> directions;
  for (const double angle : HoldSectorLineAngles) {
    const double a = angle * std::numbers::pi / 180;
    const QPointF p = FromHoldFrame(hold, QPointF(std::cos(a), std::sin(a)));
    directions.insert(std::lround(Normalize360(QdmTo(-p))) % 180);
  }
  // The inbound track north-south; the line at 70 degrees to it through the
  // fix, 110 / 290 for a right-hand hold on 360.
  EXPECT_EQ(directions, (std::set<long>{0, 110}));
}

// The pattern's exercises: its task and instruction, left turns one time in
// eight, every entry met, and a plan that ends over the fix after the
// entry and two patterns.
TEST(HoldPattern, TheExercisesDrawnForTheHold) {
  int left = 0;
  std::set<HoldEntry> entries;
  constexpr uint32_t Draws = 240;
  for (uint32_t n = 1; n <= Draws; ++n) {
    const Exercise e = GenerateExercise({n * 7919u, Pattern::Hold});
    ASSERT_EQ(e.task, Task::Hold) << n;
    ASSERT_FALSE(e.path.empty()) << n;
    if (e.turns == TurnDirection::Left) ++left;
    EXPECT_TRUE(e.instruction.startsWith(QStringLiteral("Attente sur "))) << n;
    EXPECT_TRUE(e.instruction.endsWith(QStringLiteral(", éloignement 1 minute."))) << n;
    EXPECT_TRUE(e.instruction.contains(e.turns == TurnDirection::Left
                                           ? QStringLiteral("virages à gauche")
                                           : QStringLiteral("virages à droite")))
        << n;
    EXPECT_TRUE(e.instruction.contains(QStringLiteral("rapprochement ") + CourseText(e.course)))
        << n;
    HoldWatch watch(e);
    const FlightRecord record = RecordOf(e.path, e.startHeading);
    std::optional<EndReason> end;
    for (const FlightSample& s : record) end = watch.Sample(s);
    EXPECT_EQ(end, EndReason::Completed) << n;
    if (watch.Flown().entry) entries.insert(*watch.Flown().entry);
  }
  EXPECT_GT(left, static_cast<int>(Draws) / 16);
  EXPECT_LT(left, static_cast<int>(Draws) / 4);
  EXPECT_EQ(entries,
            (std::set<HoldEntry>{HoldEntry::Direct, HoldEntry::Parallel, HoldEntry::Offset}));
  EXPECT_EQ(GenerateExercise({48213, Pattern::Hold, 2}).instruction.toStdString(),
            "Attente sur MV, rapprochement 190, virages à droite, éloignement 1 minute.");
}

}  // namespace
