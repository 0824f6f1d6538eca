#pragma once
// What the receivers measure: the radial on which the aircraft stands, seen
// from a beacon, and the DME distance to it.

#include <QPoint>
#include <QSize>
#include <QString>

// The radial (QDR) on which the aircraft stands, seen from the beacon, in whole
// degrees 0..360 clockwise from map north. dx is how far the aircraft lies east
// of the beacon, dy how far north, both in map pixels. Level with the beacon
// (dy exactly 0) it reads 90 to the east and 270 to the west; on the beacon
// itself, 0. A point just west of due north reads 360, one just east of it 0.
int BearingFromBeacon(double dx, double dy);

// What the DME window shows when it has no distance to give, and its whole
// text: the number (or NoDmeDistance) followed by the unit.
inline const QString NoDmeDistance = QStringLiteral("- -");
inline QString DmeWindowText(const QString& distance) {
  return distance + QStringLiteral(" Nm");
}

// The distance a DME measures, in NM: the straight line to the station at
// this height above it, not the distance over the ground, so that over the
// station it reads the height.
double DmeRangeNm(double groundNm, double heightNm);

// Whether the DME window may show a distance while this NAV text is active.
bool IsDmeFrequency(const QString& navActive);

// The DME window's number, without the unit: the distance in nautical miles
// between the aircraft (ax, ay) and the beacon (bx, by), rounded map pixels,
// on the chart's scale (NauticalMilesPerPixel).
// "- -" when the active NAV frequency has no DME or the DME is switched off;
// never "0", as a receiver over the station still shows a mile. With a
// height above the station (NM, realism) it reads the slant range.
QString FormatDmeDistance(int ax, int ay, int bx, int by, const QString& navActive, int dmeEnabled,
                          int layoutWidth, double heightNm = 0);

// The same number in tenths, as the exercise clock shows it ("12,4"; whole
// miles from 100 NM on: DmeTenthsText): from the aircraft to the beacon, both
// unrounded map pixels, "- -" as above; over the station it reads "0,0".
QString FormatDmeTenths(double ax, double ay, double bx, double by, const QString& navActive,
                        int dmeEnabled, int layoutWidth, double heightNm = 0);

// What the receivers read from one tuned beacon: the bearing of the aircraft
// from it, the DME window's whole text ("30 Nm", "- - Nm") and the beacon's
// pixel, rounded. Aircraft in pixels of a map image of size map, beacon in
// MapFrame units; the DME reads navActive and dmeEnabled, on the scale of a
// layout layoutWidth wide, in tenths with the exercise clock (exerciseClock 1),
// as a slant range from heightNm above the station.
struct BeaconReading {
  int bearing = 0;
  QString dmeWindow;
  QPoint station;
};
BeaconReading ReadBeacon(double aircraftX, double aircraftY, double beaconX, double beaconY,
                         QSize map, int layoutWidth, const QString& navActive, int dmeEnabled,
                         int exerciseClock = 0, double heightNm = 0);
