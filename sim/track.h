#pragma once
// The ground track: where the aircraft has been, kept since the start or the
// last clearing, for the student to compare with the heading flown. The store
// holds the positions of the moving ticks, cut into segments wherever the
// aircraft jumped (a click on the chart, the IMC exercise), so that no line
// joins a jump. It draws nothing: the map's track layer (map/) follows it.

#include <QPointF>

#include <cstddef>
#include <cstdint>
#include <deque>

// One hour of flight at 150 ms a tick.
inline constexpr std::size_t TrackHourPoints = 24000;
// The oldest points go in chunks of six minutes.
inline constexpr std::size_t TrackTrimPoints = 2400;

struct TrackPoint {
  QPointF at;          // map pixels
  bool startsSegment;  // not joined to the point before it
};

class TrackStore {
 public:
  // Appends a position; true when the oldest points were dropped to keep
  // within the bound.
  bool Record(QPointF at);
  // The next position recorded starts a new segment.
  void BreakSegment() { breakNext_ = true; }
  void Clear();

  const std::deque<TrackPoint>& Points() const { return points_; }
  std::size_t SegmentCount() const;

  // For a drawing that follows the store: the points recorded since the
  // store was made (Points() holds the last of them), and the number of
  // times points were dropped (cleared, or the oldest trimmed).
  uint64_t Recorded() const { return recorded_; }
  uint64_t Drops() const { return drops_; }

 private:
  std::deque<TrackPoint> points_;
  bool breakNext_ = true;
  uint64_t recorded_ = 0;
  uint64_t drops_ = 0;
};
