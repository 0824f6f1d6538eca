#pragma once
// Wind: the drift it adds to the aircraft's motion, the steps of its panel,
// and where its mark goes on the chart (map/windmark draws it). The
// aircraft's speed scale is 15 knots per throttle step (full throttle, 8, is
// 120 knots) at 0.25 pixel per tick, so a wind of 15 knots drifts the aircraft
// 0.25 pixel a tick while it flies.

#include <QPointF>
#include <QRect>
#include <QString>

#include <cstdint>

// The largest wind the panel offers, and its steps.
inline constexpr int32_t MaxWindSpeedKt = 60;
inline constexpr int32_t WindSpeedStepKt = 5;
inline constexpr int32_t WindDirectionStep = 10;

// Drift of one tick, in map pixels (x to the right, y downwards), for a wind
// blowing from windFrom (degrees) at windKt knots. It carries the aircraft
// towards windFrom + 180 only while it flies (running and throttle above 0):
// a parked aircraft is not blown about. factor is the layout factor of the
// ground speed, so that wind and airspeed share one scale.
QPointF WindDrift(int32_t windFrom, int32_t windKt, int32_t throttle, int32_t running,
                  double factor);
// The same with the exercise clock: the wind's speed to scale,
// PixelsPerTick(windKt, layoutWidth) a tick on a layout layoutWidth wide,
// towards windFrom + 180, while the aircraft flies.
QPointF ExerciseWindDrift(int32_t windFrom, int32_t windKt, int32_t throttle, int32_t running,
                          int layoutWidth);

// The wind's direction stepped by step degrees, kept within 0..350: 350 + 10
// gives 0 and 0 - 10 gives 350.
int32_t StepWindDirection(int32_t from, int32_t step);
// The wind's speed stepped by step knots, kept within 0..60.
int32_t StepWindSpeed(int32_t kt, int32_t step);

// The panel's reading: "Vent du 270° / 20 kt", or "Vent nul" without wind.
QString WindCaption(int32_t from, int32_t kt);
// The chart's mark: "270°/20 kt".
QString WindMarkText(int32_t from, int32_t kt);

// Where the mark goes: the bottom right corner of the part of the map the
// screen shows, which no station label uses. mapWidth and visibleBottom in map
// pixels; design(v) scales a length of the layout.
template <class Scale>
QRect WindMarkCorner(int mapWidth, int visibleBottom, Scale design) {
  const int w = design(104), h = design(26), margin = design(6);
  return {mapWidth - margin - w, visibleBottom - margin - h, w, h};
}
