#pragma once
// The wind's mark on the chart: a box with an arrow pointing where the wind
// blows to and its reading, in the corner sim/wind.h gives.

#include <QImage>
#include <QRect>

#include <cstdint>

// Draws the wind's mark into the map background, in corner, so that it costs
// nothing per tick: the chart under the corner is kept in chartCorner the
// first time, and put back before every new mark, so that no wind leaves the
// chart exactly as it was rendered. fontPixels: the mark's text height.
void DrawWindMark(QImage& mapBackground, QImage& chartCorner, const QRect& corner, int32_t from,
                  int32_t kt, int fontPixels);
