/*
 * Places beacons on the chart at its present size and converts a chart pixel into a nautical-mile
 * offset from a station.
 */
#include "trainer/stationpixels.h"

#include "nav/beacons.h"
#include "sim/arith.h"
#include "simulator/form1.h"

double MilesPerPixel(const TForm1& f) {
  return static_cast<double>(NauticalMilesPerPixel(f.LayoutWidth()));
}

QPointF StationPixel(const TForm1& f, int station) {
  const Beacon& b = BeaconTable[static_cast<size_t>(station)];
  const QSize map = f.Image8->size();
  return {MapFrameToPixelX(b.x, map.width()), MapFrameToPixelY(b.y, map.height())};
}

QPointF MilesFromStation(const TForm1& f, int station, QPointF pixel) {
  // At 0.5 miles per pixel, 10 pixels right and 20 below gives (5, -10).
  const QPointF d = (pixel - StationPixel(f, station)) * MilesPerPixel(f);
  // North is up the map, where rows count down.
  return {d.x(), -d.y()};
}
