#include "exercises/holdwatch.h"

#include <cmath>

#include "exercises/flightwatch.h"
#include "exercises/orientation.h"
#include "exercises/watches.h"

namespace {

// Two samples this close in heading: the aircraft is not turning.
constexpr double SteadyDegrees = 0.5;

// Headed outbound or inbound in the frame, within 60 degrees.
bool Outbound(double angle) {
  return std::cos(angle * RadiansPerDegree) < -0.5;
}
bool Inbound(double angle) {
  return std::cos(angle * RadiansPerDegree) > 0.5;
}

}  // namespace

Hold HoldOf(const Exercise& e) {
  return {e.course, e.turns};
}

HoldWatch::HoldWatch(const Exercise& exercise)
    : hold_(HoldOf(exercise)), limit_(TimeLimitSeconds(exercise)) {}

void HoldWatch::Add(EventKind kind, double seconds, QPointF position) {
  // In time order: a leg's start may be known only after a later sample.
  auto at = events_.end();
  while (at != events_.begin() && (at - 1)->seconds > seconds) --at;
  events_.insert(at, {kind, seconds, position});
}

bool HoldWatch::TurnBegun(double heading) const {
  return std::abs(SignedAngle(heading - steady_.heading)) >= HoldTurnDegrees;
}

int HoldWatch::WayOf(double from, double heading) const {
  return SignedAngle(HoldAngle(hold_, heading) - HoldAngle(hold_, from)) > 0 ? 1 : -1;
}

bool HoldWatch::OverFix(QPointF uv, double angle) const {
  return lastUv_.x() < 0 && uv.x() >= 0 && std::abs(uv.y()) <= HoldFixAcrossNm && Inbound(angle);
}

// The entry a turn ends the leg of, from the leg's heading and the turn's
// way: against the hold's turns after the parallel leg, with them after
// the offset track; nothing when the leg was neither (the turn is then the
// direct entry's, or its first pattern's).
std::optional<HoldEntry> HoldWatch::EntryEndedBy(double legHeading, double heading) const {
  const double leg = HoldAngle(hold_, legHeading);
  const int way = WayOf(legHeading, heading);
  if (way < 0 && std::abs(SignedAngle(leg - HoldOutboundAngle)) <= HoldOffsetDegrees)
    return HoldEntry::Parallel;
  if (way > 0 && std::abs(SignedAngle(leg - HoldOffsetAngle)) < HoldOffsetDegrees / 2)
    return HoldEntry::Offset;
  return std::nullopt;
}

void HoldWatch::EndEntryLeg(HoldEntry entry, const Steady& rolled, const Steady& before) {
  HoldFlown& f = flown_;
  f.entry = entry;
  f.entryStraight = HoldLeg{rolled.seconds, before.seconds, rolled.position, before.position};
  f.entryLeg = HoldLeg{*f.fixSeconds, before.seconds, f.fixAt, before.position};
  Add(EventKind::HoldEntryLegEnd, before.seconds, before.position);
  stage_ = Stage::EntryReturn;
}

