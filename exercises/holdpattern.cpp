#include "exercises/holdpattern.h"

#include <algorithm>
#include <cmath>

#include "exercises/orientation.h"
#include "sim/arith.h"
#include "sim/exerciseclock.h"

namespace {

// No planned hold runs longer than this (a quarter of an hour).
constexpr int MaxTicks = 2700;
constexpr double HoldTasKt = 120;

double Side(TurnDirection turns) {
  return turns == TurnDirection::Right ? 1 : -1;
}

// The faultless pilot in the frame: a degree a tick towards the wanted
// angle, the short way or the way a turn is asked, then a tick's flight.
class Flyer {
 public:
  Flyer(QPointF uv, double angle) : p_(uv), angle_(Normalize360(angle)) { path_.push_back(p_); }

  // way: +1 in the hold's direction, -1 against it, 0 the short way.
  void Step(double wanted, int way) {
    double turn = SignedAngle(wanted - angle_);
    if (way > 0 && turn < -1) turn = Normalize360(wanted - angle_);
    if (way < 0 && turn > 1) turn = Normalize360(wanted - angle_) - 360;
    angle_ = Normalize360(angle_ + std::clamp(turn, -1.0, 1.0));
    const double a = angle_ * RadiansPerDegree;
    p_ += NmPerTick(HoldTasKt) * QPointF(std::cos(a), std::sin(a));
    path_.push_back(p_);
  }
  bool On(double wanted) const { return std::abs(SignedAngle(wanted - angle_)) < 1e-6; }
  bool Full() const { return path_.size() >= MaxTicks; }
  QPointF At() const { return p_; }
  double Angle() const { return angle_; }
  std::vector<QPointF>& Path() { return path_; }

  // A turn the given way onto an angle.
  void Turn(double wanted, int way) {
    while (!On(wanted) && !Full()) Step(wanted, way);
  }
  // A turn the given way until the inbound track is intercepted, then
  // the track flown to the fix.
  void ToFix(int way) {
    // The intercept angle moves as the aircraft turns: the turn ends once
    // it has reached or passed it.
    for (double last = 360; !Full();) {
      const double wanted = InboundInterceptAngle(p_.y());
      const double left = Normalize360(way * (wanted - angle_));
      if (std::abs(SignedAngle(wanted - angle_)) <= 1 || left > last + 5) break;
      last = left;
      Step(InboundInterceptAngle(p_.y()), way);
    }
    while (p_.x() < 0 && !Full()) Step(InboundInterceptAngle(p_.y()), 0);
  }
  // Straight on for a number of ticks.
  void Fly(int ticks) {
    for (int i = 0; i < ticks && !Full(); ++i) Step(angle_, 0);
  }

 private:
  QPointF p_;
  double angle_;
  std::vector<QPointF> path_;
};

int LegTicks() {
  return static_cast<int>(std::lround(HoldLegSeconds / ExerciseSecondsPerTick));
}

// A pattern from over the fix: the turn in the hold's direction onto the
// outbound heading, the minute from abeam the fix (or from the end of the
// turn, if later), the turn back to the fix. Returns where the timing began.
std::size_t Pattern(Flyer& f) {
  while (!f.On(HoldOutboundAngle) && !f.Full()) f.Step(HoldOutboundAngle, 1);
  while (f.At().x() > 0 && !f.Full()) f.Step(HoldOutboundAngle, 0);
  const std::size_t timed = f.Path().size() - 1;
  f.Fly(LegTicks());
  f.ToFix(1);
  return timed;
}

}  // namespace

QPointF ToHoldFrame(const Hold& h, QPointF p) {
  const double a = h.inbound * RadiansPerDegree;
  const QPointF along(std::sin(a), std::cos(a));
  const QPointF across = Side(h.turns) * QPointF(std::cos(a), -std::sin(a));
  return {p.x() * along.x() + p.y() * along.y(), p.x() * across.x() + p.y() * across.y()};
}

QPointF FromHoldFrame(const Hold& h, QPointF uv) {
  const double a = h.inbound * RadiansPerDegree;
  const QPointF along(std::sin(a), std::cos(a));
  const QPointF across = Side(h.turns) * QPointF(std::cos(a), -std::sin(a));
  return uv.x() * along + uv.y() * across;
}

double HoldAngle(const Hold& h, double heading) {
  return HoldEntryAngle(h.inbound, heading, h.turns);
}

double HeadingOfHoldAngle(const Hold& h, double angle) {
  return Normalize360(h.inbound + Side(h.turns) * angle);
}

double InboundInterceptAngle(double v) {
  return Normalize360(-std::clamp(90 * v, -45.0, 45.0));
}

HoldFlight IdealHoldFlight(const Hold& h, QPointF start, double heading, HoldEntry entry,
                           int patterns) {
  Flyer f(ToHoldFrame(h, start), HoldAngle(h, heading));
  HoldFlight flight;
  int flown = 0;
  switch (entry) {
    case HoldEntry::Direct:
      flight.joined = Pattern(f);
      flown = 1;
      break;
    case HoldEntry::Parallel:
    case HoldEntry::Offset: {
      // Timed from the fix, then back towards the holding side: against
      // the hold's turns from the parallel leg, with them from the offset.
      const bool parallel = entry == HoldEntry::Parallel;
      const std::size_t fix = f.Path().size();
      f.Turn(parallel ? HoldOutboundAngle : HoldOffsetAngle, 0);
      f.Fly(LegTicks() - static_cast<int>(f.Path().size() - fix));
      f.ToFix(parallel ? -1 : 1);
      flight.joined = f.Path().size() - 1;
      break;
    }
  }
  for (; flown < patterns; ++flown) Pattern(f);
  flight.path.reserve(f.Path().size());
  for (const QPointF& uv : f.Path()) flight.path.push_back(FromHoldFrame(h, uv));
  return flight;
}

std::vector<QPointF> IdealEntry(const Hold& h, double heading) {
  HoldFlight f = IdealHoldFlight(h, {0, 0}, heading, HoldEntryFor(h.inbound, heading, h.turns), 0);
  f.path.resize(std::min(f.path.size(), f.joined + 1));
  return f.path;
}

std::vector<QPointF> Racetrack(const Hold& h) {
  return IdealHoldFlight(h, {0, 0}, h.inbound, HoldEntry::Direct, 1).path;
}
