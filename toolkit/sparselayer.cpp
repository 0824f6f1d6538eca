/*
 * Draws a layer band by band into a temporary image and keeps only the pixels that are not fully
 * transparent, as runs to be composed later over a target of the same device size. The draw
 * callback is repeated for each band, so lower bands need a smaller image but more drawing.
 */
#include "toolkit/sparselayer.h"

#include <QPainter>
#include <QTransform>

#include <algorithm>

#include "toolkit/deviceimage.h"

SparseLayer::SparseLayer() = default;
SparseLayer::~SparseLayer() = default;

void SparseLayer::Draw(QSize layout, double ratio, int bandRows,
                       const std::function<void(Canvas&)>& draw) {
  Clear();
  layout_ = layout;
  device_ = DeviceSize(layout, ratio);
  const int rowsPerBand = bandRows > 0 ? std::min(bandRows, device_.height()) : device_.height();
  // The band lives while the layer is drawn only.
  canvas_.reset();
  band_ = QImage(device_.width(), std::max(rowsPerBand, 1), QImage::Format_ARGB32_Premultiplied);
  band_.setDevicePixelRatio(ratio);
  canvas_ = std::make_unique<Canvas>(&band_);
  runs_.Start(device_.height());
  // With 150 device rows and 64 per band, draw runs for tops 0, 64 and 128, and the last band
  // gives 22 rows. It must paint the same picture each time, or the bands will not join.
  for (int top = 0; top < device_.height(); top += rowsPerBand) {
    canvas_->End();
    band_.fill(Qt::transparent);
    // The band's rows as the whole picture's: everything drawn lands where
    // it would on a picture of the whole size.
    canvas_->RawPainter().setWorldTransform(QTransform::fromTranslate(0, -top / ratio));
    draw(*canvas_);
    canvas_->End();
    const int rows = std::min(rowsPerBand, device_.height() - top);
    for (int row = 0; row < rows; ++row) {
      const auto* line = reinterpret_cast<const QRgb*>(band_.constScanLine(row));
      for (int x = 0; x < device_.width();) {
        // In premultiplied form a fully transparent pixel is 0 in all four channels, so gaps need
        // no alpha test.
        if (line[x] == 0) {
          ++x;
          continue;
        }
        int end = x + 1;
        while (end < device_.width() && line[end] != 0) ++end;
        runs_.Add(top + row, x, line + x, end - x);
        x = end;
      }
    }
  }
  runs_.Finish();
  band_ = QImage();
}

void SparseLayer::Clear() {
  layout_ = device_ = QSize();
  runs_.Clear();
}

// Before the first Draw there is no canvas, so one over a single pixel is made to give the
// reference something to refer to.
Canvas& SparseLayer::LastCanvas() {
  if (!canvas_) {
    band_ = QImage(1, 1, QImage::Format_ARGB32_Premultiplied);
    canvas_ = std::make_unique<Canvas>(&band_);
  }
  return *canvas_;
}

void SparseLayer::ComposeOver(QImage& target) const {
  ComposeOver(target, QRect(QPoint(0, 0), device_));
}

void SparseLayer::ComposeOver(QImage& target, const QRect& within) const {
  Q_ASSERT(target.size() == device_ && target.depth() == 32);
  runs_.ComposeOver(target, within & QRect(QPoint(0, 0), device_));
}

std::size_t SparseLayer::Bytes() const {
  return runs_.Bytes();
}
