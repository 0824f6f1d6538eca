#pragma once
// Small arithmetic shared by the simulation, the radios and the instruments.

#include <cmath>
#include <cstdint>

// Nearest integer, exact halves to the even neighbour (2.5 -> 2, 3.5 -> 4).
// nearbyint follows the current rounding mode, which the program never changes
// from its default of nearest-even.
inline int32_t RoundHalfEven(double v) {
  return static_cast<int32_t>(std::nearbyint(v));
}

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
