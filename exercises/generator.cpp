#include "exercises/generator.h"

#include <algorithm>
#include <cmath>
#include <random>

#include "exercises/arcexercise.h"
#include "exercises/chart.h"
#include "exercises/holdpattern.h"
#include "exercises/intercept.h"
#include "exercises/orientation.h"
#include "exercises/watches.h"
#include "sim/arith.h"
#include "sim/exerciseclock.h"

namespace {

// The outbound legs are planned this far from the station, far enough to be
// established on the radial.
constexpr double OutboundNm = 6;
// Overhead: the station is reached within this distance.
constexpr double OverheadNm = 0.3;
// No planned flight runs longer than this many ticks (30 NM at full
// throttle, twice the longest plan).
constexpr int MaxTicks = 2700;
// Draws before a station near the edge gives up and keeps the last one.
constexpr int MaxAttempts = 500;

QPointF At(double radial, double nm) {
  return {nm * std::sin(radial * RadiansPerDegree), nm * std::cos(radial * RadiansPerDegree)};
}

// The pilot the plan flies: the intercept heading by the rule, chosen from
// the angle off at the start and held, as taught, until the course is
// caught; a wide intercept goes from 90 to 45 once within 60 degrees. Once
// within 2 degrees it tracks, three times the angle off. Inbound, a 30-degree
// intercept from more than 30 degrees off would meet the course behind the
// station: there the plan doubles the angle off, as the ADF method does,
// which the criteria accept as well.
struct RulePilot {
  double course;
  ToFrom sense;
  bool closing = false;
  bool caught = false;
  double held = -1;
  double Wanted(QPointF p) {
    const double off = AngleOffCourse(course, sense, RadialFrom(p));
    if (caught || std::abs(off) <= 2) {
      caught = true;
      return InterceptHeading(course, sense, off, InterceptAngle(std::min(std::abs(off), 10.0)));
    }
    const bool wasClosing = closing;
    if (std::abs(off) <= 60) closing = true;
    if (held < 0 || closing != wasClosing) {
      double angle = closing ? InterceptAngleClosing(off) : InterceptAngle(off);
      if (sense == ToFrom::To) angle = std::max(angle, DoubledAngleOff(off));
      held = InterceptHeading(course, sense, off, angle);
    }
    return held;
  }
};

// How far inside the chart a point lies: the part the screen shows where
// the station leaves room for it, the whole map otherwise.
double Inside(QPointF onChartNm, bool shownOnly) {
  return shownOnly ? InsideVisibleChartNm(onChartNm) : InsideChartNm(onChartNm);
}

// The plan gives up as soon as it comes closer to an edge than the margin.
class PlannedFlight {
 public:
  PlannedFlight(QPointF station, QPointF start, double heading, bool shownOnly)
      : station_(station), p_(start), heading_(heading), shownOnly_(shownOnly) {
    path_.push_back(p_);
  }
  template <typename Want, typename Done>
  void Fly(Want want, Done done) {
    while (!failed_ && !done(p_)) {
      const double turn = SignedAngle(want(p_) - heading_);
      heading_ = Normalize360(heading_ + std::clamp(turn, -1.0, 1.0));
      p_ += At(heading_, NmPerTick(TrueAirspeedKt(8)));
      path_.push_back(p_);
      failed_ = static_cast<int>(path_.size()) >= MaxTicks ||
                Inside(station_ + p_, shownOnly_) < PathMarginNm + PixelRoundingNm;
    }
  }
  // Points flown by another pilot, from the last one, under the same watch.
  void Append(const std::vector<QPointF>& points) {
    for (std::size_t i = 1; i < points.size() && !failed_; ++i) {
      p_ = points[i];
      path_.push_back(p_);
      failed_ = Inside(station_ + p_, shownOnly_) < PathMarginNm + PixelRoundingNm;
    }
  }
  QPointF Position() const { return p_; }
  double Heading() const { return heading_; }
  bool Finished() const { return !failed_; }
  std::vector<QPointF>& Path() { return path_; }

