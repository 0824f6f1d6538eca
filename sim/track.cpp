#include "sim/track.h"

#include <QPainter>

#include <cmath>

#include "toolkit/palette.h"

namespace {

// A dark grey, apart from the chart's black ink and from the overlay's colours.
const QColor TrackInk{40, 40, 40};

QPen TrackPen(qreal width) {
  return QPen(TrackInk, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

}  // namespace

bool TrackStore::Record(QPointF at) {
  points_.push_back({at, breakNext_ || points_.empty()});
  breakNext_ = false;
  if (points_.size() < TrackHourPoints + TrackTrimPoints) return false;
  points_.erase(points_.begin(), points_.begin() + TrackTrimPoints);
  points_.front().startsSegment = true;
  return true;
}

void TrackStore::Clear() {
  points_.clear();
  breakNext_ = true;
}

std::size_t TrackStore::SegmentCount() const {
  std::size_t n = 0;
  for (const TrackPoint& p : points_) n += p.startsSegment ? 1 : 0;
  return n;
}

void GroundTrack::Prepare(QSize mapSize, qreal lineWidth) {
  lineWidth_ = lineWidth;
  layer_ = QImage(mapSize, QImage::Format_ARGB32_Premultiplied);
  layer_.fill(Qt::transparent);
  base_ = QImage();
  baseValid_ = false;
  RedrawLayer();
}

QRect GroundTrack::SegmentRect(QPointF a, QPointF b) const {
  const int pad = static_cast<int>(std::ceil(lineWidth_)) + 1;
  const QRectF span = QRectF(a, b).normalized();
  return span.toAlignedRect().adjusted(-pad, -pad, pad, pad);
}

void GroundTrack::Record(QPointF at, const QImage& mapBackground) {
  if (store_.Record(at)) {
    RedrawLayer();
    baseValid_ = false;
    return;
  }
  const auto& points = store_.Points();
  if (layer_.isNull() || points.size() < 2 || points.back().startsSegment) return;
  const QPointF from = points[points.size() - 2].at;
  {
    QPainter p(&layer_);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(TrackPen(lineWidth_));
    p.drawLine(from, at);
  }
  if (baseValid_) MendBase(SegmentRect(from, at), mapBackground);
}

void GroundTrack::Clear() {
  store_.Clear();
  if (!layer_.isNull()) layer_.fill(Qt::transparent);
  baseValid_ = false;
}

void GroundTrack::Release() {
  layer_ = QImage();
  base_ = QImage();
  baseValid_ = false;
}

void GroundTrack::RedrawLayer() {
  if (layer_.isNull()) return;
  layer_.fill(Qt::transparent);
  QPainter p(&layer_);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(TrackPen(lineWidth_));
  const auto& points = store_.Points();
  for (std::size_t i = 1; i < points.size(); ++i)
    if (!points[i].startsSegment) p.drawLine(points[i - 1].at, points[i].at);
}

void GroundTrack::MendBase(const QRect& rect, const QImage& mapBackground) {
  const QRect r = rect.intersected(base_.rect());
  if (r.isEmpty()) return;
  QPainter p(&base_);
  p.setCompositionMode(QPainter::CompositionMode_Source);
  p.drawImage(r.topLeft(), mapBackground, r);
  p.setCompositionMode(QPainter::CompositionMode_SourceOver);
  p.drawImage(r.topLeft(), layer_, r);
}

const QImage& GroundTrack::Base(const QImage& mapBackground) {
  if (!baseValid_) {
    if (base_.size() != mapBackground.size())
      base_ = QImage(mapBackground.size(), QImage::Format_RGB32);
    MendBase(base_.rect(), mapBackground);
    baseValid_ = true;
  }
  return base_;
}
