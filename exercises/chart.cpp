/*
 * Puts beacons and other points on one flat grid in nautical miles, its origin at the map image's
 * bottom-left corner, and measures how far a point lies from the edges. Width, height and the
 * visible strip all use the scale of the design width, so distances agree in both directions.
 */
#include "exercises/chart.h"

#include <QString>

#include <algorithm>

#include "sim/arith.h"

double ChartWidthNm() {
  return MapImageDesignWidth * static_cast<double>(NauticalMilesPerPixel(MapImageDesignWidth));
}

double ChartHeightNm() {
  return MapImageDesignHeight * static_cast<double>(NauticalMilesPerPixel(MapImageDesignWidth));
}

QPointF BeaconOnChartNm(const Beacon& beacon) {
  // The frame's y counts down from the top, hence the flip: a beacon at y 0 lands on the chart's
  // top edge, at ChartHeightNm().
  return {beacon.x * ChartWidthNm() / MapFrameWidth,
          (MapFrameHeight - beacon.y) * ChartHeightNm() / MapFrameHeight};
}

double InsideChartNm(QPointF p) {
  return std::min({p.x(), ChartWidthNm() - p.x(), p.y(), ChartHeightNm() - p.y()});
}

double InsideVisibleChartNm(QPointF p) {
  const double nmPerRow = static_cast<double>(NauticalMilesPerPixel(MapImageDesignWidth));
  // Rows counted up from the map image's bottom edge.
  const double bottom =
      (MapImageDesignTop + MapImageDesignHeight - InstrumentPanelDesignTop) * nmPerRow;
  const double top = (MapImageDesignTop + MapImageDesignHeight) * nmPerRow;
  return std::min({p.x(), ChartWidthNm() - p.x(), p.y() - bottom, top - p.y()});
}

QPointF MapPixelFromStation(QPointF stationPixel, QPointF offsetNm, int layoutWidth) {
  const double nmPerPixel = static_cast<double>(NauticalMilesPerPixel(layoutWidth));
  // North is up the map, where pixel rows count down.
  return stationPixel + QPointF(offsetNm.x() / nmPerPixel, -offsetNm.y() / nmPerPixel);
}

QString StationIdent(const Beacon& beacon) {
  QString label = QString::fromLatin1(beacon.mapLabel);
  if (label.startsWith(QLatin1String("(D)"))) label.remove(0, 3);
  return label.section(' ', 0, 0);
}
