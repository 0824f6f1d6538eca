/*
 * Flattens a finished exercise's outcome into a record of plain texts and numbers, and gives the
 * French texts that show its pattern, form, wind and score.
 */
#include "progress/result.h"

#include "exercises/chart.h"
#include "exercises/criteria.h"
#include "exercises/outcome.h"
#include "nav/beacons.h"

QString PatternText(Pattern pattern) {
  return PatternCaption(pattern);
}

QString FormText(ExerciseForm form) {
  return form == ExerciseForm::Questions ? QStringLiteral("Questions") : QStringLiteral("En vol");
}

ExerciseResult ResultOf(const ExerciseOutcome& outcome, const QDateTime& when) {
  const Exercise& e = outcome.exercise;
  ExerciseResult r;
  r.when = when;
  r.pattern = PatternText(e.pattern);
  r.form = FormText(e.form);
  // A station index below zero or past the table leaves the station text empty.
  if (e.station >= 0 && static_cast<size_t>(e.station) < BeaconTable.size())
    r.station = StationIdent(BeaconTable[static_cast<size_t>(e.station)]);
  r.number = e.number;
  if (outcome.profile) r.profile = QString::fromUtf8(outcome.profile->name);
  // Without wind the direction is stored as 0, whatever the outcome held.
  r.windFrom = outcome.windSpeed > 0 ? outcome.windFrom : 0;
  r.windSpeed = outcome.windSpeed;
  r.ended = EndReasonText(outcome.end);
  for (const Criterion& c : outcome.criteria)
    r.criteria.push_back({c.name, c.value, QString::fromUtf8(RuleOf(c.kind).unit), c.passed});
  r.score = outcome.score.points;
  r.passed = outcome.score.passed;
  return r;
}

QString WindText(int from, int speed) {
  if (speed <= 0) return QStringLiteral("Sans vent");
  // The direction is padded to three digits: 5 and 12 give "005° / 12 kt".
  return QStringLiteral("%1° / %2\u00a0kt").arg(from, 3, 10, QChar('0')).arg(speed);
}

QString ScoreText(int score) {
  return QStringLiteral("%1/100").arg(score);
}
