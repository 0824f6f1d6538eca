#pragma once
// A picture that covers little of the image it lies over (lines and labels
// over the map), kept as the runs of its pixels that are not wholly clear. It
// is drawn in bands of rows, so that no clear image of the whole size is ever
// made: at 3840 x 2160 the map's overlay takes a few hundred kilobytes where
// a layer of the map's size took 21 MB.

#include <QImage>
#include <QRect>
#include <QRgb>
#include <QSize>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "toolkit/canvas.h"
#include "toolkit/runimage.h"

class SparseLayer {
 public:
  SparseLayer();
  ~SparseLayer();

  // Draws the layer anew as a clear picture of `layout` pixels at a device
  // pixel ratio: `draw` is called once per band of `bandRows` device rows (0:
  // one band of the whole height), with a canvas whose coordinates are those
  // of the whole picture. Filled shapes come out in bands as they do whole;
  // one-pixel lines do not quite, Qt stepping them anew from a band's edge.
  void Draw(QSize layout, double ratio, int bandRows, const std::function<void(Canvas&)>& draw);
  // Forgets the picture.
  void Clear();

  bool IsNull() const { return layout_.isEmpty(); }
  QSize LayoutSize() const { return layout_; }
  // The canvas the last band was drawn with, its pen, brush and font as the
  // drawing left them (its band is gone).
  Canvas& LastCanvas();

  // Composes the layer over `target`, an image of the layer's device size,
  // as QPainter's source-over composition does: whole, or within a rectangle
  // of its device pixels. Any part composed comes out as the whole does.
  void ComposeOver(QImage& target) const;
  void ComposeOver(QImage& target, const QRect& within) const;

  // The memory the layer holds, in bytes.
  std::size_t Bytes() const;

 private:
  QSize layout_;
  QSize device_;
  // The runs of pixels that are not wholly clear, premultiplied.
  RunImage runs_;
  QImage band_;
  std::unique_ptr<Canvas> canvas_;
};
