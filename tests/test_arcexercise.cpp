// The DME arc exercise: drawn on the four VORs with a DME, inside the shown
// chart on every screen; flown by the test's own autopilot at the exercise
// clock (a degree a tick, whole degrees of heading, 120 kt), right it passes
// every criterion and the watch sees its events in order; spoilt on purpose
// (a late turn onto the arc, the arc drifted by 2 NM, the wrong way round, a
// late lead radial) it fails the criterion named for the fault and that one
// only.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <vector>

#include "exercises/arccriteria.h"
#include "exercises/arcexercise.h"
#include "exercises/chart.h"
#include "exercises/flightwatch.h"
#include "exercises/intercept.h"
#include "sim/arith.h"
#include "sim/exerciseclock.h"
#include "toolkit/layout.h"

namespace {

constexpr int Clm = 7, Bry = 8, Cav = 9, Pgs = 10;
constexpr int DmeStations[] = {Clm, Bry, Cav, Pgs};

QPointF Along(double degrees, double nm) {
  const double a = degrees * RadiansPerDegree;
  return {nm * std::sin(a), nm * std::cos(a)};
}

double Dme(QPointF p) {
  return std::hypot(p.x(), p.y());
}

TEST(ArcExercise, OnlyTheVorsWithADme) {
  EXPECT_EQ(DmeArcStations(), (std::vector<int>{Clm, Bry, Cav, Pgs}));
  for (int station = AnyStation; station < static_cast<int>(BeaconTable.size()); ++station) {
    for (uint32_t n = 1; n <= 20; ++n) {
      const Exercise e = GenerateExercise({n, Pattern::Dri, station});
      EXPECT_EQ(e.task, Task::DmeArc);
      EXPECT_TRUE(IsDmeStation(e.station)) << station << " n° " << n;
      if (IsDmeStation(station)) {
        EXPECT_EQ(e.station, station);
      }
    }
  }
}

TEST(ArcExercise, TheInstructionAsTheSchoolWordsIt) {
  // The generator's wording, through a request that draws the school's arc.
  for (uint32_t n = 1; n < 400; ++n) {
    const Exercise g = GenerateExercise({n, Pattern::Dri, Cav});
    if (g.arc.radiusNm == 10 && g.arc.direction == ArcDirection::Clockwise &&
        g.arc.fromRadial == 200 && g.arc.toRadial == 300) {
      EXPECT_EQ(g.instruction,
                QString::fromUtf8("Arc 10\u00a0NM de CAV, sens horaire, du radial 200 au radial "
                                  "300\u00a0; rapprochement sur le QDM 120."));
      return;
    }
  }
  // Otherwise any: the same shape of sentence.
  const Exercise g = GenerateExercise({48213, Pattern::Dri, Cav});
  EXPECT_TRUE(g.instruction.startsWith(QStringLiteral("Arc "))) << g.instruction.toStdString();
  EXPECT_TRUE(g.instruction.contains(QStringLiteral("rapprochement sur le QDM")));
}

// In the pixels of real layouts, apart from the generator's miles: the arc
// itself, a degree at a time, the start and the whole plan lie a mile inside
// the part of the map the screen shows; every radius occurs, and which fit
// depends on the station.
TEST(ArcExercise, EveryArcAndItsEntryLieAMileInsideTheShownChart) {
  std::map<int, std::set<double>> radii;
  for (const int width : {800, 1024, 1920, 3840}) {
    const ScaleRatio r{width, MapImageDesignWidth};
    const int height = r(MapImageDesignTop + MapImageDesignHeight) - r(MapImageDesignTop);
    const int shownTop = -r(MapImageDesignTop);
    const int shownBottom = r(InstrumentPanelDesignTop) - r(MapImageDesignTop);
    const double milePixels = 1 / static_cast<double>(NauticalMilesPerPixel(width));
    for (const int station : DmeStations) {
      const Beacon& b = BeaconTable[static_cast<size_t>(station)];
      const QPointF at(MapFrameToPixelX(b.x, width), MapFrameToPixelY(b.y, height));
      auto inside = [&](QPointF nm) {
        const QPointF px = MapPixelFromStation(at, nm, width);
        return std::min({px.x(), width - px.x(), px.y() - shownTop, shownBottom - px.y()});
      };
      for (uint32_t n = 1; n <= 60; ++n) {
        const Exercise e = GenerateExercise({n * 7919u, Pattern::Dri, station});
        const ArcTask& a = e.arc;
        radii[station].insert(a.radiusNm);
        ASSERT_FALSE(e.path.empty()) << station << " n° " << e.number;
        const double sweep = ArcSweep(a.fromRadial, a.toRadial, a.direction);
        EXPECT_GE(sweep, ArcMinSweep);
        EXPECT_LE(sweep, ArcMaxSweep);
        EXPECT_EQ(e.course,
                  std::fmod(a.toRadial + 180, 360) == 0 ? 360 : std::fmod(a.toRadial + 180, 360));
        double nearest = inside(e.start);
        const double side = a.direction == ArcDirection::Clockwise ? 1 : -1;
        for (double d = 0; d <= sweep; d += 1)
          nearest = std::min(nearest, inside(Along(a.fromRadial + side * d, a.radiusNm)));
        for (const QPointF& p : e.path) nearest = std::min(nearest, inside(p));
        EXPECT_GE(nearest, milePixels) << width << " station " << station << " n° " << e.number;
        // Started on the first radial, outside the arc inbound, inside it
        // outbound, heading along the radial.
        EXPECT_NEAR(RadialFrom(e.start), a.fromRadial == 360 ? 0 : a.fromRadial, 1e-6);
        const bool in = a.joining == RadialSense::Inbound;
        EXPECT_EQ(Dme(e.start) > a.radiusNm, in) << e.number;
        EXPECT_EQ(e.startHeading,
                  static_cast<int>(in ? std::fmod(a.fromRadial + 180, 360) : a.fromRadial) == 0
                      ? 360
                      : static_cast<int>(in ? std::fmod(a.fromRadial + 180, 360) : a.fromRadial));
      }
    }
  }
  for (const int station : DmeStations) {
    EXPECT_GE(radii[station].size(), 2u) << station;
    for (const double r : radii[station]) EXPECT_TRUE(r == 6 || r == 8 || r == 10 || r == 12);
  }
}

// The test's own autopilot, with the faults it can be told to make.
struct Faults {
  double lateJoinNm = 0;       // the turn onto the arc this much after its DME
  double driftNm = 0;          // drifted outwards this far over the arc's middle
  bool wrongWay = false;       // round the arc the other way
  double lateLeadRadials = 0;  // the turn off the arc this many radials late
};

// Flown as the exercise clock moves the aircraft: whole degrees of heading,
// a degree a tick while turning, 120 kt; the pilot's picture of the arc by
// the textbook's geometry, worked out here.
FlightRecord Fly(const Exercise& e, const Faults& f) {
  const ArcTask& a = e.arc;
  const double r = 120 / 188.5;
  const double R = a.radiusNm;
  const bool in = a.joining == RadialSense::Inbound;
  const double askedSign = a.direction == ArcDirection::Clockwise ? 1 : -1;
  const double sign = f.wrongWay ? -askedSign : askedSign;
  const double lead = std::asin(r / (R - r)) * DegreesPerRadian;
  const double leadRadial = a.toRadial - sign * (lead - f.lateLeadRadials);
  const double sweep = Normalize360(sign * (a.toRadial - a.fromRadial));
  const double qdm = a.toRadial + 180;

  FlightRecord record;
  QPointF p = e.start;
  int heading = e.startHeading;
  enum { Radial, Joining, OnArc, Final } phase = Radial;
  EstablishedWatch established;
  bool drifted = false;
  for (int tick = 0; tick < 9000; ++tick) {
    record.push_back({ExerciseSeconds(tick), p, static_cast<double>(heading), e.startObs});
    const double radial = RadialFrom(p);
    const double d = Dme(p);
    double wanted = heading;
    if (phase == Radial && (in ? d <= R + r - f.lateJoinNm : d >= R - r + f.lateJoinNm))
      phase = Joining;
    const double tangent = radial + sign * 90;
    if ((phase == Joining || phase == OnArc) && SignedAngle(radial - leadRadial) * sign >= 0 &&
        std::abs(SignedAngle(radial - a.toRadial)) < 45)
      phase = Final;
    if (phase == Joining) {
      wanted = tangent;
      if (std::abs(SignedAngle(heading - tangent)) <= 3) phase = OnArc;
    }
    if (phase == OnArc) {
      const double progress = Normalize360(sign * (radial - a.fromRadial)) / sweep;
      const bool drifting = f.driftNm > 0 && !drifted && progress > 0.1;
      drifted = drifted || (drifting && d >= R + f.driftNm);
      const double aim = R + (drifting ? f.driftNm + 0.1 : 0);
      wanted = tangent + sign * std::clamp(30 * (d - aim), -30.0, 30.0);
    }
    if (phase == Final) {
      const double off = AngleOffCourse(qdm, ToFrom::To, radial);
      wanted =
          InterceptHeading(qdm, ToFrom::To, off, InterceptAngle(std::min(std::abs(off), 10.0)));
      established.Sample(ExerciseSeconds(tick), off);
      if (established.Established() && *established.EstablishedAt() + 30 < ExerciseSeconds(tick))
        break;
    }
    const double turn = SignedAngle(wanted - heading);
    if (std::abs(turn) >= 1) heading += turn > 0 ? 1 : -1;
    heading = heading <= 0 ? heading + 360 : heading > 360 ? heading - 360 : heading;
    p += Along(heading, NmPerTick(120));
  }
  return record;
}

// A spread of the arcs drawn: every station, both directions, both ways of
// joining, every radius that fits.
std::vector<Exercise> Arcs() {
  std::vector<Exercise> arcs;
  for (const int station : DmeStations)
    for (uint32_t n = 1; n <= 10; ++n)
      arcs.push_back(GenerateExercise({n * 104729u, Pattern::Dri, station}));
  return arcs;
}

std::set<CriterionKind> Failed(const std::vector<Criterion>& criteria) {
  std::set<CriterionKind> failed;
  for (const Criterion& c : criteria)
    if (!c.passed) failed.insert(c.kind);
  return failed;
}

std::string Describe(const Exercise& e) {
  return QStringLiteral("n° %1 (%2)").arg(e.number).arg(e.instruction).toStdString();
}

TEST(ArcFlight, FlownRightItPassesEveryCriterion) {
  for (const Exercise& e : Arcs()) {
    const std::vector<Criterion> criteria = JudgeArc(e, EleveProfile, Fly(e, {}));
    ASSERT_EQ(criteria.size(), 6u);
    EXPECT_EQ(Failed(criteria), std::set<CriterionKind>{}) << Describe(e);
    EXPECT_EQ(ScoreOf(criteria).points, 100) << Describe(e);
  }
}

// The plan the generator draws is a faultless flight too.
TEST(ArcFlight, ThePlannedPathPassesEveryCriterion) {
  for (const Exercise& e : Arcs()) {
    FlightRecord record;
    double heading = e.startHeading;
    for (size_t i = 0; i < e.path.size(); ++i) {
      if (i > 0) heading = RadialFrom(e.path[i] - e.path[i - 1]);
      record.push_back({ExerciseSeconds(static_cast<int64_t>(i)), e.path[i], heading, e.startObs});
    }
    EXPECT_EQ(Failed(JudgeArc(e, EleveProfile, record)), std::set<CriterionKind>{}) << Describe(e);
  }
}

struct FaultCase {
  const char* name;
  Faults faults;
  CriterionKind named;
};

void PrintTo(const FaultCase& c, std::ostream* os) {
  *os << c.name;
}

class SpoiltArcs : public testing::TestWithParam<FaultCase> {};

TEST_P(SpoiltArcs, FailTheCriterionNamedForTheFaultOnly) {
  const FaultCase& c = GetParam();
  for (const Exercise& e : Arcs())
    EXPECT_EQ(Failed(JudgeArc(e, EleveProfile, Fly(e, c.faults))), std::set<CriterionKind>{c.named})
        << Describe(e);
}

INSTANTIATE_TEST_SUITE_P(
    Faults, SpoiltArcs,
    testing::Values(
        FaultCase{"LateTurnOntoTheArc", {.lateJoinNm = 0.5}, CriterionKind::ArcJoinTurn},
        FaultCase{"ArcDriftedBy2Nm", {.driftNm = 2}, CriterionKind::ArcDmeBand},
        FaultCase{"WrongWayRound", {.wrongWay = true}, CriterionKind::ArcFlownDirection},
        FaultCase{"LateLeadRadial", {.lateLeadRadials = 3}, CriterionKind::ArcLeadRadial}),
    [](const testing::TestParamInfo<FaultCase>& info) { return std::string(info.param.name); });

// The measures beside the verdicts: how late the turn was, how far the arc
// drifted, how far round it went.
TEST(ArcFlight, TheMeasuresSayHowFarOff) {
  const Exercise e = GenerateExercise({104729u, Pattern::Dri, Cav});
  auto value = [&](const Faults& f, CriterionKind kind) {
    for (const Criterion& c : JudgeArc(e, EleveProfile, Fly(e, f)))
      if (c.kind == kind) return c.value;
    return 1e9;
  };
  // Late is late, joined inbound or outbound.
  for (const Exercise& arc : Arcs())
    for (const Criterion& c : JudgeArc(arc, EleveProfile, Fly(arc, {.lateJoinNm = 0.5})))
      if (c.kind == CriterionKind::ArcJoinTurn) {
        EXPECT_NEAR(c.value, 0.5, 0.06) << Describe(arc);
      }
  EXPECT_NEAR(value({.driftNm = 2}, CriterionKind::ArcDmeBand), 2, 0.15);
  EXPECT_GT(value({.driftNm = 2}, CriterionKind::ArcDmeRms), value({}, CriterionKind::ArcDmeRms));
  EXPECT_NEAR(value({.lateLeadRadials = 3}, CriterionKind::ArcLeadRadial), 3, 0.6);
  // Round from the turn onto the arc to the turn off it: the sweep asked
  // less the lead and the turn's own few degrees.
  const double sweep = ArcSweep(e.arc.fromRadial, e.arc.toRadial, e.arc.direction);
  const double right = value({}, CriterionKind::ArcFlownDirection);
  EXPECT_LT(right, sweep);
  EXPECT_GT(right, sweep - 12);
  const double wrong = value({.wrongWay = true}, CriterionKind::ArcFlownDirection);
  EXPECT_GT(wrong, sweep - 360);
  EXPECT_LT(wrong, sweep - 360 + 12);
}

// The watch sees the turn onto the arc, the arc, the turn off it, the catch
// and being established, in that order, at the marks the judging reads, and
// ends the task there.
TEST(ArcFlight, TheWatchSeesTheArcsEventsInOrder) {
  using K = EventKind;
  const std::vector<Exercise> arcs = Arcs();
  // Every other arc: the watch judges the whole flight afresh each tick.
  for (size_t i = 0; i < arcs.size(); i += 2) {
    const Exercise& e = arcs[i];
    const FlightRecord record = Fly(e, {});
    FlightWatch watch(e, EleveProfile);
    std::optional<EndReason> end;
    for (const FlightSample& s : record)
      if ((end = watch.Sample(s))) break;
    ASSERT_TRUE(end.has_value()) << Describe(e);
    EXPECT_EQ(*end, EndReason::Completed);
    std::vector<K> kinds;
    for (const ExerciseEvent& ev : watch.Events()) kinds.push_back(ev.kind);
    EXPECT_EQ(kinds, (std::vector<K>{K::ArcTurn, K::OnArc, K::LeadTurn, K::Intercepted,
                                     K::Established, K::End}))
        << Describe(e);
    const ArcMarks m = FindArcMarks(e, record, BandDegrees(EleveProfile, Reading::Vor));
    ASSERT_GE(watch.Events().size(), 3u);
    EXPECT_EQ(watch.Events()[0].seconds, record[m.joinTurn].seconds);
    EXPECT_EQ(watch.Events()[2].seconds, record[m.leadTurn].seconds);
  }
}

// Never joined, the arc fails all but the measure; a record of one sample
// or none judges without a fault.
TEST(ArcFlight, AFlightThatNeverTurnsFailsAndNothingBreaks) {
  const Exercise e = GenerateExercise({7u, Pattern::Dri, Bry});
  FlightRecord straight;
  for (int i = 0; i < 600; ++i)
    straight.push_back({ExerciseSeconds(i), e.start + Along(e.startHeading, i * NmPerTick(120)),
                        static_cast<double>(e.startHeading), e.startObs});
  const std::set<CriterionKind> failed = Failed(JudgeArc(e, EleveProfile, straight));
  EXPECT_EQ(failed, (std::set<CriterionKind>{CriterionKind::ArcJoinTurn, CriterionKind::ArcDmeBand,
                                             CriterionKind::ArcDmeRms, CriterionKind::ArcLeadRadial,
                                             CriterionKind::ArcOvershoot,
                                             CriterionKind::ArcFlownDirection}));
  EXPECT_EQ(JudgeArc(e, EleveProfile, {straight[0]}).size(), 6u);
  EXPECT_TRUE(JudgeFlight(e, EleveProfile, {}).empty());
}

TEST(ArcExercise, TheBriefingsHelpGivesThisArcsFigures) {
  Exercise e{};
  e.station = Cav;
  e.task = Task::DmeArc;
  e.arc = {10, ArcDirection::Clockwise, 200, 300, RadialSense::Inbound};
  e.course = 120;
  // At 120 kt: the turn 0.64 NM before the arc, the lead 3.9 degrees.
  EXPECT_EQ(ArcHelpText(e),
            QString::fromUtf8("Radial 200 en rapprochement\u00a0: virage à 10,6\u00a0NM "
                              "(règle\u00a0: 0,5\u00a0NM avant l'arc), cap 290 sur l'arc.\nSur "
                              "l'arc, 6 radiaux par NM\u00a0; anticipation au radial 296 pour "
                              "le QDM 120."));
  e.arc = {8, ArcDirection::Anticlockwise, 90, 20, RadialSense::Outbound};
  EXPECT_TRUE(ArcHelpText(e).contains(QString::fromUtf8("virage à 7,4\u00a0NM")));
  EXPECT_TRUE(ArcHelpText(e).contains(QStringLiteral("cap 360")));
  EXPECT_TRUE(ArcHelpText(e).contains(QStringLiteral("7,5 radiaux par NM")));
  EXPECT_TRUE(ArcHelpText(e).contains(QStringLiteral("radial 025")));
}

}  // namespace
