#pragma once
// Off-screen images on screens whose device pixels are finer than the
// layout's (a Wayland output scaled by 2, QT_SCALE_FACTOR=1.5): the layout,
// its coordinates and every painter stay in layout pixels, while each image is
// made at the device pixel size with its device pixel ratio set, so that
// lines, text and pictures are drawn at the screen's full resolution. At a
// ratio of 1 an image is what it has always been, pixel for pixel.
//
// The one place that knows the ratio: every image the windows show is made
// here, on the user-interface thread or on a worker rendering a picture.

#include <QImage>
#include <QRect>
#include <QRectF>
#include <QSize>

// Device pixels per layout pixel of the images the program makes.
double PixelRatio();
// Sets the ratio; the start-up takes the screen's (TakeScreenPixelRatio).
// Tests may set another to compare two ratios in one process.
void SetPixelRatio(double ratio);
// The primary screen's ratio, taken once the application object exists.
void TakeScreenPixelRatio();

// The device size of an image covering `layout` pixels, rounded up so that on
// a fractional ratio the image covers every device pixel its control touches
// and no seam shows between two controls.
QSize DeviceSize(QSize layout, double ratio = PixelRatio());

// A new image covering `layout` pixels at the ratio, its contents undefined
// (fill it). Painters on it work in layout pixels.
QImage LayoutImage(QSize layout, QImage::Format format, double ratio = PixelRatio());

// The part of an image of the given ratio, in its own (device) pixels, under a
// rectangle in layout pixels: for copying a part of an image.
QRectF DeviceRect(const QRectF& layout, double ratio);

// The smallest rectangle holding every pixel of an image that is not wholly
// transparent, in the image's own (device) pixels.
QRect PaintedRect(const QImage& image);
// The same in layout pixels from the image's corner: it covers each such
// device pixel, and one layout pixel more on every side, so that it still
// covers them where the image is drawn at a fractional device position.
QRect PaintedLayoutRect(const QImage& image);
