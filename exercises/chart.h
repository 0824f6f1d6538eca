#pragma once
// The chart in nautical miles, as an exercise plans on it: the map image's
// whole extent, which the aircraft flies and bounces on, and the beacons'
// places on it. The image spans the layout's width, so it is 640 MapFrame
// units of 0.12 NM wide on every screen; its height follows its design size
// (MapImageDesignHeight rows for MapImageDesignWidth columns), on the same
// scale.

#include <QPointF>

#include "nav/beacons.h"

// The chart's width and height in nautical miles.
double ChartWidthNm();
double ChartHeightNm();

// A beacon's place on the chart in nautical miles from its bottom-left
// corner, x east and y north.
QPointF BeaconOnChartNm(const Beacon& beacon);

// How far a point (nautical miles from the bottom-left corner) lies inside
// the chart: its distance to the nearest edge, negative outside.
double InsideChartNm(QPointF onChartNm);

// The same for the part of the chart the screen shows, between the window's
// top edge and the instrument panel's: an exercise is planned there, so that
// the student sees the whole of it in the debrief.
double InsideVisibleChartNm(QPointF onChartNm);

// The map pixel of a point given in nautical miles from a station, on a map
// image of this layout width, the station at the pixel stationPixel.
QPointF MapPixelFromStation(QPointF stationPixel, QPointF offsetNm, int layoutWidth);

// The station's identifier as the briefing names it: "MV" for "MV 434",
// "CLM" for "(D)CLM 112.9".
QString StationIdent(const Beacon& beacon);
