#include "exercises/arccriteria.h"

#include <algorithm>
#include <cmath>

#include "exercises/arcexercise.h"
#include "exercises/arcwatch.h"
#include "exercises/orientation.h"
#include "exercises/quiz.h"
#include "exercises/watches.h"

namespace {

void Add(std::vector<Criterion>& out, CriterionKind kind, double value, bool passed) {
  out.push_back({kind, QString::fromUtf8(RuleOf(kind).name), value, passed});
}

// Decimals off the tenths of the DME and the whole radials: a hair's
// allowance at the limits.
constexpr double Hair = 1e-9;

}  // namespace

std::vector<Criterion> JudgeArc(const Exercise& e, const ToleranceProfile& profile,
                                const FlightRecord& record) {
  std::vector<Criterion> out;
  const ArcMarks m = FindArcMarks(e, record, BandDegrees(profile, Reading::Vor));
  const ArcTask& a = e.arc;
  const ArcFigures f = ArcFiguresOf(a, ArcPlanKt());

  // How late the turn began, in miles flown past its DME (early: negative).
  const bool joined = m.joinTurn != ArcNone;
  const double towards = a.joining == RadialSense::Inbound ? -1 : 1;
  const double join = joined ? towards * (ShownDmeNm(record[m.joinTurn].position) - f.joinDme) : 0;
  Add(out, CriterionKind::ArcJoinTurn, join, joined && std::abs(join) <= ArcJoinWithinNm + Hair);

  // On the arc: from the end of the turn onto it to the start of the turn off.
  double worst = 0, sum = 0;
  int n = 0;
  if (m.onArc != ArcNone) {
    const std::size_t end = m.leadTurn != ArcNone ? m.leadTurn + 1 : record.size();
    for (std::size_t i = m.onArc; i < end; ++i) {
      const double error = ShownDmeNm(record[i].position) - a.radiusNm;
      worst = std::max(worst, std::abs(error));
      sum += error * error;
      ++n;
    }
  }
  const double rms = n > 0 ? std::sqrt(sum / n) : 0;
  Add(out, CriterionKind::ArcDmeBand, worst, n > 0 && worst <= ArcDmeWithinNm + Hair);
  Add(out, CriterionKind::ArcDmeRms, rms, n > 0);

  // The lead radial and the overshoot, for the way the arc was flown.
  const bool left = m.leadTurn != ArcNone && m.flownSign != 0;
  const ArcDirection flown =
      m.flownSign > 0 ? ArcDirection::Clockwise : ArcDirection::Anticlockwise;
  const double wanted = ArcLeadRadial(a.toRadial, f.leadAngle, flown);
  // Radials past the lead radial in the way flown (early: negative).
  const double late =
      left ? SignedAngle(ReceivedRadial(record[m.leadTurn].position) - wanted) * m.flownSign : 0;
  Add(out, CriterionKind::ArcLeadRadial, late,
      left && std::abs(late) <= ArcLeadWithinRadials + Hair);

  double overshoot = 0;
  if (left) {
    const double until = m.established != ArcNone ? record[m.established].seconds + RollOutSeconds
                                                  : record.back().seconds;
    for (std::size_t i = m.leadTurn; i < record.size() && record[i].seconds <= until; ++i) {
      if (DistanceNm(record[i].position) <= ConeRadiusNm) continue;
      const double beyond = SignedAngle(RadialFrom(record[i].position) - a.toRadial) * m.flownSign;
      if (std::abs(beyond) < 90) overshoot = std::max(overshoot, beyond);
    }
  }
  Add(out, CriterionKind::ArcOvershoot, overshoot,
      left && m.intercepted != ArcNone && overshoot <= OvershootDegrees);

  const double asked = a.direction == ArcDirection::Clockwise ? 1 : -1;
  const double sweep = m.flownSweep * asked;
  Add(out, CriterionKind::ArcFlownDirection, sweep, m.flownSign == asked && sweep > 0);
  return out;
}
