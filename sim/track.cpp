#include "sim/track.h"

#include <QPainter>
#include <QtConcurrent>

#include <cmath>

#include "toolkit/deviceimage.h"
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
  DropPending();
  lineWidth_ = lineWidth;
  mapSize_ = mapSize;
  const bool had = !layer_.isNull();
  layer_ = QImage();
  base_ = QImage();
  baseValid_ = false;
  ++generation_;
  if (had) EnsureLayer();
}

void GroundTrack::EnsureLayer() {
  // Made when the track is first shown: a map-sized layer is much memory on
  // a large screen, and most runs never show the track.
  if (!layer_.isNull() || mapSize_.isEmpty()) return;
  layer_ = LayoutImage(mapSize_, QImage::Format_ARGB32_Premultiplied);
  layer_.fill(Qt::transparent);
  baseValid_ = false;
  ++generation_;
  RedrawLayer();
}

QRect GroundTrack::SegmentRect(QPointF a, QPointF b) const {
  const int pad = static_cast<int>(std::ceil(lineWidth_)) + 1;
  const QRectF span = QRectF(a, b).normalized();
  return span.toAlignedRect().adjusted(-pad, -pad, pad, pad);
}

void GroundTrack::DrawSegment(QImage& layer, std::size_t to) const {
  const auto& points = store_.Points();
  if (to == 0 || to >= points.size() || points[to].startsSegment) return;
  QPainter p(&layer);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(TrackPen(lineWidth_));
  p.drawLine(points[to - 1].at, points[to].at);
}

void GroundTrack::Record(QPointF at, const QImage& mapBackground) {
  // A fresh layer that is ready takes over; one still being drawn when the
  // next trim comes (six minutes later) is waited for.
  if (pending_.isValid() && (pending_.isFinished() || store_.WillTrim())) Settle(mapBackground);
  if (store_.Record(at)) {
    // The oldest points went: until the fresh layer is ready, the old one
    // goes on with the new segments.
    StartRedraw(mapBackground);
  }
  const auto& points = store_.Points();
  const std::size_t last = points.size() - 1;
  if (layer_.isNull() || last == 0 || points.back().startsSegment) return;
  DrawSegment(layer_, last);
  if (baseValid_) MendBase(SegmentRect(points[last - 1].at, at), mapBackground);
}

GroundTrack::Redrawn GroundTrack::Redraw(std::vector<TrackPoint> points, QSize size, qreal ratio,
                                         qreal lineWidth, QImage background) {
  Redrawn r;
  r.layer = QImage(size, QImage::Format_ARGB32_Premultiplied);
  r.layer.setDevicePixelRatio(ratio);
  r.layer.fill(Qt::transparent);
  {
    QPainter p(&r.layer);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(TrackPen(lineWidth));
    for (std::size_t i = 1; i < points.size(); ++i)
      if (!points[i].startsSegment) p.drawLine(points[i - 1].at, points[i].at);
  }
  if (!background.isNull()) {
    r.base = background.convertToFormat(QImage::Format_RGB32);
    QPainter(&r.base).drawImage(0, 0, r.layer);
  }
  return r;
}

void GroundTrack::StartRedraw(const QImage& mapBackground) {
  if (layer_.isNull()) return;
  const auto& points = store_.Points();
  pendingPoints_ = points.size();
  backgroundChanged_ = false;
  // The background is shared, not copied: a later change to it detaches the
  // window's copy and leaves the worker's as it was.
  pending_ = QtConcurrent::run(Redraw, std::vector<TrackPoint>(points.begin(), points.end()),
                               layer_.size(), layer_.devicePixelRatio(), lineWidth_,
                               baseValid_ ? mapBackground : QImage());
}

void GroundTrack::TakeRedrawn(const QImage& mapBackground) {
  Redrawn r = pending_.result();
  pending_ = QFuture<Redrawn>();
  // The segments recorded while the worker drew.
  const std::size_t n = store_.Points().size();
  for (std::size_t i = pendingPoints_; i < n; ++i) DrawSegment(r.layer, i);
  layer_ = r.layer;
  ++generation_;
  if (!baseValid_ || backgroundChanged_ || r.base.isNull()) {
    baseValid_ = false;
    return;
  }
  base_ = r.base;
  for (std::size_t i = pendingPoints_; i < n; ++i) {
    const auto& p = store_.Points();
    if (!p[i].startsSegment) MendBase(SegmentRect(p[i - 1].at, p[i].at), mapBackground);
  }
}

void GroundTrack::Settle(const QImage& mapBackground) {
  if (!pending_.isValid()) return;
  pending_.waitForFinished();
  TakeRedrawn(mapBackground);
}

void GroundTrack::DropPending() {
  if (!pending_.isValid()) return;
  pending_.waitForFinished();
  pending_ = QFuture<Redrawn>();
}

void GroundTrack::Clear() {
  DropPending();
  store_.Clear();
  if (!layer_.isNull()) layer_.fill(Qt::transparent);
  ++generation_;
  baseValid_ = false;
}

void GroundTrack::Release() {
  DropPending();
  layer_ = QImage();
  base_ = QImage();
  baseValid_ = false;
  ++generation_;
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
  // rect in layout pixels; the images' own pixels may be finer.
  const qreal ratio = base_.devicePixelRatio();
  const QRect r = DeviceRect(rect, ratio).toAlignedRect().intersected(base_.rect());
  if (r.isEmpty()) return;
  QPainter p(&base_);
  p.setWorldTransform(QTransform::fromScale(1 / ratio, 1 / ratio));
  p.setCompositionMode(QPainter::CompositionMode_Source);
  p.drawImage(QRectF(r), mapBackground, QRectF(r));
  p.setCompositionMode(QPainter::CompositionMode_SourceOver);
  p.drawImage(QRectF(r), layer_, QRectF(r));
}

const QImage& GroundTrack::Base(const QImage& mapBackground) {
  EnsureLayer();
  if (!baseValid_) {
    if (base_.size() != mapBackground.size()) {
      base_ = QImage(mapBackground.size(), QImage::Format_RGB32);
      base_.setDevicePixelRatio(mapBackground.devicePixelRatio());
    }
    MendBase(QRect(QPoint(0, 0), base_.deviceIndependentSize().toSize()), mapBackground);
    baseValid_ = true;
  }
  return base_;
}
