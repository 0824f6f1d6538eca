/*
 * Draws which instrument fails in an exercise and at which tick, words it for the debrief, and
 * compares the tracking before and after. DrawFailure seeds its own generator from the exercise
 * number, then uses FailureTickRange and FailureCandidates as the bounds of its two draws.
 * MeasureFollowUp works later, on the outcome's record and events, with the failure's time given
 * in seconds.
 */
#include "exercises/failure.h"

#include <algorithm>
#include <cmath>
#include <random>

#include "exercises/flightwatch.h"
#include "exercises/orientation.h"
#include "exercises/outcome.h"
#include "exercises/watches.h"
#include "nav/beacons.h"
#include "sim/exerciseclock.h"

namespace {

// Mixed into the number, so that the failure's stream is not the one the
// exercise itself was drawn from.
constexpr uint32_t FailureStream = 0x50414e4e;

bool OnVor(const Exercise& e) {
  return BeaconTable[static_cast<size_t>(e.station)].kind == BeaconKind::Vor;
}

}  // namespace

std::vector<FailedInstrument> FailureCandidates(const Exercise& e, bool hsiCardCanFail) {
  // The order is part of the draw: changing it would give existing exercise numbers another
  // failure.
  std::vector<FailedInstrument> candidates{OnVor(e) ? FailedInstrument::NavReceiver
                                                    : FailedInstrument::AdfReceiver};
  if (hsiCardCanFail) candidates.push_back(FailedInstrument::HsiCard);
  return candidates;
}

std::pair<int64_t, int64_t> FailureTickRange(const Exercise& e) {
  // Without a plan (a station too near the chart's edge for one) the
  // shortest time limit stands for it.
  const double planned = e.path.size() > 1 ? static_cast<double>(e.path.size() - 1)
                                           : MinTimeLimitSeconds / ExerciseSecondsPerTick;
  // The 1e-9 keeps a product that should be whole from being rounded a tick too far. The floor of
  // 1 rules out tick 0 and keeps the range valid on a very short plan.
  const auto first = static_cast<int64_t>(std::ceil(FailureEarliestShare * planned - 1e-9));
  const auto last = static_cast<int64_t>(std::floor(FailureLatestShare * planned + 1e-9));
  return {std::max<int64_t>(first, 1), std::max<int64_t>(last, 1)};
}

PlannedFailure DrawFailure(const Exercise& e, bool hsiCardCanFail) {
  std::mt19937 g(e.number ^ FailureStream);
  const auto [first, last] = FailureTickRange(e);
  // The tick is drawn before the instrument, so it stays the same whether or not the HSI's card is
  // a candidate.
  const int64_t tick = DrawInRange(g, static_cast<int>(first), static_cast<int>(last));
  const std::vector<FailedInstrument> candidates = FailureCandidates(e, hsiCardCanFail);
  const int which = DrawInRange(g, 0, static_cast<int>(candidates.size()) - 1);
  return {candidates[static_cast<size_t>(which)], tick};
}

QString FailedInstrumentText(FailedInstrument instrument) {
  switch (instrument) {
    case FailedInstrument::HsiCard:
      return QStringLiteral("la rose du HSI");
    case FailedInstrument::NavReceiver:
      return QStringLiteral("le récepteur VOR");
    case FailedInstrument::AdfReceiver:
      return QStringLiteral("le récepteur ADF");
    case FailedInstrument::None:
      break;
  }
  return {};
}

QString FailureLine(FailedInstrument instrument, double seconds) {
  QString what = FailedInstrumentText(instrument);
  // « de le » contracts to « du ».
  what = what.startsWith(QStringLiteral("le ")) ? QStringLiteral("du ") + what.mid(3)
                                                : QStringLiteral("de ") + what;
  return QStringLiteral("Panne %1 à %2").arg(what, ChronometerText(seconds));
}

FailureFollowUp MeasureFollowUp(const ExerciseOutcome& o, double failedAt) {
  const Exercise& e = o.exercise;
  const double band = BandDegrees(*o.profile, OnVor(e) ? Reading::Vor : Reading::Adf);
  struct Sum {
    double squares = 0;
    int inside = 0, n = 0;
  } before, after;
  for (const FlightSample& s : o.record) {
    if (DistanceNm(s.position) <= ConeRadiusNm) continue;
    // A homing has no interception to wait for, so its whole flight counts; the other tasks count
    // only where the events put the sample in the tracking phase.
    const bool tracking =
        e.task == Task::Homing || PhaseAt(o.events, s.seconds) == FlightPhase::Tracking;
    if (!tracking) continue;
    const double d = AngleOffCourse(e.course, e.sense, RadialFrom(s.position));
    // A sample at the very moment of the failure belongs to "after".
    Sum& side = s.seconds < failedAt ? before : after;
    side.squares += d * d;
    side.inside += std::abs(d) <= band ? 1 : 0;
    ++side.n;
  }
  const auto result = [](const Sum& s) {
    // Avoids dividing by zero; the zero sample count tells an unflown side from a perfect one,
    // whose rms is 0 too.
    if (s.n == 0) return FollowUp{};
    return FollowUp{std::sqrt(s.squares / s.n), 100.0 * s.inside / s.n, s.n};
  };
  return {result(before), result(after)};
}
