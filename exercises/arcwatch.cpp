#include "exercises/arcwatch.h"

#include <cmath>

#include "exercises/arc.h"
#include "exercises/orientation.h"
#include "exercises/watches.h"

namespace {

// A rate-one turn steps a degree a tick; the arc's own turning is a tenth.
constexpr double TurnStepDegrees = 0.5;
constexpr std::size_t MaxPauseTicks = 2;

bool InCone(const FlightSample& s) {
  return DistanceNm(s.position) <= ConeRadiusNm;
}

class Marks {
 public:
  Marks(const Exercise& e, const FlightRecord& r, double band) : e_(e), r_(r), band_(band) {}

  ArcMarks Find() {
    ArcMarks m;
    const std::size_t n = r_.size();
    if (n < 2) return m;
    const double approach = r_[0].heading;
    std::size_t k = 1;
    while (k < n && std::abs(SignedAngle(r_[k].heading - approach)) < ArcTurnFoundDegrees) ++k;
    if (k >= n) return m;
    const int joinSide = SignedAngle(r_[k].heading - approach) > 0 ? 1 : -1;
    m.joinTurn = TurnStart(k, joinSide);
    m.onArc = TurnEnd(k, joinSide);
    if (m.onArc == ArcNone) return m;
    // Joined clockwise, the heading lies 90 degrees clockwise of the radial.
    const FlightSample& joined = r_[m.onArc];
    m.flownSign = SignedAngle(joined.heading - RadialFrom(joined.position)) > 0 ? 1 : -1;
    const ArcDirection flown =
        m.flownSign > 0 ? ArcDirection::Clockwise : ArcDirection::Anticlockwise;
    const double last = e_.arc.toRadial;

    for (std::size_t i = m.onArc + 1; i < n && m.leadTurn == ArcNone; ++i) {
      const double radial = RadialFrom(r_[i].position);
      m.flownSweep += SignedAngle(radial - RadialFrom(r_[i - 1].position));
      const double off = SignedAngle(r_[i].heading - ArcRollOutHeading(radial, flown));
      if (std::abs(off) >= ArcTurnFoundDegrees) {
        m.leadTurn = TurnStart(i, off > 0 ? 1 : -1);
        // The sweep up to the turn's first step, not to where it was found.
        for (std::size_t j = m.leadTurn + 1; j <= i; ++j)
          m.flownSweep -= SignedAngle(RadialFrom(r_[j].position) - RadialFrom(r_[j - 1].position));
      }
    }

    bool near = false;
    for (std::size_t i = m.onArc; i < n && m.past == ArcNone; ++i) {
      if (InCone(r_[i])) continue;
      const double beyond = SignedAngle(RadialFrom(r_[i].position) - last) * m.flownSign;
      near = near || std::abs(beyond) <= ArcNearFinalDegrees;
      if (near && beyond > ArcPastFinalDegrees) m.past = i;
    }

    if (m.leadTurn == ArcNone) return m;
    EstablishedWatch established;
    PassageWatch passage;
    for (std::size_t i = m.leadTurn; i < n; ++i) {
      const FlightSample& s = r_[i];
      const double radial = RadialFrom(s.position);
      if (m.passage == ArcNone) {
        passage.Sample(s.seconds, AheadOnVor(ToFromFor(e_.course, radial)));
        if (passage.Passed()) m.passage = i;
      }
      if (InCone(s) || m.established != ArcNone) continue;
      const double off = AngleOffCourse(e_.course, ToFrom::To, radial);
      if (m.intercepted == ArcNone && std::abs(off) <= band_) m.intercepted = i;
      if (m.intercepted == ArcNone) continue;
      established.Sample(s.seconds, off);
      if (established.Established()) m.established = i;
    }
    return m;
  }

 private:
  // Whether the step into sample i turns this way at a rate-one turn's pace.
  bool Turning(std::size_t i, int side) const {
    return i >= 1 && i < r_.size() &&
           SignedAngle(r_[i].heading - r_[i - 1].heading) * side >= TurnStepDegrees;
  }
  // The sample before the first step of the turn that sample k is part of.
  std::size_t TurnStart(std::size_t k, int side) const {
    std::size_t first = k;
    for (std::size_t c = k; c >= 1 && first - c <= MaxPauseTicks; --c)
      if (Turning(c, side)) first = c;
    return first - 1;
  }
  // The sample the turn ended on; none while it may still go on.
  std::size_t TurnEnd(std::size_t k, int side) const {
    std::size_t last = k;
    for (std::size_t c = k + 1; c < r_.size(); ++c) {
      if (Turning(c, side))
        last = c;
      else if (c - last > MaxPauseTicks)
        return last;
    }
    return ArcNone;
  }

  const Exercise& e_;
  const FlightRecord& r_;
  double band_;
};

}  // namespace

double ShownDmeNm(QPointF p) {
  return std::nearbyint(DistanceNm(p) * 10) / 10;
}

ArcMarks FindArcMarks(const Exercise& e, const FlightRecord& r, double band) {
  return Marks(e, r, band).Find();
}

ArcWatch::ArcWatch(const Exercise& exercise, double band, double limitSeconds)
    : e_(exercise), band_(band), limit_(limitSeconds) {}

std::optional<EndReason> ArcWatch::Sample(const FlightSample& s) {
  if (end_) return end_;
  record_.push_back(s);
  // The marks afresh from the whole flight: a turn is dated once found.
  const ArcMarks m = FindArcMarks(e_, record_, band_);
  events_.clear();
  const auto add = [&](EventKind kind, std::size_t i) {
    if (i != ArcNone) events_.push_back({kind, record_[i].seconds, record_[i].position});
  };
  add(EventKind::ArcTurn, m.joinTurn);
  add(EventKind::OnArc, m.onArc);
  add(EventKind::LeadTurn, m.leadTurn);
  add(EventKind::Intercepted, m.intercepted);
  add(EventKind::Established, m.established);
  if (m.passage != ArcNone)
    end_ = EndReason::Passage;
  else if (m.established != ArcNone || m.past != ArcNone)
    end_ = EndReason::Completed;
  else if (s.seconds >= limit_ - 1e-9)
    end_ = EndReason::TimeLimit;
  if (end_) add(EventKind::End, record_.size() - 1);
  return end_;
}
