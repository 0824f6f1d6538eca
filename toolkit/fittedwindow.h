#pragma once
// A frameless window covering the screen, whose controls are laid out in
// design pixels on a client area. At creation the client area is scaled by the
// largest ratio at which the design's rows that must be seen lie on the
// screen, centred across the screen with its top at the screen's top, and
// runs down to the screen's bottom edge; a neutral backdrop fills the sides.
// On a screen of the design's proportions the ratio is that of the widths,
// the one the design was made for.

#include <QColor>
#include <QSize>
#include <QWidget>

#include "toolkit/layout.h"

class FittedWindow : public QWidget {
 public:
  // The layout's own area.
  QWidget* Client() const { return client_; }
  // Width of the fitted layout: "the screen width" of the scaling rules.
  int LayoutWidth() const { return client_->width(); }
  ScaleRatio Ratio() const { return ratio_; }
  QSize ScreenSize() const { return screen_; }
  const DesignLayout& Layout() const { return layout_; }

 protected:
  // screenSize: the screen to fit; by default the window's screen.
  FittedWindow(QSize screenSize, QColor clientColor);

  // Scales the layout for a design designWidth wide whose first visibleRows
  // rows must lie on the screen, and makes the window cover the screen.
  void FitToScreen(int designWidth, int visibleRows);
  // The same with a ratio chosen by the caller, no larger than the fitting
  // one.
  void FitToScreen(ScaleRatio ratio, int designWidth);
  // Covers the screen again (each time the window is shown).
  void CoverScreen();

  DesignLayout layout_;

 private:
  QSize screen_;
  ScaleRatio ratio_;
  QWidget* client_;
};
