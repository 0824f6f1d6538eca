#pragma once
// The marks of "Où suis-je ?" on the chart: the cross in IMC; after it, the
// cross, the true position, the line between them and the result's label.

#include <QRect>

#include <cstdint>

#include "sim/estimate.h"

class QPainter;

// How the marks are drawn at the layout's size.
struct EstimateLook {
  int crossHalf;   // pixels
  int lineWidth;   // pixels
  int fontPixels;  // label text height
};

// Draws the marks over the map, within the part of the map the screen shows
// (visibleMap), where the label is kept.
void DrawEstimateMarks(QPainter& p, const PositionEstimate& e, uint8_t conditions,
                       const EstimateLook& look, QRect visibleMap);
// The rectangle the marks cover (the label included), for partial repaints.
QRect EstimateMarksRect(const PositionEstimate& e, uint8_t conditions, const EstimateLook& look,
                        QRect visibleMap);
