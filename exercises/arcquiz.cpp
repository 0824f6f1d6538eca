/*
 * Draws the quiz question on leaving a DME arc, words it and places its answer on the chart. The
 * caller sets q.station first; a false return leaves q filled with a rejected draw, and g
 * advanced.
 */
#include "exercises/arcquiz.h"

#include <cmath>

#include "exercises/arcexercise.h"
#include "exercises/chart.h"
#include "nav/beacons.h"

namespace {

// An angle in whole degrees as the dials name it: 1..360, north as 360.
int Dial(double degrees) {
  // 359.6 rounds to 360 and 0.2 to 0, so both are tested.
  const int d = static_cast<int>(std::lround(Normalize360(degrees)));
  return d == 0 || d == 360 ? 360 : d;
}

}  // namespace

bool DrawArcLeadQuestion(Question& q, std::mt19937& g) {
  q.arcNm = ArcRadiiNm[DrawInRange(g, 0, 3)];
  q.arcDirection = DrawInRange(g, 0, 1) ? ArcDirection::Clockwise : ArcDirection::Anticlockwise;
  const double finalRadial = 10.0 * DrawInRange(g, 1, 36);
  q.course = Dial(finalRadial + 180);
  const double before = DrawInRange(g, ArcQuizMinBefore, ArcQuizMaxBefore);
  // With R = 10, r = 0.64 and final radial 300 clockwise, the lead angle is 3.9 degrees and the
  // lead radial 296.1, stored as 296.
  const double lead = ArcLeadRadial(
      finalRadial, ArcLeadAngle(q.arcNm, RateOneTurnRadiusNm(ArcPlanKt()), RadialSense::Inbound),
      q.arcDirection);
  // Radials grow clockwise, so "before" subtracts there and adds anticlockwise: 20 before 296.1 is
  // 276.1.
  const double side = q.arcDirection == ArcDirection::Clockwise ? 1 : -1;
  q.position = OnRadial(lead - side * before, q.arcNm);
  q.heading = Dial(ArcRollOutHeading(lead - side * before, q.arcDirection));
  q.obs = q.course;
  q.navMode = 4;  // the RMI on the VOR, the DME beside it
  q.truth = {Dial(lead)};
  // Needs q.truth already set, or the second check would merely repeat the aircraft's position.
  const QPointF station = BeaconOnChartNm(BeaconTable[static_cast<size_t>(q.station)]);
  const double margin = PathMarginNm + PixelRoundingNm;
  return InsideVisibleChartNm(station + q.position) >= margin &&
         InsideVisibleChartNm(station + ArcLeadTruthPointNm(q)) >= margin;
}

QString ArcLeadQuestionText(const Question& q, const QString& ident) {
  // Two lines of the quiz's box: the arc in few words, then the question.
  return QStringLiteral(
             "Arc %1\u00a0NM de %2, %3, QDM %4. Quel radial d'anticipation pour quitter "
             "l'arc\u00a0?")
      .arg(q.arcNm)
      .arg(ident,
           q.arcDirection == ArcDirection::Clockwise ? QStringLiteral("horaire")
                                                     : QStringLiteral("antihoraire"),
           CourseText(q.course));
}

QPointF ArcLeadTruthPointNm(const Question& q) {
  // Without a truth, falls back to the aircraft's own place.
  return q.truth.empty() ? q.position : OnRadial(q.truth.front(), q.arcNm);
}
