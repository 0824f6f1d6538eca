#include "exercises/arcexercise.h"

#include <algorithm>
#include <cmath>
#include <random>

#include "exercises/chart.h"
#include "exercises/intercept.h"
#include "exercises/orientation.h"
#include "exercises/watches.h"
#include "nav/beacons.h"
#include "sim/exerciseclock.h"

namespace {

// No plan runs longer than this many ticks (the longest arc and its entry
// take about 3,000).
constexpr int MaxTicks = 4500;
constexpr int MaxAttempts = 500;
// On the arc the faultless pilot corrects this many degrees a mile off it,
// at most ArcCorrectionMax; during the turn onto it, none.
constexpr double ArcCorrectionPerNm = 30;
constexpr double ArcCorrectionMax = 30;
constexpr double RolledOutDegrees = 5;

// A radial as the instruction names it: north as 360.
double DialRadial(double degrees) {
  const double d = Normalize360(degrees);
  return d == 0 ? 360 : d;
}

double DirectionSign(ArcDirection d) {
  return d == ArcDirection::Clockwise ? 1 : -1;
}

// The faultless pilot of the plan: along the first radial to the turn's
// DME, round the arc on its tangent (and back onto it when off), from the
// lead radial onto the inbound course and along it.
class ArcPlanPilot {
 public:
  explicit ArcPlanPilot(const ArcTask& arc)
      : a_(arc), f_(ArcFiguresOf(arc, ArcPlanKt())), qdm_(Normalize360(arc.toRadial + 180)) {}

  double Wanted(QPointF p, double heading) {
    const double radial = RadialFrom(p);
    const double dme = DistanceNm(p);
    if (phase_ == Phase::Radial) {
      const bool in = a_.joining == RadialSense::Inbound;
      if (in ? dme <= f_.joinDme : dme >= f_.joinDme)
        phase_ = Phase::Joining;
      else
        return Track(in ? a_.fromRadial + 180 : a_.fromRadial, in ? ToFrom::To : ToFrom::From, p);
    }
    if (phase_ != Phase::Final &&
        SignedAngle(radial - f_.leadRadial) * DirectionSign(a_.direction) >= 0 &&
        std::abs(SignedAngle(radial - a_.toRadial)) < 90)
      phase_ = Phase::Final;
    if (phase_ == Phase::Final) return Track(qdm_, ToFrom::To, p);
    const double tangent = ArcRollOutHeading(radial, a_.direction);
    if (phase_ == Phase::Joining) {
      if (std::abs(SignedAngle(heading - tangent)) > RolledOutDegrees) return tangent;
      phase_ = Phase::Arc;
    }
    // The station lies right of a clockwise arc: turning right closes on it.
    const double correction =
        std::clamp(ArcCorrectionPerNm * (dme - a_.radiusNm), -ArcCorrectionMax, ArcCorrectionMax);
    return tangent + DirectionSign(a_.direction) * correction;
  }

 private:
  enum class Phase { Radial, Joining, Arc, Final };
  static double Track(double course, ToFrom sense, QPointF p) {
    const double off = AngleOffCourse(course, sense, RadialFrom(p));
    return InterceptHeading(course, sense, off, InterceptAngle(std::min(std::abs(off), 10.0)));
  }

  ArcTask a_;
  ArcFigures f_;
  double qdm_;
  Phase phase_ = Phase::Radial;
};

// The plan from the start, until established on the inbound course; empty
// when it comes nearer an edge than the margin or never gets there.
std::vector<QPointF> Plan(const Exercise& e, QPointF station) {
  ArcPlanPilot pilot(e.arc);
  QPointF p = e.start;
  double heading = e.startHeading;
  std::vector<QPointF> path{p};
  EstablishedWatch established;
  bool leaving = false;
  for (int tick = 1; tick < MaxTicks; ++tick) {
    const double turn = SignedAngle(pilot.Wanted(p, heading) - heading);
    heading = Normalize360(heading + std::clamp(turn, -1.0, 1.0));
    p += OnRadial(heading, NmPerTick(ArcPlanKt()));
    path.push_back(p);
    if (InsideVisibleChartNm(station + p) < PathMarginNm + PixelRoundingNm) return {};
    const double off = AngleOffCourse(e.course, ToFrom::To, RadialFrom(p));
    leaving = leaving || std::abs(off) <= EstablishedWatch::BandDegrees;
    if (leaving) established.Sample(tick * ExerciseSecondsPerTick, off);
    if (established.Established()) return path;
  }
  return {};
}

QString Instruction(const Exercise& e) {
  const QString ident = StationIdent(BeaconTable[static_cast<size_t>(e.station)]);
  return QStringLiteral(
             "Arc %1\u00a0NM de %2, %3, du radial %4 au radial %5\u00a0; rapprochement sur le "
             "QDM %6.")
      .arg(e.arc.radiusNm)
      .arg(ident,
           e.arc.direction == ArcDirection::Clockwise ? QStringLiteral("sens horaire")
                                                      : QStringLiteral("sens antihoraire"),
           CourseText(e.arc.fromRadial), CourseText(e.arc.toRadial), CourseText(e.course));
}

// One tenth of a mile in the French way: "10,6".
QString Tenths(double nm) {
  return QString::number(nm, 'f', 1).replace('.', ',');
}

}  // namespace

double ArcPlanKt() {
  return TrueAirspeedKt(8);
}

bool IsDmeStation(int station) {
  if (station < 0 || station >= static_cast<int>(BeaconTable.size())) return false;
  const Beacon& b = BeaconTable[static_cast<size_t>(station)];
  return b.kind == BeaconKind::Vor && b.dme;
}

