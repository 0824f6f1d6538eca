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

void Canvas::LineTo(int x, int y) {
  QPainter& p = Painter();
  p.setPen(QPen(pen_, 0));
  p.drawLine(penX_, penY_, x, y);
  penX_ = x;
  penY_ = y;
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

void Canvas::DrawPart(const QRect& r, const QImage& image) {
  QPainter& p = Painter();
  p.setCompositionMode(image.hasAlphaChannel() ? QPainter::CompositionMode_SourceOver
                                               : QPainter::CompositionMode_Source);
  p.drawImage(r.topLeft(), image, r);
  p.setCompositionMode(QPainter::CompositionMode_SourceOver);
}

void Canvas::Draw(int x, int y, const QImage& image) {
  QPainter& p = Painter();
  p.setCompositionMode(image.hasAlphaChannel() ? QPainter::CompositionMode_SourceOver
                                               : QPainter::CompositionMode_Source);
  p.drawImage(x, y, image);
  p.setCompositionMode(QPainter::CompositionMode_SourceOver);
}
