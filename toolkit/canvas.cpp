#include "toolkit/canvas.h"

#include "toolkit/fonts.h"

#include <cmath>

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
    ratio_ = image_->devicePixelRatio();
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
  if (ratio_ == 1) {
    p.setPen(QPen(pen_, 0));
    p.drawLine(penX_, penY_, x, y);
  } else if (x == penX_ && y == penY_) {
    p.fillRect(QRectF(x, y, 1, 1), pen_);
  } else {
    // On finer device pixels: a line one layout pixel wide through the
    // centres of the layout pixels a one-pixel line covers at ratio 1, so that
    // it covers the same places, drawn at the device's resolution.
    p.setPen(QPen(pen_, 1, Qt::SolidLine, Qt::SquareCap));
    p.drawLine(QPointF(penX_ + 0.5, penY_ + 0.5), QPointF(x + 0.5, y + 0.5));
  }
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

void Canvas::Draw(int x, int y, const QImage& image) {
  QPainter& p = Painter();
  p.setCompositionMode(image.hasAlphaChannel() ? QPainter::CompositionMode_SourceOver
                                               : QPainter::CompositionMode_Source);
  if (ratio_ == 1 || image.devicePixelRatio() != ratio_) {
    p.drawImage(x, y, image);
  } else {
    // Pixel for pixel at the nearest device pixel: on a fractional ratio a
    // layout pixel's edge may fall inside a device pixel, and the image would
    // be resampled (and drawn four times slower).
    p.setWorldTransform(QTransform::fromScale(1 / ratio_, 1 / ratio_));
    p.drawImage(QRectF(QPointF(std::round(x * ratio_), std::round(y * ratio_)), image.size()),
                image, QRectF(image.rect()));
    p.resetTransform();
  }
  p.setCompositionMode(QPainter::CompositionMode_SourceOver);
}
