#pragma once
// The radio beacons of the chart east of Paris and the frequency plan of the
// two radio boxes. Constant data: nothing changes it at run time.
//
// Positions are in the MapFrame, 640 x 313 units laid over the whole map image
// whatever its size: (x, y) lies at pixel (x * W / 640, y * H / 313).

#include <QString>

#include <array>

enum class BeaconKind { Ndb, Vor };

struct Beacon {
  BeaconKind kind;
  const char* frequency;  // the box text that tunes it, compared byte for byte
  double x, y;            // MapFrame units
  bool dme;
  const char* mapLabel;  // as printed on the chart
};

// In the order in which the tick evaluates them: the six NDBs, then the VORs.
inline constexpr std::array<Beacon, 11> BeaconTable{{
    {BeaconKind::Ndb, "362", 512, 120, false, "VAT 362"},
    {BeaconKind::Ndb, "370", 103, 40, false, "CGS 370"},
    {BeaconKind::Ndb, "434", 177, 218, false, "MV 434"},
    {BeaconKind::Ndb, "277", 278, 268, false, "BRY 277"},
    {BeaconKind::Ndb, "349", 38, 139, false, "OYE 349"},
    {BeaconKind::Ndb, "347", 616, 132, false, "CVT 347"},
    {BeaconKind::Vor, "113.60", 120, 254, false, "MLN 113.6"},
    {BeaconKind::Vor, "112.90", 191, 97, true, "(D)CLM 112.9"},
    {BeaconKind::Vor, "114.10", 278, 268, true, "(D)BRY 114.1"},
    {BeaconKind::Vor, "111.65", 561, 125, true, "(D)CAV 111.65"},
    {BeaconKind::Vor, "117.05", 68, 43, true, "(D)PGS 117.05"},
}};

// Stepping lists of the standby frequencies, in stepping order.
inline constexpr std::array<const char*, 7> NavFrequencies{"111.65", "112.90", "113.60", "114.10",
                                                           "115.92", "116.02", "117.05"};
inline constexpr std::array<const char*, 7> AdfFrequencies{"277", "320", "347", "349",
                                                           "362", "370", "434"};
// VOR frequencies whose DME the DME window may show, in the order tested.
inline constexpr std::array<const char*, 4> DmeFrequencies{"117.05", "114.10", "112.90", "111.65"};

// Whether a radio whose active text is this one receives a station: some
// beacon of the kind answers to the text, compared byte for byte as the tick
// compares it. "115.92", "116.02" and "320" can be tuned and receive nothing.
inline bool StationReceived(BeaconKind kind, const QString& activeFrequency) {
  for (const Beacon& b : BeaconTable)
    if (b.kind == kind && activeFrequency == QLatin1String(b.frequency)) return true;
  return false;
}

// The map image in the simulator's design layout, 632 columns wide: 407 rows
// high from 48 rows above the window's top edge. The window stretches its
// width to the layout's; the chart's scale makes it 76.8 NM wide on every
// screen, and this many rows for that width.
inline constexpr int MapImageDesignWidth = 632;
inline constexpr int MapImageDesignTop = -48;
inline constexpr int MapImageDesignHeight = 407;
// The instrument panel covers the map from this row of the window's design
// layout down: the screen shows the map from the window's top edge to it.
inline constexpr int InstrumentPanelDesignTop = 312;

inline constexpr double MapFrameWidth = 640;
inline constexpr double MapFrameHeight = 313;

// A MapFrame point in pixels of a map image of width w and height h:
// multiplied by the size first, then by the constant.
inline double MapFrameToPixelX(double x, int w) {
  return x * w * (1 / MapFrameWidth);
}
inline double MapFrameToPixelY(double y, int h) {
  return y * h * (1 / MapFrameHeight);
}
