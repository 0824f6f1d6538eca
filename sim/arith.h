#pragma once
// Small arithmetic shared by the simulation, the radios and the instruments.

#include <cmath>
#include <cstdint>
#include <numbers>

// Degrees and radians, for the arithmetic that works in double precision.
inline constexpr double DegreesPerRadian = 180 / std::numbers::pi;
inline constexpr double RadiansPerDegree = std::numbers::pi / 180;

// Nearest integer, exact halves to the even neighbour (2.5 -> 2, 3.5 -> 4).
// nearbyint follows the current rounding mode, which the program never changes
// from its default of nearest-even.
inline int32_t RoundHalfEven(double v) {
  return static_cast<int32_t>(std::nearbyint(v));
}

// The chart's scale, as the DME reads it: 0.12 NM per MapFrame x unit, the
// layout's width spanning the frame's 640 units, so that a pixel stands for
// fewer miles on a wider layout. Every distance in miles, across the map or
// up and down it, takes this one factor: the DME's, the estimate's error, the
// ground speed's.
inline long double NauticalMilesPerPixel(int layoutWidth) {
  return (640.0L / layoutWidth) * 0.12L;
}

// The VOR receiver's full-scale deflection: the bar stands against its stop
// from this many degrees off the selected course on.
inline constexpr int VorFullScaleDegrees = 10;

// Brings an angle of -360..720 into 0..360 with one correction; 0 and 360 both
// stay. The two orders of the tests give the same result in that range; both
// exist because the tick names the order at each wrap.
inline int32_t WrapBelowFirst(int32_t a) {
  if (a < 0) a += 360;
  if (a > 360) a -= 360;
  return a;
}
inline int32_t WrapAboveFirst(int32_t a) {
  if (a > 360) a -= 360;
  if (a < 0) a += 360;
  return a;
}

// Brings any angle into 0..360, however far outside it lies (key presses that
// pile up between two ticks can take the heading marker several turns away).
// Wherever one correction of the wraps above reaches 0..360, that is, for
// -360..720, the result is theirs: below 0 it lands in 0..359 (-360 gives 0),
// above 360 in 1..360.
inline int32_t ReduceAngle(int32_t a) {
  if (a < 0) {
    const int32_t r = a % 360;
    return r < 0 ? r + 360 : r;
  }
  if (a > 360) return (a - 1) % 360 + 1;
  return a;
}
