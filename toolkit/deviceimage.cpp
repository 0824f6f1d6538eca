/*
 * Turns layout sizes into device sizes and makes images at them. One ratio for the whole process
 * is the default; an image keeps the ratio it was made with, so the ratio has to be set before
 * images are made. Relaxed atomic access is enough, as the number guards no other data.
 */
#include "toolkit/deviceimage.h"

#include <QGuiApplication>
#include <QScreen>

#include <atomic>
#include <cmath>

namespace {

// Read by the workers that render pictures, written once at start-up.
std::atomic<double> TheRatio{1.0};

// In floating point 100 x 1.1 lies just above 110, and rounding up alone would give 111. A true
// fraction still rounds up: 101 x 1.5 gives 152.
int DeviceLength(int layout, double ratio) {
  // A hair below the whole number, so that 100 x 1.1 stays 110.
  return static_cast<int>(std::ceil(layout * ratio - 1e-6));
}

}  // namespace

double PixelRatio() {
  return TheRatio.load(std::memory_order_relaxed);
}

void SetPixelRatio(double ratio) {
  TheRatio.store(ratio > 0 ? ratio : 1.0, std::memory_order_relaxed);
}

void TakeScreenPixelRatio() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  SetPixelRatio(screen ? screen->devicePixelRatio() : 1.0);
}

QSize DeviceSize(QSize layout, double ratio) {
  if (ratio == 1) return layout;
  return {DeviceLength(layout.width(), ratio), DeviceLength(layout.height(), ratio)};
}

QImage LayoutImage(QSize layout, QImage::Format format, double ratio) {
  QImage made(DeviceSize(layout, ratio), format);
  made.setDevicePixelRatio(ratio);
  return made;
}

QRectF DeviceRect(const QRectF& layout, double ratio) {
  return {layout.x() * ratio, layout.y() * ratio, layout.width() * ratio, layout.height() * ratio};
}

QRect PaintedRect(const QImage& image) {
  if (!image.hasAlphaChannel()) return image.rect();
  const QImage argb = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  QRect painted;
  for (int y = 0; y < argb.height(); ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
    int left = 0, right = argb.width() - 1;
    while (left <= right && qAlpha(line[left]) == 0) ++left;
    while (right >= left && qAlpha(line[right]) == 0) --right;
    // A wholly transparent row adds nothing; if all are, the result stays a null rectangle.
    if (left <= right) painted |= QRect(left, y, right - left + 1, 1);
  }
  return painted;
}

QRect PaintedLayoutRect(const QImage& image) {
  const QRect device = PaintedRect(image);
  if (device.isEmpty()) return {};
  const qreal r = image.devicePixelRatio();
  // At ratio 2, a device rectangle of 4 x 4 at (3, 3) becomes 2 x 2 at (1.5, 1.5), is aligned
  // outwards to 3 x 3 at (1, 1), and ends as 5 x 5 at (0, 0).
  return QRectF(device.x() / r, device.y() / r, device.width() / r, device.height() / r)
      .toAlignedRect()
      .adjusted(-1, -1, 1, 1);
}
