// The hold flown over a real simulator window, through the real tick: the
// test's own pilot sets the heading marker after every tick (a quarter turn
// ahead for a turn the long way round), announces the entry with its key
// before the fix, flies it and two patterns; the run ends the exercise
// after them and judges every criterion passed. The entry's keys go back to
// the pilot's once it is announced.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "exercises/holdpattern.h"
#include "fixtures.h"
#include "nav/beacons.h"
#include "sim/arith.h"
#include "trainer/exerciserun.h"

namespace {

constexpr int Mv = 2;
constexpr int Clm = 7;
constexpr int LegTicks = 180;

double Off(double to, double heading) {
  return std::remainder(to - heading, 360.0);
}

// The pilot, a tick at a time, from what the window shows: the position
// from the fix, the heading.
class TickPilot {
 public:
  explicit TickPilot(const Exercise& e)
      : hold_{e.course, e.turns}, way_(e.turns == TurnDirection::Right ? 1 : -1) {}

  // The marker for the next tick; nothing more once two patterns are flown.
  int Marker(QPointF p, int heading) {
    const QPointF uv = ToHoldFrame(hold_, p);
    const double outbound = hold_.inbound + 180;
    ++ticks_;
    switch (stage_) {
      case Stage::Homing:
        if (std::hypot(p.x(), p.y()) > 0.15) return Steer(QdmTo(p), heading, 0);
        entry_ = HoldEntryFor(hold_.inbound, heading, hold_.turns);
        ticks_ = 0;
        stage_ = entry_ == HoldEntry::Direct ? Stage::TurnOut : Stage::EntryLeg;
        leg_ = entry_ == HoldEntry::Parallel ? outbound : outbound - way_ * HoldOffsetDegrees;
        return Marker(p, heading);
      case Stage::EntryLeg:
        if (ticks_ < LegTicks) return Steer(leg_, heading, 0);
        stage_ = Stage::Return;
        returnWay_ = entry_ == HoldEntry::Parallel ? -way_ : way_;
        return Marker(p, heading);
      case Stage::Return:
      case Stage::TurnIn:
        if (std::abs(Off(Intercept(uv), heading)) > 1 && !turned_) {
          return Steer(Intercept(uv), heading, stage_ == Stage::Return ? returnWay_ : way_);
        }
        turned_ = true;
        if (uv.x() < 0) return Steer(Intercept(uv), heading, 0);
        turned_ = false;
        if (stage_ == Stage::TurnIn && ++patterns_ == 2)
          stage_ = Stage::Done;
        else
          stage_ = Stage::TurnOut;
        return Marker(p, heading);
      case Stage::TurnOut:
        if (std::abs(Off(outbound, heading)) > 1 || uv.x() > 0)
          return Steer(outbound, heading, way_);
        ticks_ = 0;
        stage_ = Stage::Outbound;
        return Marker(p, heading);
      case Stage::Outbound:
        if (ticks_ < LegTicks) return Steer(outbound, heading, 0);
        stage_ = Stage::TurnIn;
        return Marker(p, heading);
      case Stage::Done:
        break;
    }
    return heading;
  }
  bool Done() const { return stage_ == Stage::Done; }
  bool PastFix() const { return stage_ != Stage::Homing; }

 private:
  enum class Stage { Homing, EntryLeg, Return, TurnOut, Outbound, TurnIn, Done };
  double Intercept(QPointF uv) const {
    return HeadingOfHoldAngle(hold_, InboundInterceptAngle(uv.y()));
  }
  // The marker a quarter turn ahead the given way, or on the heading wanted
  // once within a quarter turn of it.
  static int Steer(double wanted, int heading, int way) {
    const double off = Off(std::round(wanted), heading);
    if (way != 0 && off * way < 0) return ReduceAngle(heading + way * 90);
    if (std::abs(off) > 90) return ReduceAngle(heading + (off > 0 ? 90 : -90));
    return ReduceAngle(static_cast<int>(std::lround(wanted)));
  }

