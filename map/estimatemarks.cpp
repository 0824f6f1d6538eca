/*
 * Draws the marks of a position estimate and works out the rectangle they cover. Until a result is
 * shown there is only the cross; afterwards the line, the dot, the cross and the label are painted
 * in that order, later ones on top. LabelRect serves both the drawing and the covered rectangle,
 * so the two agree on the label's place when given the same arguments.
 */
#include "map/estimatemarks.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QStringList>

#include <algorithm>

#include "toolkit/fonts.h"
#include "toolkit/palette.h"

namespace {

QFont LabelFont(int pixels) {
  QFont font(SerifFace);
  font.setPixelSize(std::max(1, pixels));
  return font;
}

// The newest result's error comes first, then a summary over all results; without results there
// are no lines and the label shrinks to its padding.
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
  // With crossHalf 8 the label stands 16 pixels to the side of the cross's centre and 8 above or
  // below it.
  const int gap = 2 * look.crossHalf;
  if (e.cross.x() < e.truePosition.x())
    r.moveRight(c.x() - gap);
  else
    r.moveLeft(c.x() + gap);
  if (e.cross.y() < e.truePosition.y())
    r.moveBottom(c.y() - gap / 2);
  else
    r.moveTop(c.y() + gap / 2);
  // The left and top edges are corrected last, so a label larger than the visible map keeps its
  // start in view and loses its end.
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
    // Half a pixel inwards puts the one-pixel pen on pixel centres, so the outline stays inside r.
    p.drawRect(QRectF(r).adjusted(0.5, 0.5, -0.5, -0.5));
    p.setFont(LabelFont(look.fontPixels));
    const QFontMetrics m(p.font());
    // Font and padding must match those in LabelRect, or the text no longer fits its box.
    const int pad = std::max(2, look.fontPixels / 4);
    // drawText takes the baseline, hence the ascent below the padding.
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
  // Leaves room for the stroke and its smoothed edge beyond the cross's ends: crossHalf 8 and
  // lineWidth 2 give 11, a square of 23 pixels.
  const int half = look.crossHalf + look.lineWidth + 1;
  QRect r = AroundPoint(e.cross, half);
  if (e.resultShown) {
    // The union is a bounding rectangle, so it also takes in the dashed line between the two
    // points.
    r |= AroundPoint(e.truePosition, half);
    r |= LabelRect(e, look, visibleMap);
  }
  return r;
}
