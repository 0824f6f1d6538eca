#include "toolkit/canvas.h"

#include "toolkit/fonts.h"

void Canvas::SetFontName(const QString& name) {
  if (name == fontName_) return;
  fontName_ = name;
  fontDirty_ = true;
}

void Canvas::SetFontSize(int points) {
  if (points == fontPoints_) return;
  fontPoints_ = points;
  fontDirty_ = true;
}

const QFont& Canvas::Font() {
  if (fontDirty_) {
    font_ = DesignFont(fontName_, fontPoints_);
    fontDirty_ = false;
  }
  return font_;
}

QPainter& Canvas::Painter() {
  if (!painter_.isActive()) {
    painter_.begin(image_);
    painter_.setRenderHint(QPainter::Antialiasing, false);
    painter_.setRenderHint(QPainter::TextAntialiasing, true);
  }
  return painter_;
}

void Canvas::End() {
  if (painter_.isActive()) painter_.end();
}

void Canvas::UsePen(QPainter& p) {
  p.setRenderHint(QPainter::Antialiasing, antialias_);
  if (penWidth_ == 1)
    p.setPen(QPen(pen_, 0));
  else
    p.setPen(QPen(pen_, penWidth_, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
}

QPointF Canvas::LinePoint(int x, int y) const {
  const double shift = antialias_ && penWidth_ % 2 == 1 ? 0.5 : 0;
  return {x + shift, y + shift};
}

void Canvas::LineTo(int x, int y) {
  QPainter& p = Painter();
  if (penWidth_ == 1 && !antialias_) {
    // The one-pixel line, as it always was: no change of render hints.
    p.setPen(QPen(pen_, 0));
    p.drawLine(penX_, penY_, x, y);
  } else {
    UsePen(p);
    p.drawLine(LinePoint(penX_, penY_), LinePoint(x, y));
    p.setRenderHint(QPainter::Antialiasing, false);
  }
  penX_ = x;
  penY_ = y;
}

void Canvas::Rectangle(const QRect& rect) {
  QPainter& p = Painter();
  if (brushStyle_ == BrushStyle::Solid) p.fillRect(rect, brush_);
  // The outline runs along the edge pixels, widening inwards.
  p.setRenderHint(QPainter::Antialiasing, false);
  for (int i = 0; i < penWidth_ && 2 * i < rect.width() && 2 * i < rect.height(); ++i) {
    p.setPen(QPen(pen_, 0));
    p.drawRect(rect.adjusted(i, i, -i - 1, -i - 1));
  }
}

void Canvas::TextOut(int x, int y, const QString& text) {
  QPainter& p = Painter();
  p.setFont(Font());
  QFontMetrics metrics(p.font());
  if (brushStyle_ == BrushStyle::Solid)
    p.fillRect(x, y, metrics.horizontalAdvance(text), metrics.height(), brush_);
  p.setPen(fontColor_);
  p.drawText(x, y + metrics.ascent(), text);
}

int Canvas::TextWidth(const QString& text) {
  return QFontMetrics(Font()).horizontalAdvance(text);
}

int Canvas::TextHeight() {
  return QFontMetrics(Font()).height();
}

void Canvas::Draw(int x, int y, const QImage& image) {
  QPainter& p = Painter();
  p.setCompositionMode(image.hasAlphaChannel() ? QPainter::CompositionMode_SourceOver
                                               : QPainter::CompositionMode_Source);
  p.drawImage(x, y, image);
  p.setCompositionMode(QPainter::CompositionMode_SourceOver);
}
