/*
 * Shows one image while pool threads draw the other. For and Prepare first call Collect, which
 * marks the back image as holding its view once the last band has ended. For then swaps that image
 * to the front if its view is wanted, or else magnifies the ×1 chart and calls Start. The view
 * records change only in the calling thread; workers write nothing but the back image's pixels.
 */
#include "map/zoomedchart.h"

#include <QPainter>
#include <QThread>
#include <QtConcurrent>

#include <algorithm>
#include <utility>

#include "toolkit/deviceimage.h"

ZoomedChart::~ZoomedChart() {
  Wait();
}

void ZoomedChart::SetPainter(Painter paint) {
  Wait();
  paint_ = std::move(paint);
}

void ZoomedChart::Reset() {
  Wait();
  front_ = back_ = QImage();
  frontView_.reset();
  backView_.reset();
  rendering_.reset();
  frontSharp_ = false;
}

bool ZoomedChart::Busy() const {
  return std::any_of(bands_.begin(), bands_.end(),
                     [](const QFuture<void>& band) { return !band.isFinished(); });
}

void ZoomedChart::Wait() {
  for (QFuture<void>& band : bands_) band.waitForFinished();
  Collect();
}

void ZoomedChart::Collect() {
  // With no bands left this passes, and the empty rendering_ leaves backView_ alone.
  if (Busy()) return;
  bands_.clear();
  if (rendering_) backView_ = std::exchange(rendering_, std::nullopt);
}

bool ZoomedChart::Fits(const QImage& chart) const {
  return !front_.isNull() && front_.size() == chart.size() &&
         front_.devicePixelRatio() == chart.devicePixelRatio();
}

void ZoomedChart::Start(const MapView& view, QSize layout) {
  if (!paint_ || back_.isNull()) return;
  rendering_ = view;
  // Cleared before the first write, so that For cannot swap in a half-drawn image.
  backView_.reset();
  // Bands side by side on the thread pool, straight into the image's rows.
  uchar* const bits = back_.bits();
  const qsizetype stride = back_.bytesPerLine();
  const int width = back_.width(), height = back_.height();
  const qreal ratio = back_.devicePixelRatio();
  const QSize size = layout * view.zoom;
  const QPointF corner = view.origin * view.zoom;
  const int bands = std::clamp(QThread::idealThreadCount(), 1, 4);
  for (int k = 0; k < bands; ++k) {
    // Neighbouring bands share a rounded edge, so no row is missed or drawn twice: height 10 in 4
    // bands gives 2, 3, 2 and 3 rows.
    const int top = height * k / bands, rows = height * (k + 1) / bands - top;
    if (rows <= 0) continue;
    bands_.push_back(QtConcurrent::run([=, paint = paint_] {
      // This wraps back_'s memory without owning it, so back_ must outlive the band.
      QImage band(bits + top * stride, width, rows, stride, QImage::Format_RGB32);
      band.setDevicePixelRatio(ratio);
      band.fill(Qt::white);
      paint(band, size, corner + QPointF(0, top / ratio));
    }));
  }
}

const QImage& ZoomedChart::For(const MapView& view, QSize layout, const QImage& chart) {
  if (!Fits(chart)) {
    Reset();
    front_ = QImage(chart.size(), QImage::Format_RGB32);
    front_.setDevicePixelRatio(chart.devicePixelRatio());
    back_ = front_.copy();
  }
  Collect();
  if (frontView_ == view && frontSharp_) return front_;
  if (backView_ == view) {
    // The old front stays ready for its view if it was sharp.
    const bool wasSharp = frontSharp_;
    std::swap(front_, back_);
    std::swap(frontView_, backView_);
    frontSharp_ = true;
    // A magnified picture must not count as ready, or a later swap would call it sharp.
    if (!wasSharp) backView_.reset();
    return front_;
  }
  if (frontView_ != view) {
    // Until the sharp chart is ready, the ×1 chart magnified: its pixels
    // where they will be, only coarser.
    QPainter p(&front_);
    p.setCompositionMode(QPainter::CompositionMode_Source);
    const QRectF all(QPointF(0, 0), QSizeF(layout));
    p.drawImage(all, chart, DeviceRect(view.MapRect(all), chart.devicePixelRatio()));
    frontView_ = view;
    frontSharp_ = false;
  }
  // While another view renders, this one waits for a later call.
  if (!Busy() && rendering_ != view) Start(view, layout);
  return front_;
}

void ZoomedChart::Prepare(const MapView& view, QSize layout) {
  Collect();
  if (Busy() || back_.isNull() || backView_ == view || (frontView_ == view && frontSharp_)) return;
  Start(view, layout);
}