  Hold hold_;
  int way_;
  Stage stage_ = Stage::Homing;
  std::optional<HoldEntry> entry_;
  double leg_ = 0;
  int returnWay_ = 1;
  int ticks_ = 0;
  int patterns_ = 0;
  bool turned_ = false;
};

struct HoldRunFixture : SimulatorFixture {
  HoldRunFixture() : run(s(), f()) {
    run.onEnded = [this](const ExerciseOutcome& o) { outcome = o; };
  }
  ExerciseRun run;
  std::optional<ExerciseOutcome> outcome;
};

// The first of the numbers whose hold over a station is entered by that
// entry, well inside its sector.
uint32_t NumberFor(int station, HoldEntry entry) {
  for (uint32_t n = 1; n < 2000; ++n) {
    const Exercise e = GenerateExercise({n, Pattern::Hold, station});
    const std::vector<QPointF>& path = e.path;
    for (std::size_t i = 1; i < path.size(); ++i) {
      if (std::hypot(path[i].x(), path[i].y()) > 0.3) continue;
      const double heading = QdmTo(path[i - 1] - path[i]);
      const double angle = HoldEntryAngle(e.course, heading, e.turns);
      bool clear = true;
      for (const double edge : {110.0, 180.0, 290.0}) clear = clear && std::abs(angle - edge) > 15;
      if (clear && HoldEntryFor(e.course, heading, e.turns) == entry) return n;
      break;
    }
  }
  return 0;
}

QChar KeyOf(HoldEntry entry) {
  return entry == HoldEntry::Direct ? 'd' : entry == HoldEntry::Parallel ? 'p' : 't';
}

TEST(HoldRun, EachEntryFlownThroughTheTickPassesEveryCriterion) {
  for (const auto& [station, entry] :
       {std::pair{Mv, HoldEntry::Direct}, std::pair{Clm, HoldEntry::Parallel},
        std::pair{Mv, HoldEntry::Offset}}) {
    const uint32_t number = NumberFor(station, entry);
    ASSERT_NE(number, 0u);
    HoldRunFixture x;
    ExerciseSettings settings;
    settings.request = {number, Pattern::Hold, station, ExerciseForm::InFlight};
    x.run.Start(settings);
    SimState& s = x.s();
    const Exercise e = GenerateExercise(settings.request);
    TickPilot pilot(e);
    bool announced = false;
    for (int tick = 0; tick < 6000 && !x.outcome; ++tick) {
      const QPointF p = MilesFromStation(x.f(), station, {s.AircraftX, s.AircraftY});
      s.HeadingMarker = pilot.Marker(p, s.Heading);
      if (!announced && tick == 30) {
        x.f().FormKeyPress(KeyOf(entry));
        announced = true;
        // Shown on the strip; a second key is the pilot's again.
        EXPECT_TRUE(x.f().ExerciseInstruction->Caption().contains(HoldEntryName(entry)));
        const int marker = s.HeadingMarker;
        x.f().FormKeyPress('p');
        EXPECT_EQ(ReduceAngle(s.HeadingMarker), ReduceAngle(marker + 5));
        s.HeadingMarker = marker;
      }
      x.f().Timer1Timer();
    }
    ASSERT_TRUE(x.outcome) << number;
    EXPECT_EQ(x.outcome->end, EndReason::Completed) << number;
    ASSERT_TRUE(x.outcome->announced);
    EXPECT_EQ(x.outcome->announced->entry, entry);
    for (const Criterion& c : x.outcome->criteria)
      EXPECT_TRUE(c.passed) << number << ": " << c.name.toStdString() << " " << c.value;
    EXPECT_EQ(x.outcome->score.points, 100) << number;
  }
}

// After the fix the keys are the pilot's: P turns the marker, and nothing is
// announced.
TEST(HoldRun, AKeyAfterTheFixAnnouncesNothing) {
  HoldRunFixture x;
  ExerciseSettings settings;
  settings.request = {NumberFor(Mv, HoldEntry::Direct), Pattern::Hold, Mv, ExerciseForm::InFlight};
  x.run.Start(settings);
  SimState& s = x.s();
  TickPilot pilot(GenerateExercise(settings.request));
  for (int tick = 0; tick < 6000 && !pilot.PastFix(); ++tick) {
    s.HeadingMarker =
        pilot.Marker(MilesFromStation(x.f(), Mv, {s.AircraftX, s.AircraftY}), s.Heading);
    x.f().Timer1Timer();
  }
  for (int tick = 0; tick < 10; ++tick) x.f().Timer1Timer();
  const int marker = s.HeadingMarker;
  x.f().FormKeyPress('p');
  EXPECT_EQ(ReduceAngle(s.HeadingMarker), ReduceAngle(marker + 5));
  x.run.Abandon();
  ASSERT_TRUE(x.outcome);
  EXPECT_FALSE(x.outcome->announced);
  EXPECT_FALSE(x.outcome->criteria.front().passed);  // "Entrée annoncée avant le repère"
}

}  // namespace