 private:
  QPointF station_;
  QPointF p_;
  double heading_;
  bool shownOnly_;
  bool failed_ = false;
  std::vector<QPointF> path_;
};

void Plan(Exercise& e, bool shownOnly) {
  const QPointF station = BeaconOnChartNm(BeaconTable[static_cast<size_t>(e.station)]);
  PlannedFlight flight(station, e.start, e.startHeading, shownOnly);
  if (Inside(station + e.start, shownOnly) < PathMarginNm + PixelRoundingNm) return;
  const auto overhead = [](QPointF p) { return DistanceNm(p) <= OverheadNm; };
  switch (e.task) {
    case Task::Homing:
      flight.Fly([](QPointF p) { return QdmTo(p); }, overhead);
      break;
    case Task::HoldQdm:
    case Task::InterceptInbound: {
      RulePilot pilot{e.course, ToFrom::To};
      flight.Fly([&](QPointF p) { return pilot.Wanted(p); }, overhead);
      break;
    }
    case Task::OverheadOutbound:
    case Task::RadialToRadial: {
      if (e.task == Task::RadialToRadial) {
        RulePilot inbound{Normalize360(e.firstRadial + 180), ToFrom::To};
        flight.Fly([&](QPointF p) { return inbound.Wanted(p); }, overhead);
      } else {
        flight.Fly([](QPointF p) { return QdmTo(p); }, overhead);
      }
      // Through the cone the faultless pilot holds the course's heading.
      const double course = e.course;
      flight.Fly([=](QPointF) { return course; },
                 [](QPointF p) { return DistanceNm(p) > ConeRadiusNm; });
      RulePilot outbound{e.course, ToFrom::From, true};
      flight.Fly([&](QPointF p) { return outbound.Wanted(p); },
                 [](QPointF p) { return DistanceNm(p) >= OutboundNm; });
      break;
    }
    case Task::DmeArc:  // planned by GenerateArcExercise
      return;
    case Task::Hold: {
      // Straight to the fix, then the entry its sector gives and the two
      // patterns, as the hold's own geometry flies them.
      flight.Fly([](QPointF p) { return QdmTo(p); }, overhead);
      if (!flight.Finished()) break;
      const Hold hold{e.course, e.turns};
      const HoldEntry entry = HoldEntryFor(e.course, flight.Heading(), e.turns);
      flight.Append(IdealHoldFlight(hold, flight.Position(), flight.Heading(), entry, 2).path);
      break;
    }
  }
  if (flight.Finished()) e.path = std::move(flight.Path());
}

// How far from the station an inbound course must be caught: a TTI leaves
// room to be established before the passage, a held QDM two minutes at full
// throttle (4 NM) and some.
double CatchBeforeNm(Task task) {
  if (task == Task::InterceptInbound) return 3;
  if (task == Task::HoldQdm) return 5;
  return 0;
}

// Whether the plan fits the chart and, inbound, catches the course in time.
bool Fits(const Exercise& e) {
  if (e.path.empty()) return false;
  const double before = CatchBeforeNm(e.task);
  if (before == 0) return true;
  for (const QPointF& p : e.path)
    if (std::abs(AngleOffCourse(e.course, ToFrom::To, RadialFrom(p))) <= 2)
      return DistanceNm(p) >= before;
  return false;
}

QString Instruction(const Exercise& e, bool radialWording) {
  const Beacon& b = BeaconTable[static_cast<size_t>(e.station)];
  const QString ident = StationIdent(b);
  const QString radial =
      b.kind == BeaconKind::Vor ? QStringLiteral("radial") : QStringLiteral("QDR");
  switch (e.task) {
    case Task::Homing:
      return QStringLiteral("Ralliez %1.").arg(ident);
    case Task::HoldQdm:
      return QStringLiteral("Tenez le QDM %1 vers %2.").arg(CourseText(e.course), ident);
    case Task::InterceptInbound:
      if (radialWording)
        return QStringLiteral(
                   "Interceptez le radial %1 en rapprochement de %2 et rejoignez la station.")
            .arg(CourseText(e.course + 180), ident);
      return QStringLiteral("Interceptez le QDM %1 de %2 et rejoignez la station.")
          .arg(CourseText(e.course), ident);
    case Task::OverheadOutbound:
      return QStringLiteral("Verticale %1 puis %2 %3 en éloignement.")
          .arg(ident, radial, CourseText(e.course));
    case Task::RadialToRadial:
      return QStringLiteral("Du %1 %2 au %1 %3 de %4, par la verticale.")
          .arg(radial, CourseText(e.firstRadial), CourseText(e.course), ident);
    case Task::DmeArc:  // worded by GenerateArcExercise
      break;
    case Task::Hold:
      return QStringLiteral("Attente sur %1, rapprochement %2, virages à %3, éloignement 1 minute.")
          .arg(ident, CourseText(e.course),
               e.turns == TurnDirection::Right ? QStringLiteral("droite")
                                               : QStringLiteral("gauche"));
  }
  return {};
}

// One attempt at the station and the task's variant drawn first: every
// other value drawn in a fixed order from the generator.
Exercise Attempt(const ExerciseRequest& r, int station, int variant, bool shownOnly,
                 std::mt19937& g) {
  Exercise e{};
  e.number = r.number;
  e.pattern = r.pattern;
  e.form = r.form;
  e.station = station;
  e.course = 5.0 * DrawInRange(g, 1, 72);
  const double distance =
      DrawInRange(g, 10 * static_cast<int>(StartMinNm), 10 * static_cast<int>(StartMaxNm)) / 10.0;
  const double off = DrawInRange(g, 20, 89);
  const double side = DrawInRange(g, 0, 1) ? 1 : -1;
  const double headingOff = DrawInRange(g, 20, 89) * (DrawInRange(g, 0, 1) ? 1 : -1);
  double radial = 0;
  switch (r.pattern) {
    case Pattern::Bases:
    case Pattern::Tti:
      e.task = r.pattern == Pattern::Tti ? Task::InterceptInbound
               : variant                 ? Task::HoldQdm
                                         : Task::Homing;
      e.sense = ToFrom::To;
      // Homing has no course of its own: the QDM from the start is judged.
      radial = e.task == Task::Homing ? 5.0 * DrawInRange(g, 1, 72) : e.course + 180 + side * off;
      break;
    case Pattern::Tri:
      e.task = variant ? Task::RadialToRadial : Task::OverheadOutbound;
      e.sense = ToFrom::From;
      // Overhead: coming from across the station, the course 20 to 90 off
      // the one it arrives on; radial to radial: in on one radial 20 to 90
      // degrees from the one out.
      e.firstRadial = Normalize360(e.course + side * 5 * std::round(off / 5));
      if (e.firstRadial == 0) e.firstRadial = 360;
      radial = e.task == Task::RadialToRadial ? e.firstRadial : e.course + 180 + side * off;
      break;
    case Pattern::Hold:
      // From anywhere around the fix, so that every entry comes up.
      e.task = Task::Hold;
      e.sense = ToFrom::To;
      e.turns = DrawInRange(g, 0, 7) == 0 ? TurnDirection::Left : TurnDirection::Right;
      radial = DrawInRange(g, 0, 359);
      break;
    case Pattern::Dri:  // drawn by GenerateArcExercise
      break;
  }
  e.start = At(radial, distance);
  const double qdm = QdmTo(e.start);
  if (e.task == Task::Homing) e.course = qdm;
  e.startHeading = static_cast<int>(
      std::lround(Normalize360(e.task == Task::RadialToRadial ? qdm : qdm + headingOff)));
  if (e.startHeading == 0) e.startHeading = 360;
  e.startObs = static_cast<int>(std::lround(qdm));
  if (e.startObs == 0 || e.startObs == 360) e.startObs = 360;
  Plan(e, shownOnly);
  const bool radialWording =
      BeaconTable[static_cast<size_t>(e.station)].kind == BeaconKind::Vor && DrawInRange(g, 0, 1);
  e.instruction = Instruction(e, radialWording);
  return e;
}

}  // namespace

Exercise GenerateExercise(const ExerciseRequest& request) {
  if (request.pattern == Pattern::Dri) return GenerateArcExercise(request);
  std::mt19937 g(request.number);
  // Drawn once, so that a task that fits the chart less often is asked as
  // often as the other; a station out of the table is taken as any.
  const int stations = static_cast<int>(BeaconTable.size());
  const int station = request.station >= 0 && request.station < stations
                          ? request.station
                          : DrawInRange(g, 0, stations - 1);
  const int variant = DrawInRange(g, 0, 1);
  // First within the part of the chart the screen shows; a station too
  // near its edge for any plan there (PGS lies a mile below the screen's
  // top) is planned on the whole map.
  Exercise e = Attempt(request, station, variant, true, g);
  for (int attempt = 1; attempt < MaxAttempts && !Fits(e); ++attempt)
    e = Attempt(request, station, variant, attempt < MaxAttempts / 2, g);
  return e;
}
