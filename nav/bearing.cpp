#include "nav/bearing.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <numbers>

#include "nav/beacons.h"
#include "sim/arith.h"
#include "sim/exerciseclock.h"

namespace {

// Nearest integer, halves to even, straight from extended precision so that
// nothing is rounded twice.
int Round(long double v) {
  return static_cast<int>(std::nearbyint(v));
}

}  // namespace

int BearingFromBeacon(double dx, double dy) {
  // Level with the beacon the arctangent below has no ratio to take: the
  // aircraft stands due east or due west of it.
  if (dy == 0) return dx > 0 ? 90 : dx < 0 ? 270 : 0;
  int bearing = 0;
  if (dy != 0) {
    // The arctangent gives -90..90 about north; the two corrections carry it
    // into the southern half and the north-western quarter.
    const long double ratio = static_cast<long double>(dx) / dy;
    bearing = Round(std::atan(ratio) * 180 * (1 / std::numbers::pi_v<long double>));
  }
  if (dy < 0) bearing += 180;
  if (dx < 0 && dy > 0) bearing += 360;
  return bearing;
}

double DmeRangeNm(double groundNm, double heightNm) {
  return std::hypot(groundNm, heightNm);
}

bool IsDmeFrequency(const QString& navActive) {
  for (const char* f : DmeFrequencies)
    if (navActive == QLatin1String(f)) return true;
  return false;
}

QString FormatDmeDistance(int ax, int ay, int bx, int by, const QString& navActive, int dmeEnabled,
                          int layoutWidth, double heightNm) {
  QString text = NoDmeDistance;
  if (IsDmeFrequency(navActive) && dmeEnabled == 1) {
    // 64-bit: on a wide screen an offset of 46341 pixels would overflow 32.
    const int64_t dx = std::abs(int64_t{ax} - bx), dy = std::abs(int64_t{ay} - by);
    const int64_t s = dx * dx + dy * dy;
    long double d = std::sqrt(static_cast<long double>(s)) * NauticalMilesPerPixel(layoutWidth);
    if (heightNm > 0) d = DmeRangeNm(static_cast<double>(d), heightNm);
    text = QString::number(static_cast<int64_t>(std::nearbyint(d)));
  }
  if (text == "0") text = "1";
  return text;
}

QString FormatDmeTenths(double ax, double ay, double bx, double by, const QString& navActive,
                        int dmeEnabled, int layoutWidth, double heightNm) {
  if (!IsDmeFrequency(navActive) || dmeEnabled != 1) return NoDmeDistance;
  const long double d =
      std::hypot(static_cast<long double>(ax) - bx, static_cast<long double>(ay) - by) *
      NauticalMilesPerPixel(layoutWidth);
  return DmeTenthsText(DmeRangeNm(static_cast<double>(d), heightNm));
}

BeaconReading ReadBeacon(double aircraftX, double aircraftY, double beaconX, double beaconY,
                         QSize map, int layoutWidth, const QString& navActive, int dmeEnabled,
                         int exerciseClock, double heightNm) {
  const double bx = MapFrameToPixelX(beaconX, map.width());
  const double by = MapFrameToPixelY(beaconY, map.height());
  BeaconReading r;
  r.station = QPoint(Round(bx), Round(by));
  // Tenths want the unrounded places: a whole pixel is up to a tenth of a mile.
  r.dmeWindow =
      DmeWindowText(exerciseClock == 1 ? FormatDmeTenths(aircraftX, aircraftY, bx, by, navActive,
                                                         dmeEnabled, layoutWidth, heightNm)
                                       : FormatDmeDistance(Round(aircraftX), Round(aircraftY),
                                                           r.station.x(), r.station.y(), navActive,
                                                           dmeEnabled, layoutWidth, heightNm));
  // East and north of the beacon are positive; the map's y grows downwards.
  r.bearing = BearingFromBeacon(aircraftX - bx, by - aircraftY);
  return r;
}
