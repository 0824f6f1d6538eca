#include "toolkit/sparselayer.h"

#include <QPainter>
#include <QTransform>

#include <algorithm>

#include "toolkit/deviceimage.h"

namespace {

// Each of the four bytes of x times a / 255, rounded as Qt rounds them.
inline QRgb ByteMul(QRgb x, uint a) {
  uint t = (x & 0xff00ff) * a;
  t = (t + ((t >> 8) & 0xff00ff) + 0x800080) >> 8;
  t &= 0xff00ff;
  x = ((x >> 8) & 0xff00ff) * a;
  x = x + ((x >> 8) & 0xff00ff) + 0x800080;
  x &= 0xff00ff00;
  return x | t;
}

// A premultiplied pixel over another.
inline QRgb SourceOver(QRgb source, QRgb destination) {
  const uint alpha = qAlpha(source);
  if (alpha == 255) return source;
  return source + ByteMul(destination, 255 - alpha);
}

}  // namespace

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
  rowRun_.assign(device_.height() + 1, 0);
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
      rowRun_[top + row] = runs_.size();
      for (int x = 0; x < device_.width();) {
        if (line[x] == 0) {
          ++x;
          continue;
        }
        int end = x + 1;
        while (end < device_.width() && line[end] != 0) ++end;
        runs_.push_back({top + row, x, end - x});
        runPixel_.push_back(pixels_.size());
        pixels_.insert(pixels_.end(), line + x, line + end);
        x = end;
      }
    }
  }
  rowRun_[device_.height()] = runs_.size();
  band_ = QImage();
  runs_.shrink_to_fit();
  runPixel_.shrink_to_fit();
  pixels_.shrink_to_fit();
}

void SparseLayer::Clear() {
  layout_ = device_ = QSize();
  runs_.clear();
  rowRun_.clear();
  runPixel_.clear();
  pixels_.clear();
}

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
  const QRect r = within & QRect(QPoint(0, 0), device_);
  if (r.isEmpty()) return;
  for (int y = r.top(); y <= r.bottom(); ++y) {
    const std::size_t first = rowRun_[y], last = rowRun_[y + 1];
    if (first == last) continue;
    auto* line = reinterpret_cast<QRgb*>(target.scanLine(y));
    for (std::size_t i = first; i < last; ++i) {
      const Run& run = runs_[i];
      const int left = std::max(run.x, r.left());
      const int right = std::min(run.x + run.length, r.right() + 1);
      const QRgb* from = pixels_.data() + runPixel_[i] + (left - run.x);
      for (int x = left; x < right; ++x, ++from) line[x] = SourceOver(*from, line[x]);
    }
  }
}

std::size_t SparseLayer::Bytes() const {
  return runs_.size() * sizeof(Run) + rowRun_.size() * sizeof(std::size_t) +
         runPixel_.size() * sizeof(std::size_t) + pixels_.size() * sizeof(QRgb);
}