namespace {

// Against a wind blowing down the inbound track, a pilot who flies the
// outbound minute uncorrected comes back slower: the watch still counts the
// two patterns, the outbound time is not judged, and the second inbound leg
// is measured long.
TEST(HoldRun, InAWindUncorrectedTheInboundLegIsMeasuredLong) {
  HoldRunFixture x;
  ExerciseSettings settings;
  settings.request = {NumberFor(Mv, HoldEntry::Direct), Pattern::Hold, Mv, ExerciseForm::InFlight};
  settings.withWind = true;
  const Exercise e = GenerateExercise(settings.request);
  SimState& s = x.s();
  s.WindFrom = static_cast<int>(std::lround(e.course)) % 360;
  s.WindSpeed = 20;
  x.run.Start(settings);
  TickPilot pilot(e);
  for (int tick = 0; tick < 6000 && !x.outcome; ++tick) {
    s.HeadingMarker =
        pilot.Marker(MilesFromStation(x.f(), Mv, {s.AircraftX, s.AircraftY}), s.Heading);
    x.f().Timer1Timer();
  }
  ASSERT_TRUE(x.outcome);
  EXPECT_EQ(x.outcome->end, EndReason::Completed);
  bool outboundJudged = false;
  for (const Criterion& c : x.outcome->criteria) {
    outboundJudged = outboundJudged || c.kind == CriterionKind::HoldOutboundTime;
    if (c.kind == CriterionKind::HoldInboundTime) {
      EXPECT_GT(c.value, HoldLegSeconds + 15);
      EXPECT_FALSE(c.passed);
    }
  }
  EXPECT_FALSE(outboundJudged);
}

}  // namespace

namespace {

// The hold is flown, and debriefed, on the chart held at x4 over its fix;
// free flight gets the student's own zoom back.
TEST(HoldRun, TheChartIsHeldAtX4OverTheFixUntilTheDebriefCloses) {
  HoldRunFixture x;
  ExerciseSettings settings;
  settings.request = {NumberFor(Mv, HoldEntry::Direct), Pattern::Hold, Mv, ExerciseForm::InFlight};
  x.run.Start(settings);
  x.f().Timer1Timer();
  const QPointF fix = StationPixel(x.f(), Mv);
  const MapView& view = x.f().ShownMapView();
  EXPECT_EQ(view.zoom, HoldViewZoom);
  EXPECT_TRUE(view.MapRect(QRectF(x.f().MapMarks().visibleMap)).contains(fix));
  x.run.Abandon();
  x.f().Timer1Timer();
  EXPECT_EQ(x.f().ShownMapView().zoom, HoldViewZoom);  // the debrief's
  x.run.Finish();
  x.f().Timer1Timer();
  EXPECT_EQ(x.f().ShownMapView().zoom, 1);
}

}  // namespace
