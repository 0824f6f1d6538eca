/*
 * Turns a tuned VOR and a selected radial into the geometry of the chart's overlay.
 * RadialOverlayPlacement decides from the simulator's state whether there is an overlay and where
 * its station lies in pixels. RadialOverlayFor expands a station and a radial into coloured lines
 * and sector labels, taking each computed point from OverlayPoint. Nothing is kept between calls.
 */
#include "nav/overlay.h"

#include <cmath>
#include <numbers>

#include "nav/beacons.h"
#include "sim/simstate.h"
#include "toolkit/palette.h"

namespace {

// Longer than any map is wide: the image clips the lines at its edges.
constexpr int LineLength = 1000;
const char* const FromSector = "Secteur FROM";
const char* const ToSector = "Secteur TO";

int Round(long double v) {
  return static_cast<int>(std::nearbyint(v));
}

}  // namespace

QPoint OverlayPoint(int x, int y, int angle, int length) {
  // Screen y grows downwards, so the cosine is subtracted: angle 90 and length 10 from (50, 50)
  // give (60, 50).
  const long double a = angle * std::numbers::pi_v<long double> * (1.0L / 180);
  return {Round(x + length * std::sin(a)), Round(y - length * std::cos(a))};
}

RadialOverlay RadialOverlayFor(int x, int y, int r, int labelDistance) {
  auto at = [x, y](int angle, int length) { return OverlayPoint(x, y, angle, length); };
  const QPoint station(x, y);
  const int L = LineLength, h = labelDistance;
  // Sums such as r - 170 may leave 0..360; sine and cosine are periodic, so they need no wrapping.
  return {{{
              // The grey bounds and the blue boundary run through the station,
              // end to end; the radial and its reciprocal start at it.
              {at(r + 10, L), at(r - 170, L), palette::Gray},
              {at(r - 10, L), at(r + 170, L), palette::Gray},
              {station, at(r, L), palette::Red},
              {station, at(r + 180, L), palette::Green},
              {at(r + 90, L), at(r - 90, L), palette::Blue},
          }},
          {{
              {at(r + 45, h), FromSector},
              {at(r - 45, h), FromSector},
              {at(r + 135, h), ToSector},
              {at(r - 135, h), ToSector},
          }}};
}

std::optional<OverlayPlacement> RadialOverlayPlacement(const SimState& s,
                                                       const QString& navActive, QSize map,
                                                       int labelDistance, int points) {
  if ((s.NavMode != 1 && s.NavMode != 4) || s.RadialsShown != 1) return std::nullopt;
  // Stays empty when no VOR matches; should several share the frequency, the last in the table
  // wins.
  std::optional<OverlayPlacement> placement;
  for (const Beacon& b : BeaconTable)
    if (b.kind == BeaconKind::Vor && navActive == QLatin1String(b.frequency))
      placement = OverlayPlacement{Round(MapFrameToPixelX(b.x, map.width())),
                                   Round(MapFrameToPixelY(b.y, map.height())), s.Obs,
                                   labelDistance, points};
  return placement;
}
