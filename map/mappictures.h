#pragma once
// The pictures the map draws, rendered once at the map's size by the
// simulator window and read by the map's layers. They are not the
// simulation's state: a test of the arithmetic needs none of them.

#include <QImage>

#include <array>

struct MapPictures {
  std::array<QImage, 25> symbols;  // symbol i points at 15 x i degrees
  QImage background;               // the chart at the map image's size
  QImage windCorner;               // the chart under the wind's mark, as rendered
};
