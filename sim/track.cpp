/*
 * Appends positions to a deque, trims its oldest chunk at the bound, and counts additions and
 * drops for a drawing to follow.
 */
#include "sim/track.h"

bool TrackStore::Record(QPointF at) {
  points_.push_back({at, breakNext_ || points_.empty()});
  breakNext_ = false;
  ++recorded_;
  // Trimming waits for 26,400 points, then removes 2,400 at once and leaves 24,000.
  if (points_.size() < TrackHourPoints + TrackTrimPoints) return false;
  points_.erase(points_.begin(), points_.begin() + TrackTrimPoints);
  // The point it was joined to is gone.
  points_.front().startsSegment = true;
  ++drops_;
  return true;
}

void TrackStore::Clear() {
  points_.clear();
  breakNext_ = true;
  ++drops_;
}

std::size_t TrackStore::SegmentCount() const {
  std::size_t n = 0;
  for (const TrackPoint& p : points_) n += p.startsSegment ? 1 : 0;
  return n;
}
