/*
 * Scores the student's guesses of the hidden aircraft's position and words the results. An
 * exercise passes through StartEstimate, MarkEstimate, ScoreEstimate and DismissEstimate, which
 * share one PositionEstimate. Its results list outlives each exercise, so the mean covers the
 * tries scored so far.
 */
#include "sim/estimate.h"

#include <cmath>
#include <numeric>

#include "sim/arith.h"

namespace {

QString OneDecimal(double v) {
  return QString::number(v, 'f', 1).replace('.', ',');
}

}  // namespace

// On a layout 1280 wide a pixel is 0.06 NM, so a cross 30 pixels across and 40 down from the
// aircraft is 50 pixels off, or 3 NM.
double EstimateErrorNm(QPointF estimate, QPointF truePosition, int layoutWidth) {
  const double pixels =
      std::hypot(estimate.x() - truePosition.x(), estimate.y() - truePosition.y());
  return static_cast<double>(pixels * NauticalMilesPerPixel(layoutWidth));
}

QString EstimateErrorText(double nm) {
  return QStringLiteral("Écart\u00a0: %1 NM").arg(OneDecimal(nm));
}

QString EstimateSummaryText(std::size_t tries, double meanNm) {
  return QStringLiteral("%1 %2, écart moyen %3 NM")
      .arg(tries)
      .arg(tries == 1 ? "essai" : "essais")
      .arg(OneDecimal(meanNm));
}

double PositionEstimate::MeanErrorNm() const {
  // Without tries the division below would be 0/0.
  if (results.empty()) return 0;
  double sum = 0;
  for (const EstimateResult& r : results) sum += r.errorNm;
  return sum / static_cast<double>(results.size());
}

QRect HidingArea(QRect visibleMap, QSize symbol) {
  const int halfW = symbol.width() / 2, halfH = symbol.height() / 2;
  const QRect area = visibleMap.adjusted(halfW, halfH, -halfW, -halfH);
  if (area.width() > 0 && area.height() > 0) return area;
  // The symbol fills the chart or exceeds it in one direction, so the inset area has no width or
  // height left; one pixel at the centre still gives a position to pick.
  return QRect(visibleMap.center(), QSize(1, 1));
}

QRect SymbolAround(QPoint centre, QSize symbol) {
  return QRect(centre - QPoint(symbol.width() / 2, symbol.height() / 2), symbol);
}

bool ClearOfControls(QPoint centre, QSize symbol, const std::vector<QRect>& controls) {
  const QRect drawn = SymbolAround(centre, symbol);
  for (const QRect& control : controls)
    if (drawn.intersects(control)) return false;
  return true;
}

void StartEstimate(PositionEstimate& e, int64_t nowMs) {
  e.marked = false;
  e.resultShown = false;
  e.imcStartMs = nowMs;
}

// A second call overwrites the cross, position and time together, so the score never mixes two
// clicks.
void MarkEstimate(PositionEstimate& e, QPointF at, QPointF truePosition, int64_t nowMs) {
  e.marked = true;
  e.cross = at;
  e.truePosition = truePosition;
  e.markMs = nowMs;
}

bool ScoreEstimate(PositionEstimate& e, int layoutWidth) {
  if (!e.marked) return false;
  // Cleared so that a second call without a new mark adds no duplicate result.
  e.marked = false;
  e.results.push_back({EstimateErrorNm(e.cross, e.truePosition, layoutWidth),
                       static_cast<double>(e.markMs - e.imcStartMs) / 1000.0});
  e.resultShown = true;
  return true;
}

bool DismissEstimate(PositionEstimate& e) {
  const bool had = e.resultShown;
  e.resultShown = false;
  return had;
}
