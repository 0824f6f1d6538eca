#include "map/quizlayer.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>

#include <algorithm>
#include <cmath>

#include "toolkit/canvas.h"
#include "toolkit/deviceimage.h"
#include "toolkit/fonts.h"
#include "toolkit/palette.h"

namespace {

QFont LabelFont(int pixels) {
  QFont font(SerifFace);
  font.setPixelSize(std::max(1, pixels));
  font.setBold(true);
  return font;
}

int Pad(const MapMarksLook& look) {
  return std::max(2, look.estimate.fontPixels / 4);
}

// The label beside the middle of the line, on its right-hand side seen from
// the station, and inside the visible map.
QRect LabelRect(const QuizTruth& t, const MapMarksLook& look) {
  const QFontMetrics m(LabelFont(look.estimate.fontPixels));
  const int pad = Pad(look);
  QRect r(0, 0, m.horizontalAdvance(t.label) + 2 * pad, m.height() + 2 * pad);
  const QPointF d = t.aircraft - t.station;
  const double length = std::max(1.0, std::hypot(d.x(), d.y()));
  // Away from the line by half the label's diagonal, so that it never
  // covers the line whatever the line's direction.
  const double away = std::hypot(r.width(), r.height()) / 2 + look.estimate.lineWidth;
  const QPointF normal(-d.y() / length, d.x() / length);
  r.moveCenter(((t.station + t.aircraft) / 2 + normal * away).toPoint());
  const QRect& v = look.visibleMap;
  if (r.right() > v.right()) r.moveRight(v.right());
  if (r.bottom() > v.bottom()) r.moveBottom(v.bottom());
  if (r.left() < v.left()) r.moveLeft(v.left());
  if (r.top() < v.top()) r.moveTop(v.top());
  return r;
}

// The truth as the view shows it: its points in the image's pixels.
QuizTruth InView(const QuizTruth& t, const MapView& view) {
  return {view.ToView(t.station), view.ToView(t.aircraft), t.label};
}

}  // namespace

void DrawQuizTruth(QPainter& p, const QuizTruth& t, const MapMarksLook& look) {
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  const int width = look.estimate.lineWidth;
  p.setPen(QPen(palette::Blue, width, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(t.station, t.aircraft);
  p.setBrush(palette::Blue);
  p.drawEllipse(t.aircraft, width * 1.5, width * 1.5);
  const QRect r = LabelRect(t, look);
  p.setPen(QPen(palette::Blue, 1));
  p.setBrush(palette::White);
  p.drawRect(QRectF(r).adjusted(0.5, 0.5, -0.5, -0.5));
  p.setFont(LabelFont(look.estimate.fontPixels));
  const QFontMetrics m(p.font());
  const int pad = Pad(look);
  p.drawText(r.left() + pad, r.top() + pad + m.ascent(), t.label);
  p.restore();
}

QRect QuizTruthRect(const QuizTruth& t, const MapMarksLook& look) {
  const int half = 2 * look.estimate.lineWidth + 2;
  const QRectF line = QRectF(t.station, t.aircraft).normalized();
  return line.toAlignedRect().adjusted(-half, -half, half, half) | LabelRect(t, look);
}

LayerChange QuizLayer::Change(const MapScene& scene) {
  const bool now = scene.quiz != nullptr;
  if (!now && !shown_) return LayerChange::None();
  if (now && shown_ && InView(*scene.quiz, scene.view) == *shown_) return LayerChange::None();
  return LayerChange::In(shownRect_ | Uncut(scene));
}

QRect QuizLayer::Uncut(const MapScene& scene) const {
  return scene.quiz ? QuizTruthRect(InView(*scene.quiz, scene.view), scene.look) : QRect();
}

void QuizLayer::Compose(const MapScene& scene, Canvas& map, const QRect& device) {
  if (!scene.quiz) return;
  const QRect cover = DeviceRect(Uncut(scene), map.ImageRatio()).toAlignedRect();
  if (!cover.intersects(device)) return;
  // Within the part composed whole (Uncut): drawn as on the whole map.
  DrawQuizTruth(map.RawPainter(), InView(*scene.quiz, scene.view), scene.look);
}

void QuizLayer::Shown(const MapScene& scene) {
  shown_.reset();
  if (scene.quiz) shown_ = InView(*scene.quiz, scene.view);
  shownRect_ = Uncut(scene);
}
