#include "sim/tick.h"

#include <cmath>
#include <numbers>

#include "instruments/adfindicator.h"
#include "instruments/headingindicator.h"
#include "instruments/knobs.h"
#include "instruments/vorindicator.h"
#include "nav/beacons.h"
#include "nav/bearing.h"
#include "sim/arith.h"
#include "sim/form1.h"
#include "sim/mapbase.h"
#include "sim/wind.h"

int32_t ComputeMarkerOffset(int32_t heading, int32_t headingMarker) {
  return WrapBelowFirst(360 - headingMarker + heading);
}

void MoveAircraft(SimState& s) {
  // Extended precision, as the position accumulates over many ticks.
  const long double a = s.Heading * std::numbers::pi_v<long double> * (1.0L / 180);
  const long double step = (s.Throttle * s.Running) * 0.25L;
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
  return (WrapBelowFirst(heading) + 7) / 15;
}

namespace {

// Evaluates every beacon of one kind whose frequency the box shows, reading
// the box afresh for each comparison; a text that matches no row leaves the
// bearing as it was.
void EvaluateTuned(SimState& s, TForm1& f, BeaconKind kind, const Label* box, int32_t& bearing) {
  for (const Beacon& b : BeaconTable) {
    if (b.kind != kind) continue;
    if (box->Caption() == QLatin1String(b.frequency))
      bearing = ComputeBearingAndDistance(s, f, s.AircraftX, s.AircraftY, b.x, b.y);
  }
}

}  // namespace

void SimulationTick(SimState& s, TForm1& f) {
  // 1-4: marker, turn, heading, and the marker's offset from the heading.
  s.HeadingMarker = WrapBelowFirst(s.HeadingMarker);
  if (s.Running == 1) {
    if (s.TurnDirection == 1) s.Heading += 1;
    if (s.TurnDirection == 2) s.Heading -= 1;
  }
  s.Heading = WrapBelowFirst(s.Heading);
  const int32_t markerOffset = ComputeMarkerOffset(s.Heading, s.HeadingMarker);

  // 5: the heading indicator, drawn from the turned heading; it leaves the
  // next turn command.
  if (s.Heading != s.PrevHeading || markerOffset != s.PrevMarkerOffset || s.GyroRedraw != 0)
    DrawHeadingIndicator(s, f, s.Heading, markerOffset);
  s.GyroRedraw = 0;

  // 6-8: motion with the wind's drift, the map's limits and the bounces; the
  // ground track records where the flying aircraft went.
  MoveAircraft(s);
  const QPointF drift = WindDrift(s.WindFrom, s.WindSpeed, s.Throttle, s.Running, 1.0);
  s.AircraftX += drift.x();
  s.AircraftY += drift.y();
  const int w = f.Image8->width(), h = f.Image8->height();
  ClampAndBounce(s, w, h);
  if (s.Throttle * s.Running > 0) s.Track.Record({s.AircraftX, s.AircraftY}, s.MapBackground);

  // 9-10: the symbol, and the map redrawn only when something visible changed.
  s.SymbolLeft = RoundHalfEven(s.AircraftX - f.Image9->width() / 2);
  s.SymbolTop = RoundHalfEven(s.AircraftY - f.Image9->height() / 2);
  s.SymbolIndex = SymbolIndexFor(s.Heading);
  if (s.PrevSymbolLeft != s.SymbolLeft || s.PrevSymbolTop != s.SymbolTop ||
      s.PrevSymbolIndex != s.SymbolIndex || s.ForceRedraw != 0 || s.Obs != s.PrevObs) {
    Canvas& map = f.Image8->canvas();
    ComposeMapBase(s, map, f.Image8->rect(), f.MapMarks());
    if (s.Conditions < 2) map.Draw(s.SymbolLeft, s.SymbolTop, s.AircraftSymbols[s.SymbolIndex]);
    f.Image8->Changed();
  }

  // 11-13: the DME window shows the heading unless a beacon is evaluated; the
  // last beacon evaluated, the VOR before the NDB, decides what it shows.
  f.Label5->SetCaption(QString::number(s.Heading));
  EvaluateTuned(s, f, BeaconKind::Ndb, f.Label3, s.AdfBearing);
  s.EvaluatingVor = 1;
  EvaluateTuned(s, f, BeaconKind::Vor, f.Label1, s.VorBearing);
  s.EvaluatingVor = 0;

  // 14-15: the right-hand instrument when its inputs changed.
  if (s.NavMode == 1 &&
      (s.Obs != s.PrevObs || s.VorBearing != s.PrevVorBearing || s.ModeChanged != 0))
    DrawVorIndicator(s, f, s.Obs, s.VorBearing);
  if (s.NavMode == 2 &&
      (s.Heading != s.PrevHeading || s.AdfBearing != s.PrevAdfBearing || s.ModeChanged != 0))
    DrawAdfIndicator(s, f, 0, s.AdfBearing);

  // 16-18: flags served; held knobs step, to be drawn by the next tick.
  s.ForceRedraw = 0;
  s.ModeChanged = 0;
  ApplyHeldMarkerKnob(s);
  ApplyHeldObsKnob(s, f);

  // 19: the previous-frame cache, last of all.
  s.PrevSymbolLeft = s.SymbolLeft;
  s.PrevSymbolTop = s.SymbolTop;
  s.PrevSymbolIndex = s.SymbolIndex;
  s.PrevMarkerOffset = markerOffset;
  s.PrevObs = s.Obs;
  s.PrevHeading = s.Heading;
  s.PrevVorBearing = s.VorBearing;
  s.PrevAdfBearing = s.AdfBearing;
}
