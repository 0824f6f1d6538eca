#pragma once
// Where the chart is held while a DME arc flies and through its debrief:
// the largest zoom (x4, x2, x1) at which the arc, its entry and the station
// fit the shown part of the chart with a mile to spare, centred on them.

#include <QPointF>
#include <QRectF>
#include <QSize>

#include "exercises/exercise.h"
#include "map/mapview.h"

class TForm1;

struct HeldView {
  QPointF centre;  // map layout pixels
  int zoom;        // 1, 2 or 4
};

// The arc's extent on the map (layout pixels): the arc, the start on its
// first radial and the station, a mile around them.
QRectF ArcExtentOnMap(const Exercise& exercise, QPointF stationPixel, int layoutWidth);

// The view for that extent in a shown part of this size (layout pixels).
HeldView ArcHeldView(const QRectF& extent, QSize shown);

// Holds the window's chart on the arc and returns the view it will show
// from the next tick on.
MapView HoldArcView(TForm1& form, const Exercise& exercise);
