#pragma once
// Windows are laid out in design pixels and scaled once, at creation, to the
// screen: every control's four edges and every font's point size are
// multiplied by the ratio and rounded, halves away from zero, so a control's
// width is the difference of its rounded edges.

#include <QRect>
#include <QSize>
#include <QString>
#include <QWidget>

#include <vector>

#include "toolkit/fonts.h"

struct ScaleRatio {
  int num = 1;
  int den = 1;
  int operator()(int v) const { return MulDiv(v, num, den); }
};

// The largest ratio at which a design of the given size lies on the screen.
// A screen at least as tall, in proportion, as the design gives the ratio of
// the widths, the one the design was made for.
ScaleRatio FitRatio(QSize screen, int designWidth, int designHeight);

// The layout width for which the line widths and the aircraft's speed were
// set: on it a line is one pixel wide and a throttle step moves the aircraft
// a quarter of a pixel per tick.
inline constexpr int ReferenceLayoutWidth = 1024;

// Pixels of a layout this wide per pixel of the reference layout.
inline double LayoutFactor(int layoutWidth) {
  return layoutWidth / static_cast<double>(ReferenceLayoutWidth);
}

// Width in device pixels of the lines drawn over the pictures (pointers,
// ticks, the chart's overlay and track) on a layout this many device pixels
// wide: one pixel up to the reference layout, above it the layout factor
// rounded up, so that they keep their weight beside the pictures' scaled
// outlines.
int LineWidthFor(int layoutWidth);

// The one line rule: the width is chosen in device pixels for the layout's
// width in device pixels, and drawn in layout pixels as that width over the
// ratio. On a fractional ratio a line thus covers as many device pixels as
// on a screen of the same device size at ratio 1 (2, not 2.5 or 3.5, at
// 1920 device pixels); on a whole ratio it is a whole number of layout pixels.
double LayoutLineWidth(int layoutWidth, double ratio);

class Canvas;
// Gives a canvas the line width of the layout at its image's ratio, smoothed
// where the lines are wider than a layout pixel; one-pixel lines stay sharp,
// pixel for pixel.
void UseLayoutPen(Canvas& canvas, int layoutWidth);

class Label;

class DesignLayout {
 public:
  // Records a control's design rectangle in its parent's coordinates and
  // places it there; Scale() moves it to the scaled edges.
  template <class W>
  W* Place(W* widget, int left, int top, int width, int height) {
    entries_.push_back({widget, QRect(left, top, width, height), {}, 0, false});
    widget->setGeometry(left, top, width, height);
    return widget;
  }
  // Gives a placed control (or the root, for the controls that use the
  // window's font) a font of the layout: a face and a character height in
  // design pixels.
  void SetFont(QWidget* widget, const QString& family, int pixelHeight, bool bold = false);

  void Scale(ScaleRatio ratio);

  // The design rectangle of a placed control.
  QRect DesignRect(const QWidget* widget) const;

 private:
  struct Entry {
    QWidget* widget;
    QRect rect;
    QString family;
    int points;  // 0: the control uses its parent's font
    bool bold;
  };
  Entry* Find(const QWidget* widget);
  std::vector<Entry> entries_;
  std::vector<Entry> fonts_;  // fonts of widgets that are not placed (the root)
};
