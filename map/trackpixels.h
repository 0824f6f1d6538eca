#pragma once
// The ground track as the pixels it inks: on each row of the map's device
// pixels, the runs of track ink, sorted and apart. A track line is solid ink
// of one colour, so its pixels are all it needs: an hour of flight takes some
// kilobytes where an image of the map took tens of megabytes at 3840 x 2160,
// and a segment is added to it, or the whole redrawn, without any image.

#include <QImage>
#include <QPointF>
#include <QRect>
#include <QRgb>
#include <QSize>

#include <cstddef>
#include <vector>

class TrackPixels {
 public:
  // No ink, on a map of this many device pixels.
  void Reset(QSize device);
  QSize Size() const { return size_; }

  // Inks the pixels whose centres lie within width / 2 of the segment from a
  // to b (device pixels; round ends), the band across it half open, so that
  // a straight line is `width` whole pixels thick wherever it lies, never two
  // half-inked rows. Returns the pixels it may have inked.
  QRect AddSegment(QPointF a, QPointF b, double width);

  bool Inked(QPoint at) const;
  // Writes the ink over the pixels `device` of an image of the same size;
  // or, with an offset, of a smaller image that shows the pixels from
  // `offset` on (the view of a magnified map).
  void ComposeOver(QImage& target, const QRect& device, QRgb ink, QPoint offset = {}) const;
  // The memory the runs take, in bytes.
  std::size_t Bytes() const;

 private:
  struct Run {
    int x0, x1;  // the pixels x0 .. x1 - 1
  };
  void AddRun(int y, int x0, int x1);

  QSize size_;
  std::vector<std::vector<Run>> rows_;
};
