#pragma once
// The map pixel of a point given in nautical miles from a station, on this
// window's chart, and back: where the exercises' offsets meet the map.

#include <QPointF>

class TForm1;

// Nautical miles a layout pixel of this window's chart stands for.
double MilesPerPixel(const TForm1& form);
QPointF StationPixel(const TForm1& form, int station);
QPointF MilesFromStation(const TForm1& form, int station, QPointF pixel);
