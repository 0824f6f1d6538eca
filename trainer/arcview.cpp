/*
 * Finds the rectangle the arc task needs on the map, picks the largest zoom at which it fits, and
 * holds the window's chart there.
 */
#include "trainer/arcview.h"

#include "exercises/arcexercise.h"
#include "exercises/chart.h"
#include "sim/arith.h"
#include "simulator/form1.h"
#include "trainer/stationpixels.h"

QRectF ArcExtentOnMap(const Exercise& e, QPointF station, int layoutWidth) {
  const ArcTask& a = e.arc;
  const double side = a.direction == ArcDirection::Clockwise ? 1 : -1;
  const double sweep = ArcSweep(a.fromRadial, a.toRadial, a.direction);
  QRectF extent(MapPixelFromStation(station, e.start, layoutWidth), QSizeF());
  // QSizeF() is -1 by -1, which is not null. With a zero size united() would ignore these lone
  // points.
  auto add = [&](QPointF p) { extent = extent.united(QRectF(p, QSizeF())); };
  add(station);
  for (double d = 0; d <= sweep; d += 1)
    add(MapPixelFromStation(station, OnRadial(a.fromRadial + side * d, a.radiusNm), layoutWidth));
  // Pixels to a mile: at 0.05 miles a pixel, 20.
  const double mile = 1 / static_cast<double>(NauticalMilesPerPixel(layoutWidth));
  return extent.adjusted(-mile, -mile, mile, mile);
}

// An extent of 180 x 110 in 800 x 400 needs 440 rows at x4, so it gets x2. Zoom 1 is the fallback
// even where the extent does not fit.
HeldView ArcHeldView(const QRectF& extent, QSize shown) {
  for (const int zoom : {4, 2})
    if (extent.width() * zoom <= shown.width() && extent.height() * zoom <= shown.height())
      return {extent.center(), zoom};
  return {extent.center(), 1};
}

MapView HoldArcView(TForm1& f, const Exercise& e) {
  // The part of the map image the screen shows, as the window keeps it.
  const QRect visible(0, -f.Image8->y(), f.Image8->width(), f.Panel1->y());
  const HeldView held =
      ArcHeldView(ArcExtentOnMap(e, StationPixel(f, e.station), f.LayoutWidth()), visible.size());
  f.HoldMapView(held.centre, held.zoom);
  return ViewCentredOn(held.centre, held.zoom, f.Image8->size(), visible);
}
