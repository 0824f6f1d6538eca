#pragma once
// The map's base: what lies under the aircraft symbol and the radial overlay
// on every repaint of the map. The chart (with the wind's mark), then the
// ground track when it is shown in VMC, then the marks of the position
// estimate. Without a shown track or marks it is the chart alone, copied as
// it always was.

#include <QRect>

#include "sim/estimate.h"

class Canvas;
struct SimState;

// How the map's marks are drawn at this layout's size, and the part of the
// map image the screen shows (the top and bottom run off it).
struct MapMarksLook {
  EstimateLook estimate;
  QRect visibleMap;
};

// Composes the map's base over the rectangle r of the map canvas (map image
// pixels). The whole repaint passes the whole map.
void ComposeMapBase(SimState& state, Canvas& map, const QRect& r, const MapMarksLook& look);