std::vector<int> DmeArcStations() {
  std::vector<int> stations;
  for (int i = 0; i < static_cast<int>(BeaconTable.size()); ++i)
    if (IsDmeStation(i)) stations.push_back(i);
  return stations;
}

double ArcSweep(double fromRadial, double toRadial, ArcDirection direction) {
  return Normalize360(DirectionSign(direction) * (toRadial - fromRadial));
}

QPointF OnRadial(double radial, double nm) {
  return {nm * std::sin(radial * RadiansPerDegree), nm * std::cos(radial * RadiansPerDegree)};
}

ArcFigures ArcFiguresOf(const ArcTask& a, double speedKt) {
  ArcFigures f{};
  f.turnRadiusNm = RateOneTurnRadiusNm(speedKt);
  f.joinDme = ArcJoinTurnDme(a.radiusNm, f.turnRadiusNm, a.joining);
  f.rollOut = ArcRollOutHeading(a.fromRadial, a.direction);
  f.leadAngle = ArcLeadAngle(a.radiusNm, f.turnRadiusNm, RadialSense::Inbound);
  f.leadRadial = ArcLeadRadial(a.toRadial, f.leadAngle, a.direction);
  f.radialsPerNm = RadialsPerNm(a.radiusNm);
  f.thumbLeadNm = HalfMileLeadApplies(speedKt) ? HalfMileLeadNm : GroundSpeedLeadNm(speedKt);
  return f;
}

bool ArcFitsChart(int station, const ArcTask& a, QPointF start) {
  const QPointF at = BeaconOnChartNm(BeaconTable[static_cast<size_t>(station)]);
  const double margin = PathMarginNm + PixelRoundingNm;
  if (InsideVisibleChartNm(at + start) < margin) return false;
  // The arc itself and the radial from the start to it, a degree and a
  // tenth of a mile at a time.
  const double sweep = ArcSweep(a.fromRadial, a.toRadial, a.direction);
  for (double d = 0; d <= sweep; d += 1)
    if (InsideVisibleChartNm(
            at + OnRadial(a.fromRadial + DirectionSign(a.direction) * d, a.radiusNm)) < margin)
      return false;
  const double from = DistanceNm(start);
  const double step = a.radiusNm > from ? 0.1 : -0.1;
  for (double nm = from; std::abs(nm - a.radiusNm) > 0.05; nm += step)
    if (InsideVisibleChartNm(at + OnRadial(a.fromRadial, nm)) < margin) return false;
  return true;
}

Exercise GenerateArcExercise(const ExerciseRequest& r) {
  std::mt19937 g(r.number);
  const std::vector<int> stations = DmeArcStations();
  const int station =
      IsDmeStation(r.station)
          ? r.station
          : stations[static_cast<size_t>(DrawInRange(g, 0, static_cast<int>(stations.size()) - 1))];
  const QPointF chartStation = BeaconOnChartNm(BeaconTable[static_cast<size_t>(station)]);
  Exercise e{};
  for (int attempt = 0; attempt < MaxAttempts; ++attempt) {
    e = Exercise{};
    e.number = r.number;
    e.pattern = Pattern::Dri;
    e.form = r.form;
    e.station = station;
    e.task = Task::DmeArc;
    e.sense = ToFrom::To;
    ArcTask& a = e.arc;
    a.radiusNm = ArcRadiiNm[DrawInRange(g, 0, 3)];
    a.direction = DrawInRange(g, 0, 1) ? ArcDirection::Clockwise : ArcDirection::Anticlockwise;
    a.joining = DrawInRange(g, 0, 1) ? RadialSense::Inbound : RadialSense::Outbound;
    a.fromRadial = 10.0 * DrawInRange(g, 1, 36);
    const double sweep = 10.0 * DrawInRange(g, ArcMinSweep / 10, ArcMaxSweep / 10);
    a.toRadial = DialRadial(a.fromRadial + DirectionSign(a.direction) * sweep);
    e.course = DialRadial(a.toRadial + 180);
    e.firstRadial = a.fromRadial;
    const double entry =
        DrawInRange(g, static_cast<int>(10 * ArcEntryMinNm), static_cast<int>(10 * ArcEntryMaxNm)) /
        10.0;
    const bool in = a.joining == RadialSense::Inbound;
    e.start = OnRadial(a.fromRadial,
                       in ? a.radiusNm + entry : std::max(ArcEntryMinDmeNm, a.radiusNm - entry));
    // Along the radial, the needle centred: the QDM flown TO inbound, the
    // radial flown FROM outbound.
    const double track = in ? a.fromRadial + 180 : a.fromRadial;
    e.startHeading = static_cast<int>(DialRadial(track));
    e.startObs = e.startHeading;
    if (!ArcFitsChart(station, a, e.start)) continue;
    e.path = Plan(e, chartStation);
    if (!e.path.empty()) break;
  }
  e.instruction = Instruction(e);
  return e;
}

QString ArcHelpText(const Exercise& e) {
  const ArcFigures f = ArcFiguresOf(e.arc, ArcPlanKt());
  const bool in = e.arc.joining == RadialSense::Inbound;
  return QStringLiteral(
             "Radial %1 en %2\u00a0: virage à %3\u00a0NM (règle\u00a0: %4\u00a0NM avant "
             "l'arc), cap %5 sur l'arc.\nSur l'arc, %6 radiaux par NM\u00a0; anticipation au "
             "radial %7 pour le QDM %8.")
      .arg(CourseText(e.arc.fromRadial),
           in ? QStringLiteral("rapprochement") : QStringLiteral("éloignement"))
      .arg(Tenths(f.joinDme), Tenths(f.thumbLeadNm), CourseText(f.rollOut))
      .arg(QString::number(f.radialsPerNm, 'g', 2).replace('.', ','), CourseText(f.leadRadial),
           CourseText(e.course));
}
