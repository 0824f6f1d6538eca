#include "toolkit/canvas.h"

#include "toolkit/deviceimage.h"
#include "toolkit/fonts.h"

#include <algorithm>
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
    const QFont next = DesignFont(fontName_, fontPoints_);
    // Switching back and forth between names that resolve to one font keeps
    // what was measured.
    if (!metrics_ || next != font_) {
      font_ = next;
      metrics_.emplace(font_);
      laidOut_.clear();
    }
    fontDirty_ = false;
  }
  return font_;
}

const QFontMetrics& Canvas::Metrics() {
  Font();
  return *metrics_;
}

const Canvas::LaidOutText& Canvas::LaidOut(const QString& text) {
  const QFontMetrics& metrics = Metrics();
  auto it = laidOut_.find(text);
  if (it == laidOut_.end()) {
    // A canvas draws a few fixed texts; should one draw ever-changing ones,
    // the cache starts again rather than grow.
    if (laidOut_.size() >= 64) laidOut_.clear();
    QStaticText laidOut(text);
    laidOut.setTextFormat(Qt::PlainText);
    laidOut.setPerformanceHint(QStaticText::AggressiveCaching);
    laidOut.prepare(QTransform(), font_);
    it = laidOut_.insert(text, {laidOut, metrics.horizontalAdvance(text)});
  }
  return *it;
}

QPainter& Canvas::Painter() {
  if (!painter_.isActive()) {
    ratio_ = image_->devicePixelRatio();
    painter_.begin(image_);
    painter_.setRenderHint(QPainter::Antialiasing, false);
    painter_.setRenderHint(QPainter::TextAntialiasing, true);
    if (clip_) painter_.setClipRect(*clip_);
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
  if (WholePen()) {
    const double shift = antialias_ && static_cast<int>(penWidth_) % 2 == 1 ? 0.5 : 0;
    return {x + shift, y + shift};
  }
  // An odd number of device pixels is centred on a device pixel, an even one
  // on the edge between two, nearest the layout pixel's centre.
  const bool odd = std::lround(penWidth_ * ratio_) % 2 == 1;
  auto along = [this, odd](int v) {
    const double c = (v + 0.5) * ratio_;
    return (odd ? std::floor(c) + 0.5 : std::round(c)) / ratio_;
  };
  return {along(x), along(y)};
}

void Canvas::SetClipRect(const QRect& rect) {
  clip_ = rect;
  if (painter_.isActive()) painter_.setClipRect(rect);
}

void Canvas::ClearClip() {
  clip_.reset();
  if (painter_.isActive()) painter_.setClipping(false);
}

void Canvas::LineTo(int x, int y) {
  QPainter& p = Painter();
  if (penWidth_ == 1 && !antialias_ && ratio_ == 1) {
    // The one-pixel line, as it always was: no change of render hints.
    p.setPen(QPen(pen_, 0));
    p.drawLine(penX_, penY_, x, y);
  } else if (penWidth_ == 1 && !antialias_) {
    if (x == penX_ && y == penY_) {
      p.fillRect(QRectF(x, y, 1, 1), pen_);
    } else {
      // On finer device pixels: a line one layout pixel wide through the
      // centres of the layout pixels a one-pixel line covers at ratio 1, so
      // that it covers the same places, drawn at the device's resolution.
      p.setPen(QPen(pen_, 1, Qt::SolidLine, Qt::SquareCap));
      p.drawLine(QPointF(penX_ + 0.5, penY_ + 0.5), QPointF(x + 0.5, y + 0.5));
    }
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
  if (!WholePen()) {
    // Its device pixels: bands of the pen's width inside the rectangle's
    // device pixels.
    const QRect d = DeviceRect(rect, ratio_).toAlignedRect();
    const int w =
        std::min<int>(std::lround(penWidth_ * ratio_), (std::min(d.width(), d.height()) + 1) / 2);
    p.setWorldTransform(QTransform::fromScale(1 / ratio_, 1 / ratio_));
    p.fillRect(QRect(d.left(), d.top(), d.width(), w), pen_);
    p.fillRect(QRect(d.left(), d.bottom() - w + 1, d.width(), w), pen_);
    p.fillRect(QRect(d.left(), d.top(), w, d.height()), pen_);
    p.fillRect(QRect(d.right() - w + 1, d.top(), w, d.height()), pen_);
    p.resetTransform();
    return;
  }
  for (int i = 0; i < penWidth_ && 2 * i < rect.width() && 2 * i < rect.height(); ++i) {
    p.setPen(QPen(pen_, 0));
    p.drawRect(rect.adjusted(i, i, -i - 1, -i - 1));
  }
}

void Canvas::TextOut(int x, int y, const QString& text) {
  QPainter& p = Painter();
  const QFontMetrics& metrics = Metrics();
  const LaidOutText& laidOut = LaidOut(text);
  p.setFont(font_);
  if (brushStyle_ == BrushStyle::Solid) p.fillRect(x, y, laidOut.width, metrics.height(), brush_);
  p.setPen(fontColor_);
  p.drawStaticText(x, y, laidOut.text);
}

int Canvas::TextWidth(const QString& text) {
  return LaidOut(text).width;
}

int Canvas::TextHeight() {
  return Metrics().height();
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

void Canvas::Polygon(const QPolygon& points) {
  QPainter& p = Painter();
  p.setPen(QPen(pen_, 0));
  if (brushStyle_ == BrushStyle::Solid)
    p.setBrush(brush_);
  else
    p.setBrush(Qt::NoBrush);
  p.drawPolygon(points);
  p.setBrush(Qt::NoBrush);
}
