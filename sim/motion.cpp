#include "sim/motion.h"

#include <QtGlobal>

#include <cmath>
#include <numbers>

#include "sim/arith.h"
#include "sim/exerciseclock.h"
#include "sim/simstate.h"

namespace {

// How far one tick takes the aircraft through the air, in map pixels: free
// flight's quarter pixel a throttle step, or its true airspeed to scale.
long double AirPixelsPerTick(const SimState& s, double layoutFactor, int layoutWidth) {
  if (s.ExerciseClock != 1) return (s.Throttle * s.Running) * 0.25L * layoutFactor;
  Q_ASSERT(layoutWidth > 0);
  return PixelsPerTick(TrueAirspeedKt(s.Throttle), layoutWidth) * s.Running;
}

// One tick's motion through the air along heading, in map pixels, before it
// is added to a position: x to the right, y downwards.
struct AirStep {
  long double x, y;
};
AirStep AirStepFor(int32_t heading, long double pixels) {
  const long double a = heading * std::numbers::pi_v<long double> * (1.0L / 180);
  return {std::sin(a) * pixels, -std::cos(a) * pixels};
}

// The heading mirrored by each edge, as the aircraft bounces off it.
int32_t MirroredByTop(int32_t h) {
  return h < 90 ? 180 - h : 540 - h;
}
int32_t MirroredByBottom(int32_t h) {
  return h < 180 ? 180 - h : 540 - h;
}
int32_t MirroredBySide(int32_t h) {
  return 360 - h;
}

}  // namespace

int32_t ComputeMarkerOffset(int32_t heading, int32_t headingMarker) {
  // Reduced fully, so that the heading indicator's table indices stay in
  // range whatever it is given.
  return ReduceAngle(360 - headingMarker + heading);
}

void MoveAircraft(SimState& s, double layoutFactor, int layoutWidth) {
  // Extended precision, as the position accumulates over many ticks.
  const AirStep step = AirStepFor(s.Heading, AirPixelsPerTick(s, layoutFactor, layoutWidth));
  s.AircraftX = static_cast<double>(s.AircraftX + step.x);
  s.AircraftY = static_cast<double>(s.AircraftY + step.y);
}

void ClampAndBounce(SimState& s, int w, int h, QPointF drift, double layoutFactor,
                    int layoutWidth) {
  if (s.AircraftX < 0) s.AircraftX = 0;
  if (s.AircraftY < 0) s.AircraftY = 0;
  if (s.AircraftX > w) s.AircraftX = w;
  if (s.AircraftY > h) s.AircraftY = h;

  struct Edge {
    bool touched;
    long double outX, outY;  // the way out of the map across this edge
    int32_t (*mirrored)(int32_t);
  };
  const Edge edges[] = {{s.AircraftY == 0, 0, -1, MirroredByTop},
                        {s.AircraftY == h, 0, 1, MirroredByBottom},
                        {s.AircraftX == 0, -1, 0, MirroredBySide},
                        {s.AircraftX == w, 1, 0, MirroredBySide}};
  // How fast the aircraft with this heading moves over the ground out across
  // the edge; above 0 the edge holds it back.
  const long double airPixels = AirPixelsPerTick(s, layoutFactor, layoutWidth);
  auto outwards = [&](const Edge& e, int32_t heading) {
    const AirStep air = AirStepFor(heading, airPixels);
    return (air.x + drift.x()) * e.outX + (air.y + drift.y()) * e.outY;
  };
  for (const Edge& e : edges) {
    if (!e.touched) continue;
    // Without wind the edge turns the aircraft whenever it touches it. With a
    // wind, only when the turn takes it off the edge over the ground: a wind
    // stronger than the airspeed holds the aircraft against the edge whatever
    // its heading, and it slides along the edge (or stays there) with its
    // heading as the pilot set it, rather than turning about at every tick.
    if (!drift.isNull() && (outwards(e, s.Heading) <= 0 || outwards(e, e.mirrored(s.Heading)) > 0))
      continue;
    s.Heading = e.mirrored(s.Heading);
    s.HeadingMarker = s.Heading;
    s.GyroRedraw = 1;
  }
}

int32_t SymbolIndexFor(int32_t heading) {
  // After a bounce the heading may lie in -90..450 until the next tick wraps it.
  return (ReduceAngle(heading) + 7) / 15;
}