std::optional<EndReason> HoldWatch::Sample(const FlightSample& s) {
  if (end_) return end_;
  const QPointF uv = ToHoldFrame(hold_, s.position);
  const double angle = HoldAngle(hold_, s.heading);
  const bool steady =
      !lastHeading_ || std::abs(SignedAngle(s.heading - *lastHeading_)) < SteadyDegrees;
  const Steady before = steady_;
  const Steady now{s.seconds, s.position, s.heading};
  if (steady) steady_ = now;
  HoldFlown& f = flown_;

  switch (stage_) {
    case Stage::Approach: {
      // The station from ahead to behind, as the needle (or a VOR with the
      // course on the heading) shows it.
      const std::optional<bool> ahead = AheadOnAdf(RelativeBearing(s.heading, QdmTo(s.position)));
      const double out = DistanceNm(s.position);
      const bool passed = ahead && !*ahead && ahead_ && *ahead_ && out <= HoldFixPassageNm;
      if (ahead) ahead_ = ahead;
      if (!passed && out > HoldFixWithinNm) break;
      f.fixSeconds = s.seconds;
      f.fixAt = s.position;
      f.headingAtFix = s.heading;
      Add(EventKind::HoldFix, s.seconds, s.position);
      stage_ = Stage::FirstTurn;
      break;
    }
    case Stage::FirstTurn:
      if (std::abs(SignedAngle(s.heading - f.headingAtFix)) >= HoldFirstTurnDegrees) {
        f.firstTurn = WayOf(f.headingAtFix, s.heading);
        f.firstTurnSeconds = before.seconds;
        // Long straight on: the heading at the fix was the parallel leg's
        // or the offset track's, and this turn ends it.
        const std::optional<HoldEntry> ended = EntryEndedBy(before.heading, s.heading);
        if (before.seconds - *f.fixSeconds > HoldStraightOnSeconds && ended) {
          f.straightOn = true;
          EndEntryLeg(*ended, {*f.fixSeconds, f.fixAt, f.headingAtFix}, before);
        } else {
          stage_ = Stage::EntryTurn;
        }
      }
      break;
    case Stage::EntryTurn:
      if (steady) {
        turnEnd_ = now;
        stage_ = Stage::EntryLeg;
      }
      break;
    case Stage::EntryLeg:
      if (TurnBegun(s.heading)) {
        if (const std::optional<HoldEntry> ended = EntryEndedBy(before.heading, s.heading)) {
          EndEntryLeg(*ended, *turnEnd_, before);
          break;
        }
        // The direct entry: its turn was the first pattern's, whose minute
        // ran from abeam the fix, or from the end of the turn if later.
        f.entry = HoldEntry::Direct;
        const Steady from = timedFrom_.value_or(*turnEnd_);
        f.outbound.push_back({from.seconds, before.seconds, from.position, before.position});
        Add(EventKind::HoldOutboundStart, from.seconds, from.position);
        Add(EventKind::HoldOutboundEnd, before.seconds, before.position);
        stage_ = Stage::InboundTurn;
      }
      break;
    case Stage::EntryReturn:
      if (OverFix(uv, angle)) {
        Add(EventKind::HoldJoined, s.seconds, s.position);
        stage_ = Stage::OutboundTurn;
      }
      break;
    case Stage::OutboundTurn:
      if (timedFrom_) {
        f.outbound.push_back({timedFrom_->seconds, 0, timedFrom_->position, {}});
        Add(EventKind::HoldOutboundStart, timedFrom_->seconds, timedFrom_->position);
        stage_ = Stage::Outbound;
      }
      break;
    case Stage::Outbound:
      if (TurnBegun(s.heading)) {
        HoldLeg& out = f.outbound.back();
        out.end = before.seconds;
        out.endAt = before.position;
        Add(EventKind::HoldOutboundEnd, out.end, out.endAt);
        stage_ = Stage::InboundTurn;
      }
      break;
    case Stage::InboundTurn:
      if (steady && Inbound(angle)) {
        f.inbound.push_back({s.seconds, 0, s.position, {}});
        Add(EventKind::HoldInboundStart, s.seconds, s.position);
        stage_ = Stage::Inbound;
      }
      break;
    case Stage::Inbound:
      if (OverFix(uv, angle)) {
        HoldLeg& in = f.inbound.back();
        in.end = s.seconds;
        in.endAt = s.position;
        ++f.patterns;
        Add(EventKind::HoldPatternDone, s.seconds, s.position);
        stage_ = f.patterns >= HoldPatterns ? Stage::Done : Stage::OutboundTurn;
      }
      break;
    case Stage::Done:
      break;
  }
  // The outbound minute runs from abeam the fix or from the end of the turn
  // outbound, whichever comes later; looked for afresh on each leg.
  const bool entered = stage_ != lastStage_;
  if (entered && (stage_ == Stage::EntryLeg || stage_ == Stage::OutboundTurn)) timedFrom_.reset();
  if (entered && stage_ == Stage::OutboundTurn) turnEnd_.reset();
  if (stage_ == Stage::OutboundTurn && !turnEnd_ && steady && Outbound(angle)) turnEnd_ = now;
  if ((stage_ == Stage::EntryLeg || stage_ == Stage::OutboundTurn) && turnEnd_ && !timedFrom_ &&
      uv.x() <= 0 && Outbound(angle))
    timedFrom_ = now;

  lastStage_ = stage_;
  lastHeading_ = s.heading;
  lastUv_ = uv;
  if (stage_ == Stage::Done) end_ = EndReason::Completed;
  if (!end_ && s.seconds >= limit_ - 1e-9) end_ = EndReason::TimeLimit;
  if (end_) Add(EventKind::End, s.seconds, s.position);
  return end_;
}
