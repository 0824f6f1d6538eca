#pragma once
// The chart at ×2 and ×4: the view's part of the vector chart rendered at
// the zoom into an image of the map image's size (never a whole map at ×4,
// hundreds of megabytes at 3840 x 2160). Rendering takes longer than a tick,
// so it runs on worker threads, in bands side by side, each with a renderer
// of its own: the next view is prepared there before the aircraft reaches
// it, and a view nobody foresaw shows the ×1 chart magnified until its own
// is ready, a tick or so later. Two images of the map's size are made once
// and reused; the GUI thread never touches the one being rendered, and takes
// it over once every band has finished. Reset() and the destructor wait for
// the workers.

#include <QFuture>
#include <QImage>
#include <QPointF>
#include <QSize>

#include <functional>
#include <optional>
#include <vector>

#include "map/mapview.h"

class ZoomedChart {
 public:
  // Paints the chart, rendered over `size` layout pixels, onto `target`,
  // whose top-left corner lies at `at` in those pixels. Called on workers.
  using Painter = std::function<void(QImage& target, QSize size, QPointF at)>;

  ZoomedChart() = default;
  ZoomedChart(const ZoomedChart&) = delete;
  ZoomedChart& operator=(const ZoomedChart&) = delete;
  ~ZoomedChart();

  void SetPainter(Painter paint);
  // Waits for the workers and lets both images go (back at ×1, or the
  // map's pictures made anew).
  void Reset();

  // The chart for `view` (zoom above 1) over the map's `layout` pixels, at
  // the ratio and size of the ×1 chart `chart`: the sharp one once
  // rendered, else the ×1 chart magnified, the workers started on it.
  const QImage& For(const MapView& view, QSize layout, const QImage& chart);
  // Starts the workers on `view` when they are idle and it is not ready.
  void Prepare(const MapView& view, QSize layout);
  // True when the last For gave the view's sharp chart.
  bool Sharp() const { return frontSharp_; }
  // True while the workers render.
  bool Busy() const;
  // Waits for the workers (tests and benchmarks).
  void Wait();

 private:
  // Takes the workers' image once they have finished.
  void Collect();
  void Start(const MapView& view, QSize layout);
  bool Fits(const QImage& chart) const;

  Painter paint_;
  QImage front_;  // what For gives
  std::optional<MapView> frontView_;
  bool frontSharp_ = false;
  QImage back_;                       // the workers' image
  std::optional<MapView> backView_;   // the view back_ holds, rendered
  std::optional<MapView> rendering_;  // the view the workers draw into back_
  std::vector<QFuture<void>> bands_;
};
