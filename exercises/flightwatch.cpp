#include "exercises/flightwatch.h"

#include <algorithm>
#include <cmath>

#include "exercises/orientation.h"
#include "nav/beacons.h"
#include "sim/exerciseclock.h"

namespace {

// Within this of the heading it started from, a heading is still the same.
constexpr double HeldWithinDegrees = 2;

}  // namespace

double TimeLimitSeconds(const Exercise& e) {
  const double planned = static_cast<double>(e.path.size()) * ExerciseSecondsPerTick;
  return std::max(MinTimeLimitSeconds, 2 * planned + 120);
}

FlightWatch::FlightWatch(const Exercise& exercise, const ToleranceProfile& profile,
                         double vorConeNm)
    : e_(exercise),
      onVor_(BeaconTable[static_cast<size_t>(exercise.station)].kind == BeaconKind::Vor),
      outbound_(exercise.sense == ToFrom::From),
      limit_(TimeLimitSeconds(exercise)),
      vorCone_(vorConeNm),
      lastTurnFrom_(exercise.startHeading) {
  band_ = BandDegrees(profile, onVor_ ? Reading::Vor : Reading::Adf);
  // The course to the station the judge takes for the passage, too.
  inbound_ = e_.task == Task::RadialToRadial     ? Normalize360(e_.firstRadial + 180)
             : e_.task == Task::OverheadOutbound ? QdmTo(e_.start)
                                                 : e_.course;
  if (e_.task == Task::DmeArc) arc_.emplace(e_, band_, limit_);
  if (e_.task == Task::Hold) hold_.emplace(e_);
}

double FlightWatch::Course() const {
  return outbound_ && !passage_.Passed() ? inbound_ : e_.course;
}

ToFrom FlightWatch::Sense() const {
  return outbound_ && passage_.Passed() ? ToFrom::From : ToFrom::To;
}

bool FlightWatch::Judged() const {
  return !outbound_ || passage_.Passed();
}

void FlightWatch::Add(EventKind kind, double seconds, QPointF position) {
  // In time order: the turn is seen once its heading has been held, and is
  // dated from where the hold began, maybe before an event already added.
  auto at = events_.end();
  while (at != events_.begin() && (at - 1)->seconds > seconds) --at;
  events_.insert(at, {kind, seconds, position});
}

void FlightWatch::Add(EventKind kind, const FlightSample& s) {
  Add(kind, s.seconds, s.position);
}

void FlightWatch::WatchLeg(const FlightSample& s, double deviation) {
  // The turn onto the intercept heading: a heading away from the one flown
  // before, then held for HeldHeadingSeconds; the event is where the hold began.
  if (!turned_) {
    if (!heldHeading_ || std::abs(SignedAngle(s.heading - *heldHeading_)) > HeldWithinDegrees) {
      heldHeading_ = s.heading;
      heldSince_ = s.seconds;
      heldAt_ = s.position;
    }
    const bool away = std::abs(SignedAngle(*heldHeading_ - lastTurnFrom_)) > TurnedDegrees;
    if (away && s.seconds - *heldSince_ >= HeldHeadingSeconds - 1e-9) {
      turned_ = true;
      Add(EventKind::InterceptTurn, *heldSince_, heldAt_);
    }
  }
  // Nothing is read in the cone, the realism's over a VOR if it reaches further.
  const bool inCone = DistanceNm(s.position) <= std::max(ConeRadiusNm, onVor_ ? vorCone_ : 0.0);
  if (inCone) return;
  if (!intercepted_ && std::abs(deviation) <= band_) {
    intercepted_ = true;
    Add(EventKind::Intercepted, s);
  }
  if (intercepted_ && !established_.Established()) {
    established_.Sample(s.seconds, deviation);
    if (established_.Established()) Add(EventKind::Established, s);
  }
}

std::optional<EndReason> FlightWatch::Sample(const FlightSample& s) {
  if (hold_) return hold_->Sample(s);
  if (end_) return end_;
  if (arc_) return end_ = arc_->Sample(s);
  const double radial = RadialFrom(s.position);
  const bool wasPassed = passage_.Passed();
  passage_.Sample(s.seconds,
                  onVor_ ? AheadOnVor(ToFromFor(inbound_, radial), DistanceNm(s.position), vorCone_)
                         : AheadOnAdf(RelativeBearing(s.heading, QdmTo(s.position))));
  if (!wasPassed && passage_.Passed()) {
    Add(EventKind::Passage, s);
    // Outbound, the judged leg starts here: its turn is looked for afresh.
    heldHeading_.reset();
    lastTurnFrom_ = s.heading;
  }
  const double deviation = AngleOffCourse(Course(), Sense(), radial);
  // Homing has no course to intercept: the QDM is flown from the start.
  if (e_.task != Task::Homing && Judged() && (!outbound_ || wasPassed)) WatchLeg(s, deviation);

  const double out = DistanceNm(s.position);
  switch (e_.task) {
    case Task::Homing:
      if (out <= HomingWithinNm)
        end_ = EndReason::Completed;
      else if (passage_.Passed())
        end_ = EndReason::Passage;
      break;
    case Task::HoldQdm:
      if (!holdCaughtAt_ && out > ConeRadiusNm &&
          std::abs(deviation) <= EstablishedWatch::BandDegrees)
        holdCaughtAt_ = s.seconds;
      if (holdCaughtAt_ && s.seconds - *holdCaughtAt_ >= HoldSeconds - 1e-9)
        end_ = EndReason::Completed;
      else if (passage_.Passed())
        end_ = EndReason::Passage;
      break;
    case Task::InterceptInbound:
      if (passage_.Passed()) end_ = EndReason::Passage;
      break;
    case Task::Hold:
      break;
    case Task::OverheadOutbound:
    case Task::RadialToRadial:
      if (passage_.Passed() &&
          ((established_.Established() && out >= OutboundDoneNm) || out >= OutboundGiveUpNm))
        end_ = EndReason::Completed;
      break;
    case Task::DmeArc:  // watched by arc_
      break;
  }
  if (!end_ && s.seconds >= limit_ - 1e-9) end_ = EndReason::TimeLimit;
  if (end_) Add(EventKind::End, s);
  return end_;
}
