#pragma once
// An image kept as the runs of pixels it has on each row, and nothing of
// the rest: what a face adds to a dial's picture, what an overlay paints
// over the map. A run holds the pixels themselves (premultiplied where they
// are composed); writing the image over a target copies them as they are or
// composes them as QPainter's source-over does, whole or within a rectangle
// of the target's pixels, and any part written comes out as the whole does.

#include <QImage>
#include <QRect>
#include <QRgb>

#include <cstddef>
#include <cstdint>
#include <vector>

class RunImage {
 public:
  // Starts empty, `height` rows tall.
  void Start(int height);
  // Adds a run of `length` pixels at (x, y); rows come in order, runs on a
  // row from left to right.
  void Add(int y, int x, const QRgb* pixels, int length);
  // Closes the rows after the last run and gives back spare memory.
  void Finish();
  void Clear();

  bool IsEmpty() const { return runs_.empty(); }
  int Height() const { return static_cast<int>(rowRun_.empty() ? 0 : rowRun_.size() - 1); }

  // Writes the runs over `target` within a rectangle of its pixels.
  void CopyTo(QImage& target, const QRect& within) const;
  void ComposeOver(QImage& target, const QRect& within) const;

  // The memory the runs hold, in bytes.
  std::size_t Bytes() const;

 private:
  struct Run {
    int32_t x, length;
    std::size_t pixel;  // the run's first pixel in pixels_
  };
  template <class Write>
  void Each(QImage& target, const QRect& within, Write write) const;

  std::vector<Run> runs_;            // by row, then from left to right
  std::vector<std::size_t> rowRun_;  // the first run of each row, and the end
  std::vector<QRgb> pixels_;
  int lastRow_ = 0;
};
