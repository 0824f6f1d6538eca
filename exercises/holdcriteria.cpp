#include "exercises/holdcriteria.h"

#include <algorithm>
#include <cmath>

#include "exercises/holdwatch.h"
#include "exercises/orientation.h"
#include "exercises/watches.h"
#include "nav/beacons.h"

namespace {

// The leg's mean ground track, from where its timing started to its end.
double TrackOf(const HoldLeg& leg) {
  return QdmTo(leg.startAt - leg.endAt);
}

}  // namespace

int HoldFirstTurnWay(HoldEntry entry, double inbound, double heading, TurnDirection turns) {
  const double angle = HoldEntryAngle(inbound, heading, turns);
  double turn = 0;
  switch (entry) {
    case HoldEntry::Direct:
      return 1;
    case HoldEntry::Parallel:
      turn = SignedAngle(HoldOutboundAngle - angle);
      break;
    case HoldEntry::Offset:
      turn = SignedAngle(HoldOffsetAngle - angle);
      break;
  }
  if (std::abs(turn) <= HoldFirstTurnDegrees) return 0;
  return turn > 0 ? 1 : -1;
}

std::vector<Criterion> JudgeHold(const Exercise& e, const ToleranceProfile& profile,
                                 const FlightRecord& record,
                                 const std::optional<HoldAnnouncement>& announced,
                                 int windSpeedKt) {
  std::vector<Criterion> out;
  if (record.empty()) return out;
  auto add = [&](CriterionKind kind, double value, bool passed) {
    out.push_back({kind, QString::fromUtf8(RuleOf(kind).name), value, passed});
  };
  HoldWatch watch(e);
  for (const FlightSample& s : record) watch.Sample(s);
  const HoldFlown& f = watch.Flown();
  const Hold hold = HoldOf(e);
  const bool reached = f.fixSeconds.has_value();
  const double h = f.headingAtFix;
  auto accepted = [&](std::optional<HoldEntry> entry) {
    return reached && entry && HoldEntryAccepted(*entry, e.course, h, e.turns);
  };

  // Announced before the fix; after it, too late.
  const bool inTime = announced && reached && announced->seconds < *f.fixSeconds;
  const std::optional<HoldEntry> said = inTime ? std::optional(announced->entry) : std::nullopt;
  add(CriterionKind::HoldAnnounced, said ? static_cast<double>(*said) : -1, accepted(said));
  add(CriterionKind::HoldEntryFlown, f.entry ? static_cast<double>(*f.entry) : -1,
      accepted(f.entry));

  // The first turn: judged for the entry flown, or the sector's while none is.
  const HoldEntry judged = f.entry.value_or(HoldEntryFor(e.course, h, e.turns));
  const int way = HoldFirstTurnWay(judged, e.course, h, e.turns);
  // Straight on at the fix, on the entry's leg: no first turn was due.
  const bool noneDue = way == 0 && f.straightOn;
  const double rightHanded = e.turns == TurnDirection::Right ? 1 : -1;
  add(CriterionKind::HoldTurnSide, noneDue ? 0 : f.firstTurn * rightHanded,
      reached && f.firstTurnSeconds && (way == 0 || way == f.firstTurn));
  const double started = !reached || !f.firstTurnSeconds ? -1
                         : noneDue                       ? 0
                                   : std::max(0.0, *f.firstTurnSeconds - *f.fixSeconds);
  add(CriterionKind::HoldTurnStart, started,
      started >= 0 && started <= HoldTurnWithinSeconds + 1e-9);

  if (f.entry == HoldEntry::Offset && f.entryStraight) {
    const double wanted = HeadingOfHoldAngle(hold, HoldOffsetAngle);
    const double off = SignedAngle(TrackOf(*f.entryStraight) - wanted);
    add(CriterionKind::HoldOffsetTrack, off, std::abs(off) <= HoldOffsetTrackDegrees);
  }

  // Outbound: a minute each time, judged without wind only (with wind the
  // student corrects it, and the inbound leg's time says how well).
  if (windSpeedKt == 0) {
    double worst = -1;
    bool within = !f.outbound.empty();
    for (const HoldLeg& leg : f.outbound) {
      if (leg.end <= leg.start) {
        within = false;
        continue;
      }
      if (worst < 0 || std::abs(leg.Seconds() - HoldLegSeconds) > std::abs(worst - HoldLegSeconds))
        worst = leg.Seconds();
      within = within && std::abs(leg.Seconds() - HoldLegSeconds) <= HoldLegToleranceSeconds;
    }
    add(CriterionKind::HoldOutboundTime, worst, within && worst >= 0);
  }

  // The second pattern's inbound leg inside the band, out of the cone over
  // the fix, from where it was caught (the whole leg when it never was):
  // the first pattern is where the entry and the timing are set right.
  const bool onVor = BeaconTable[static_cast<size_t>(e.station)].kind == BeaconKind::Vor;
  const double band = BandDegrees(profile, onVor ? Reading::Vor : Reading::Adf);
  int judgedSamples = 0, inside = 0;
  if (f.inbound.size() >= HoldPatterns) {
    const HoldLeg& leg = f.inbound[HoldPatterns - 1];
    // A leg the flight ended on counts to the last sample.
    const double end = leg.end > leg.start ? leg.end : record.back().seconds;
    std::vector<bool> within;
    for (const FlightSample& s : record) {
      if (s.seconds < leg.start || s.seconds > end || DistanceNm(s.position) <= ConeRadiusNm)
        continue;
      within.push_back(std::abs(AngleOffCourse(e.course, ToFrom::To, RadialFrom(s.position))) <=
                       band);
    }
    const auto caught = std::find(within.begin(), within.end(), true);
    const auto from = caught == within.end() ? within.begin() : caught;
    judgedSamples += static_cast<int>(within.end() - from);
    inside += static_cast<int>(std::count(from, within.end(), true));
  }
  const double share = judgedSamples > 0 ? 100.0 * inside / judgedSamples : 0;
  add(CriterionKind::HoldInboundTrack, share, judgedSamples > 0 && share >= InsideSharePercent);

  const bool second = f.inbound.size() >= HoldPatterns &&
                      f.inbound[HoldPatterns - 1].end > f.inbound[HoldPatterns - 1].start;
  const double inboundSeconds = second ? f.inbound[HoldPatterns - 1].Seconds() : -1;
  add(CriterionKind::HoldInboundTime, inboundSeconds,
      second && std::abs(inboundSeconds - HoldLegSeconds) <= HoldLegToleranceSeconds);

  // How far the aircraft strayed on the non-holding side once over the fix.
  double strayed = 0;
  for (const FlightSample& s : record)
    if (reached && s.seconds >= *f.fixSeconds)
      strayed = std::max(strayed, -ToHoldFrame(hold, s.position).y());
  add(CriterionKind::HoldNonHoldingSide, strayed, reached && strayed <= HoldNonHoldingSideNm);
  return out;
}
