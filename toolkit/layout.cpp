#include "toolkit/layout.h"

#include <cmath>

#include "toolkit/canvas.h"
#include "toolkit/controls.h"

int LineWidthFor(int layoutWidth) {
  // Rounded up: a layout even a little wider than the reference already
  // shows its pictures' outlines thicker than one pixel, and a 16:9 screen's
  // 1440-wide layout would otherwise keep hairlines.
  if (layoutWidth <= ReferenceLayoutWidth) return 1;
  return static_cast<int>(std::ceil(LayoutFactor(layoutWidth)));
}

double LayoutLineWidth(int layoutWidth, double ratio) {
  if (ratio <= 0) ratio = 1;
  const int device = LineWidthFor(static_cast<int>(std::lround(layoutWidth * ratio)));
  return device / ratio;
}

void UseLayoutPen(Canvas& canvas, int layoutWidth) {
  const double width = LayoutLineWidth(layoutWidth, canvas.Ratio());
  canvas.SetPenWidth(width);
  canvas.SetAntialias(width > 1);
}

ScaleRatio FitRatio(QSize screen, int designWidth, int designHeight) {
  // Compare sw / dw with sh / dh without division.
  if (static_cast<long long>(screen.width()) * designHeight <=
      static_cast<long long>(screen.height()) * designWidth)
    return {screen.width(), designWidth};
  return {screen.height(), designHeight};
}

DesignLayout::Entry* DesignLayout::Find(const QWidget* widget) {
  for (Entry& e : entries_)
    if (e.widget == widget) return &e;
  for (Entry& e : fonts_)
    if (e.widget == widget) return &e;
  return nullptr;
}

QRect DesignLayout::DesignRect(const QWidget* widget) const {
  for (const Entry& e : entries_)
    if (e.widget == widget) return e.rect;
  return {};
}

void DesignLayout::SetFont(QWidget* widget, const QString& family, int pixelHeight, bool bold) {
  Entry* e = Find(widget);
  if (!e) {
    fonts_.push_back({widget, {}, {}, 0, false});
    e = &fonts_.back();
  }
  e->family = family;
  e->points = PixelsToPoints(pixelHeight);
  e->bold = bold;
  if (auto* label = dynamic_cast<Label*>(widget))
    label->SetDesignFont(family, e->points);
  else
    widget->setFont(DesignFont(family, e->points, bold));
}

void DesignLayout::Scale(ScaleRatio s) {
  // Fonts first, from the root down, so that labels size themselves to the
  // scaled text before they are moved.
  for (const Entry& e : fonts_)
    if (e.points) e.widget->setFont(DesignFont(e.family, s(e.points), e.bold));
  for (const Entry& e : entries_) {
    if (!e.points) continue;
    if (auto* label = dynamic_cast<Label*>(e.widget))
      label->SetDesignFont(e.family, s(e.points));
    else
      e.widget->setFont(DesignFont(e.family, s(e.points), e.bold));
  }
  for (const Entry& e : entries_) {
    const int left = s(e.rect.left()), top = s(e.rect.top());
    const int right = s(e.rect.left() + e.rect.width());
    const int bottom = s(e.rect.top() + e.rect.height());
    if (dynamic_cast<Label*>(e.widget))
      e.widget->move(left, top);  // labels keep the size of their text
    else
      e.widget->setGeometry(left, top, right - left, bottom - top);
  }
}
