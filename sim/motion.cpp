#include "sim/motion.h"

#include <cmath>
#include <numbers>

#include "sim/arith.h"
#include "sim/simstate.h"

int32_t ComputeMarkerOffset(int32_t heading, int32_t headingMarker) {
  // Reduced fully, so that the heading indicator's table indices stay in
  // range whatever it is given.
  return ReduceAngle(360 - headingMarker + heading);
}

void MoveAircraft(SimState& s, double layoutFactor) {
  // Extended precision, as the position accumulates over many ticks.
  const long double a = s.Heading * std::numbers::pi_v<long double> * (1.0L / 180);
  const long double step = (s.Throttle * s.Running) * 0.25L * layoutFactor;
  s.AircraftX = static_cast<double>(s.AircraftX + std::sin(a) * step);
  s.AircraftY = static_cast<double>(s.AircraftY - std::cos(a) * step);
}

void ClampAndBounce(SimState& s, int w, int h) {
  if (s.AircraftX < 0) s.AircraftX = 0;
  if (s.AircraftY < 0) s.AircraftY = 0;
  if (s.AircraftX > w) s.AircraftX = w;
  if (s.AircraftY > h) s.AircraftY = h;

  auto bounced = [&s] {
    s.HeadingMarker = s.Heading;
    s.GyroRedraw = 1;
  };
  if (s.AircraftY == 0) {
    s.Heading = s.Heading < 90 ? 180 - s.Heading : 540 - s.Heading;
    bounced();
  }
  if (s.AircraftY == h) {
    s.Heading = s.Heading < 180 ? 180 - s.Heading : 540 - s.Heading;
    bounced();
  }
  if (s.AircraftX == 0) {
    s.Heading = 360 - s.Heading;
    bounced();
  }
  if (s.AircraftX == w) {
    s.Heading = 360 - s.Heading;
    bounced();
  }
}

int32_t SymbolIndexFor(int32_t heading) {
  // After a bounce the heading may lie in -90..450 until the next tick wraps it.
  return (ReduceAngle(heading) + 7) / 15;
}
