#include "sim/estimate.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>

#include <cmath>
#include <numeric>

#include "toolkit/fonts.h"
#include "sim/arith.h"
#include "toolkit/palette.h"

namespace {

QString OneDecimal(double v) {
  return QString::number(v, 'f', 1).replace('.', ',');
}

QFont LabelFont(int pixels) {
  QFont font(SerifFace);
  font.setPixelSize(std::max(1, pixels));
  return font;
}

QStringList LabelLines(const PositionEstimate& e) {
  if (e.results.empty()) return {};
  return {EstimateErrorText(e.results.back().errorNm),
          EstimateSummaryText(e.results.size(), e.MeanErrorNm())};
}

// The label lies beside the cross, on the side away from the true position,
// where the aircraft flies on, and inside the visible map.
QRect LabelRect(const PositionEstimate& e, const EstimateLook& look, QRect visibleMap) {
  const QFontMetrics m(LabelFont(look.fontPixels));
  int width = 0;
  const QStringList lines = LabelLines(e);
  for (const QString& line : lines) width = std::max(width, m.horizontalAdvance(line));
  const int pad = std::max(2, look.fontPixels / 4);
  QRect r(0, 0, width + 2 * pad, static_cast<int>(lines.size()) * m.height() + 2 * pad);
  const QPoint c = e.cross.toPoint();
  const int gap = 2 * look.crossHalf;
  if (e.cross.x() < e.truePosition.x())
    r.moveRight(c.x() - gap);
  else
    r.moveLeft(c.x() + gap);
  if (e.cross.y() < e.truePosition.y())
    r.moveBottom(c.y() - gap / 2);
  else
    r.moveTop(c.y() + gap / 2);
  if (r.right() > visibleMap.right()) r.moveRight(visibleMap.right());
  if (r.bottom() > visibleMap.bottom()) r.moveBottom(visibleMap.bottom());
  if (r.left() < visibleMap.left()) r.moveLeft(visibleMap.left());
  if (r.top() < visibleMap.top()) r.moveTop(visibleMap.top());
  return r;
}

QRect AroundPoint(QPointF at, int half) {
  const QPoint c = at.toPoint();
  return QRect(c.x() - half, c.y() - half, 2 * half + 1, 2 * half + 1);
}

}  // namespace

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
  if (results.empty()) return 0;
  double sum = 0;
  for (const EstimateResult& r : results) sum += r.errorNm;
  return sum / static_cast<double>(results.size());
}

QRect HidingArea(QRect visibleMap, QSize symbol) {
  const int halfW = symbol.width() / 2, halfH = symbol.height() / 2;
  const QRect area = visibleMap.adjusted(halfW, halfH, -halfW, -halfH);
  if (area.width() > 0 && area.height() > 0) return area;
  return QRect(visibleMap.center(), QSize(1, 1));
}

void StartEstimate(PositionEstimate& e, int64_t nowMs) {
  e.marked = false;
  e.resultShown = false;
  e.imcStartMs = nowMs;
}

void MarkEstimate(PositionEstimate& e, QPointF at, QPointF truePosition, int64_t nowMs) {
  e.marked = true;
  e.cross = at;
  e.truePosition = truePosition;
  e.markMs = nowMs;
}

bool ScoreEstimate(PositionEstimate& e, int layoutWidth) {
  if (!e.marked) return false;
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

void DrawEstimateMarks(QPainter& p, const PositionEstimate& e, uint8_t conditions,
                       const EstimateLook& look, QRect visibleMap) {
  if (!e.HasMarks(conditions)) return;
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  const qreal h = look.crossHalf;
  auto cross = [&](QPointF c) {
    p.setPen(QPen(palette::Red, look.lineWidth, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(c + QPointF(-h, -h), c + QPointF(h, h));
    p.drawLine(c + QPointF(-h, h), c + QPointF(h, -h));
  };
  if (e.resultShown) {
    p.setPen(QPen(palette::Red, std::max(1, look.lineWidth / 2), Qt::DashLine));
    p.drawLine(e.cross, e.truePosition);
    // The true position: a blue dot where the aircraft's centre was.
    p.setPen(QPen(palette::Blue, look.lineWidth));
    p.setBrush(palette::Blue);
    p.drawEllipse(e.truePosition, h * 0.6, h * 0.6);
    cross(e.cross);
    const QRect r = LabelRect(e, look, visibleMap);
    p.setPen(QPen(palette::Black, 1));
    p.setBrush(palette::Yellow);
    p.drawRect(QRectF(r).adjusted(0.5, 0.5, -0.5, -0.5));
    p.setFont(LabelFont(look.fontPixels));
    const QFontMetrics m(p.font());
    const int pad = std::max(2, look.fontPixels / 4);
    int y = r.top() + pad + m.ascent();
    for (const QString& line : LabelLines(e)) {
      p.drawText(r.left() + pad, y, line);
      y += m.height();
    }
  } else {
    cross(e.cross);
  }
  p.restore();
}

QRect EstimateMarksRect(const PositionEstimate& e, uint8_t conditions, const EstimateLook& look,
                        QRect visibleMap) {
  if (!e.HasMarks(conditions)) return {};
  const int half = look.crossHalf + look.lineWidth + 1;
  QRect r = AroundPoint(e.cross, half);
  if (e.resultShown) {
    r |= AroundPoint(e.truePosition, half);
    r |= LabelRect(e, look, visibleMap);
  }
  return r;
}
