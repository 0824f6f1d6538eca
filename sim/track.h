#pragma once
// The ground track: where the aircraft has been, kept since the start or the
// last clearing, for the student to compare with the heading flown. The store
// holds the positions of the moving ticks, cut into segments wherever the
// aircraft jumped (a click on the chart, the IMC exercise), so that no line
// joins a jump. Its layer is an image of its own, transparent but for the
// track, extended by one segment a tick; the map's base (the chart with the
// track over it) is kept ready beside it and mended only where a segment was
// added, so that a repaint of the map costs a copy, as without the track.

#include <QFuture>
#include <QImage>
#include <QPointF>
#include <QRect>

#include <cstddef>
#include <deque>
#include <vector>

// One hour of flight at 150 ms a tick.
inline constexpr std::size_t TrackHourPoints = 24000;
// The oldest points go in chunks of six minutes. The layer must then be
// redrawn from the store: that is done on a worker thread, never in a tick,
// and the fresh layer takes over once it is ready.
inline constexpr std::size_t TrackTrimPoints = 2400;

struct TrackPoint {
  QPointF at;          // map pixels
  bool startsSegment;  // not joined to the point before it
};

// The store of positions, pure: no drawing.
class TrackStore {
 public:
  // Appends a position; true when the oldest points were dropped to keep
  // within the bound.
  bool Record(QPointF at);
  // True when the next Record drops the oldest points.
  bool WillTrim() const { return points_.size() + 1 >= TrackHourPoints + TrackTrimPoints; }
  // The next position recorded starts a new segment.
  void BreakSegment() { breakNext_ = true; }
  void Clear();

  const std::deque<TrackPoint>& Points() const { return points_; }
  std::size_t SegmentCount() const;

 private:
  std::deque<TrackPoint> points_;
  bool breakNext_ = true;
};

// The store with its layer and the map's base composed from it.
class GroundTrack {
 public:
  // Prepares the layer for a map of this size; lineWidth in pixels.
  void Prepare(QSize mapSize, qreal lineWidth);
  // Makes the layer, drawn from the points recorded so far, if it is not
  // made yet: when the track is first shown.
  void EnsureLayer();
  // Records a position and draws its segment into the layer and the base.
  void Record(QPointF at, const QImage& mapBackground);
  void BreakSegment() { store_.BreakSegment(); }
  void Clear();
  // Frees the layer and the base; the store stays.
  void Release();
  // The chart under the track changed (a wind mark): the base is composed
  // afresh at its next use.
  void BackgroundChanged() {
    ++generation_;
    baseValid_ = false;
    backgroundChanged_ = true;
  }
  // Waits for a layer being redrawn after the oldest points went, and puts
  // it in place (Record does it without waiting once it is ready).
  void Settle(const QImage& mapBackground);

  // The chart with the track over it, composed where needed. Call only with
  // a map background of the layer's size.
  const QImage& Base(const QImage& mapBackground);

  const TrackStore& Store() const { return store_; }
  // Counts the changes of the layer as a whole (not the segments added to
  // it), so that a map composed with an older layer is composed again.
  unsigned Generation() const { return generation_; }
  const QImage& Layer() const { return layer_; }

 private:
  struct Redrawn {
    QImage layer, base;
  };
  // The layer (and, if the base is kept, the base) drawn afresh from points.
  // size in device pixels, ratio the device pixels per layout pixel.
  static Redrawn Redraw(std::vector<TrackPoint> points, QSize size, qreal ratio, qreal lineWidth,
                        QImage background);
  void RedrawLayer();
  void StartRedraw(const QImage& mapBackground);
  void TakeRedrawn(const QImage& mapBackground);
  void DropPending();
  void DrawSegment(QImage& layer, std::size_t to) const;
  // The rectangle a segment from a to b covers, with the pen's width.
  QRect SegmentRect(QPointF a, QPointF b) const;
  void MendBase(const QRect& r, const QImage& mapBackground);

  TrackStore store_;
  QImage layer_;  // premultiplied, transparent but for the track
  QImage base_;   // opaque: the chart, then the layer
  bool baseValid_ = false;
  qreal lineWidth_ = 1;
  QSize mapSize_;  // layout pixels
  QFuture<Redrawn> pending_;
  std::size_t pendingPoints_ = 0;  // points of the store the pending layer holds
  bool backgroundChanged_ = false;
  unsigned generation_ = 0;
};
