/*
 * Turns the outcome of a flight with an instrument failure into debrief table rows: the tracking
 * is measured on either side of the failure, then each figure becomes text, or a dash for a side
 * without samples.
 */
#include "trainer/failuredebrief.h"

#include "exercises/failure.h"
#include "trainer/debriefpanel.h"

namespace {

// A side of the failure with nothing tracked on it shows a dash.
QString Measured(const FollowUp& side, CriterionKind kind, double value) {
  if (side.samples == 0) return QStringLiteral("\u2014");
  return CriterionValueText({kind, {}, value, false});
}

}  // namespace

std::vector<DebriefRow> FailureRows(const ExerciseOutcome& o) {
  // An outcome with no failed instrument, or with failedAt below zero, gives an empty list before
  // anything is measured.
  if (o.failure.instrument == FailedInstrument::None || o.failedAt < 0) return {};
  const FailureFollowUp f = MeasureFollowUp(o, o.failedAt);
  return {
      {FailureLine(o.failure.instrument, o.failedAt), QStringLiteral("avant"),
       QStringLiteral("après")},
      {QStringLiteral("Suivi\u00a0: écart quadratique moyen"),
       Measured(f.before, CriterionKind::TrackRms, f.before.rms),
       Measured(f.after, CriterionKind::TrackRms, f.after.rms)},
      {QStringLiteral("Suivi\u00a0: temps dans la tolérance"),
       Measured(f.before, CriterionKind::TrackShare, f.before.sharePercent),
       Measured(f.after, CriterionKind::TrackShare, f.after.sharePercent)},
  };
}
