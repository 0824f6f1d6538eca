#pragma once
// The DME arc's briefing help while it flies: two lines over a corner of the
// chart (the strip keeps the instruction), this arc's figures and the rules
// of thumb (ArcHelpText). It lies over the corner of the shown chart that
// covers least of the arc, so that the student sees the stations around it.

#include <QPointF>
#include <QPointer>
#include <QPolygonF>
#include <QRect>
#include <QRectF>
#include <QSize>

#include <array>
#include <functional>
#include <vector>

#include "exercises/generator.h"
#include "map/mapview.h"

class Label;
class Panel;
class TForm1;

// The box's place: the corner of `shown` (inset by `margin`) whose box of
// this size covers fewest of the points `avoid` (the arc and its entry),
// top-left first on a tie. A corner's box that meets one of `obstacles`
// (the window's buttons over the chart) moves along the edge past it, down
// from a top corner, up from a bottom one.
QRect ArcBriefingPlace(QSize box, QRect shown, const QPolygonF& avoid, int margin,
                       const std::vector<QRect>& obstacles);

// The points the box should leave in sight, in the window's pixels: the arc
// a degree at a time, its entry and the station, where the chart shows them
// (`toWindow` maps a map pixel to the window).
QPolygonF ArcPointsInSight(const Exercise& exercise, QPointF stationPixel, int layoutWidth,
                           const std::function<QPointF(QPointF)>& toWindow);

class ArcBriefing {
 public:
  explicit ArcBriefing(TForm1& form);
  // Shows this arc's help, the chart in this view; Hide takes it away (the debrief shows the
  // chart).
  void Show(const Exercise& exercise, const MapView& view);
  void Hide();
  bool Shown() const;
  QRect Geometry() const;
  QString Text() const;  // the two lines, one below the other

 private:
  TForm1& form_;
  QPointer<Panel> box_;  // the window owns it
  std::array<Label*, 2> lines_{};
};
