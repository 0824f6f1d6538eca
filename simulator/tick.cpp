#include "simulator/tick.h"

#include <cmath>
#include <numbers>

#include "instruments/adfindicator.h"
#include "instruments/headingindicator.h"
#include "instruments/hsi.h"
#include "instruments/instrumentpanel.h"
#include "instruments/knobs.h"
#include "instruments/standbycompass.h"
#include "instruments/vorindicator.h"
#include "instruments/warningflag.h"
#include "map/compositor.h"
#include "map/mappictures.h"
#include "map/mapview.h"
#include "map/zoomedchart.h"
#include "nav/beacons.h"
#include "nav/bearing.h"
#include "nav/overlay.h"
#include "realism/needles.h"
#include "sim/arith.h"
#include "sim/exerciseclock.h"
#include "sim/simstate.h"
#include "sim/wind.h"
#include "simulator/radioboxes.h"
#include "toolkit/controls.h"
#include "toolkit/layout.h"

namespace {

// Evaluates every beacon of one kind whose frequency the radio's active text
// holds, reading the text afresh for each comparison; a text that matches no
// row leaves the bearing as it was.
void EvaluateTuned(SimState& s, const TickParts& f, BeaconKind kind, const QString& active,
                   int32_t& bearing) {
  for (const Beacon& b : BeaconTable) {
    if (b.kind != kind) continue;
    if (active == QLatin1String(b.frequency))
      bearing = ComputeBearingAndDistance(s, f.radios, f.chart.size(), f.layoutWidth, s.AircraftX,
                                          s.AircraftY, b.x, b.y);
  }
}

// The distance over the ground in NM from the tuned station of one kind
// (the last row the active text tunes, as the bearings take), 0 with none.
double TunedStationNm(const SimState& s, const TickParts& f, BeaconKind kind,
                      const QString& active) {
  double nm = 0;
  for (const Beacon& b : BeaconTable)
    if (b.kind == kind && active == QLatin1String(b.frequency))
      nm = std::hypot(s.AircraftX - MapFrameToPixelX(b.x, f.chart.width()),
                      s.AircraftY - MapFrameToPixelY(b.y, f.chart.height())) *
           static_cast<double>(NauticalMilesPerPixel(f.layoutWidth));
  return nm;
}

// With realism, one tick of what the dials draw: each needle's exact place
// (parked or centred without a station) handed to the lag, the cone and the
// ADF's errors; the bearings themselves stay exact.
void StepRealism(SimState& s, const TickParts& f, bool navFlag, bool adfFlag) {
  if (s.Realism != 1) {
    s.Shown.valid = false;
    return;
  }
  NeedleInputs in;
  in.tickSeconds = s.ExerciseClock == 1 ? ExerciseSecondsPerTick : FreeFlightTickSeconds;
  in.altitudeFt = s.AltitudeFt;
  in.night = s.Night == 1;
  in.turnDirection = s.Running == 1 ? s.TurnDirection : 0;
  in.vorReceived = !navFlag;
  in.vorDeviation = navFlag ? 0 : ClampDeviation(ReadVor(s.Obs, s.VorBearing).deviation);
  in.vorRadial = s.VorBearing;
  in.vorGroundNm = TunedStationNm(s, f, BeaconKind::Vor, s.Radios.NavActive);
  in.vorNeedle = navFlag ? ParkedNeedleDirection : AdfNeedleDirection(s.VorBearing, s.Heading);
  in.adfReceived = !adfFlag;
  in.adfNeedle = adfFlag ? ParkedNeedleDirection : AdfNeedleDirection(s.AdfBearing, s.Heading);
  in.adfStationNm = TunedStationNm(s, f, BeaconKind::Ndb, s.Radios.AdfActive);
  StepShownNeedles(s.Shown, in);
}

// The part of the map the image shows: the whole at ×1; zoomed, the view
// follows the shown aircraft and draws over the chart made for it, which the
// workers prepare for the next view meanwhile.
void ShowThroughView(const SimState& s, const TickParts& f, MapScene& scene) {
  if (!f.view) return;
  const QPointF aircraft(s.AircraftX, s.AircraftY);
  const MapView& view =
      f.view->Update(aircraft, s.Conditions < 2, f.chart.size(), f.marks.visibleMap);
  scene.view = view;
  if (!f.zoomedChart) return;
  if (view.zoom == 1) {
    f.zoomedChart->Reset();
    return;
  }
  scene.chart = &f.zoomedChart->For(view, f.chart.size(), f.pictures.background);
  if (const std::optional<MapView>& next = f.view->Next())
    f.zoomedChart->Prepare(*next, f.chart.size());
  // A marker: the same size at every zoom, where the aircraft is seen.
  const QPointF at = view.ToView(aircraft);
  scene.symbol = QPoint(RoundHalfEven(at.x() - f.symbol.width() / 2),
                        RoundHalfEven(at.y() - f.symbol.height() / 2));
}

}  // namespace

void SimulationTick(SimState& s, const TickParts& f) {
  // 1-4: marker, turn, heading, and the marker's offset from the heading.
  // Key presses piled up since the last tick may have taken the marker
  // several turns away: it is reduced fully.
  s.HeadingMarker = ReduceAngle(s.HeadingMarker);
  if (s.Running == 1) {
    if (s.TurnDirection == 1) s.Heading += 1;
    if (s.TurnDirection == 2) s.Heading -= 1;
  }
  AdvanceExerciseClock(s);
  s.Heading = WrapBelowFirst(s.Heading);
  const int32_t markerOffset = ComputeMarkerOffset(s.Heading, s.HeadingMarker);

  // 5: the heading indicator, drawn from the turned heading; it leaves the
  // next turn command. With the HSI on the left-hand dial the command is the
  // same, from the same test; the HSI itself waits for the VOR's bearing.
  const bool leftDialMoved =
      s.Heading != s.PrevHeading || markerOffset != s.PrevMarkerOffset || s.GyroRedraw != 0;
  // A bounce may change the heading further on; the HSI shows this one, with
  // its marker, and the bounce has it redrawn at the next tick.
  const int32_t leftDialHeading = s.Heading;
  if (leftDialMoved) {
    if (s.LeftMode == 2)
      s.TurnDirection = TurnCommand(s.Tables, MarkerDirection(markerOffset));
    else
      DrawHeadingIndicator(s, f.instruments, s.Heading, markerOffset);
  }
  s.GyroRedraw = 0;

  // 6-8: motion with the wind's drift, the map's limits and the bounces; the
  // ground track records where the flying aircraft went. Both cover the same
  // nautical miles a second on every screen, to scale with the exercise clock.
  const double groundFactor = LayoutFactor(f.layoutWidth);
  MoveAircraft(s, groundFactor, f.layoutWidth);
  const QPointF drift =
      s.ExerciseClock == 1
          ? ExerciseWindDrift(s.WindFrom, s.WindSpeed, s.Throttle, s.Running, f.layoutWidth)
          : WindDrift(s.WindFrom, s.WindSpeed, s.Throttle, s.Running, groundFactor);
  s.AircraftX += drift.x();
  s.AircraftY += drift.y();
  const int w = f.chart.width(), h = f.chart.height();
  ClampAndBounce(s, w, h, drift, groundFactor, f.layoutWidth);
  if (s.Throttle * s.Running > 0) s.Track.Record({s.AircraftX, s.AircraftY});

  // 9: the symbol's place and picture; the map shows it after the beacons.
  s.SymbolLeft = RoundHalfEven(s.AircraftX - f.symbol.width() / 2);
  s.SymbolTop = RoundHalfEven(s.AircraftY - f.symbol.height() / 2);
  s.SymbolIndex = SymbolIndexFor(s.Heading);

  // 11-13: the DME window shows no distance unless a beacon is evaluated (a
  // bare number there would read as miles); the last beacon evaluated, the
  // VOR before the NDB, decides what it shows. The label is laid out and
  // repainted once, with its last text. The radio boxes show the frequencies
  // the receivers tune, whoever changed them.
  ShowRadioFrequencies(s.Radios, f.radios);
  f.radios.dme.HoldLayout();
  f.radios.dme.SetCaption(DmeWindowText(NoDmeDistance));
  EvaluateTuned(s, f, BeaconKind::Ndb, s.Radios.AdfActive, s.AdfBearing);
  EvaluateTuned(s, f, BeaconKind::Vor, s.Radios.NavActive, s.VorBearing);
  f.radios.dme.ReleaseLayout();
  // The exercise strip's chronometer, laid out and repainted only when its
  // text changes, once every three ticks.
  if (s.ExerciseClock == 1 && f.chronometer)
    f.chronometer->SetCaption(ChronometerText(ExerciseSeconds(s.ExerciseTicks)));

  // 10: the map, composed again where any of its layers changed: the radial
  // overlay, if shown, is the tuned VOR's.
  const std::optional<OverlayPlacement> overlay = RadialOverlayPlacement(
      s, s.Radios.NavActive, f.chart.size(), f.panel.height(), f.radios.dme.PointSize());
  MapScene scene{s,      f.pictures, f.marks,   f.chart.size(), f.layoutWidth, overlay,
                 f.quiz, f.exercise, MapView{}, nullptr,        std::nullopt};
  ShowThroughView(s, f, scene);
  f.map.Update(f.chart, scene);

  // 14-15: the right-hand instrument when its inputs changed, or when a
  // station comes or goes and a warning flag with it: the RMI's card turns
  // with the heading and its two needles follow both radios. Then the HSI,
  // once, when anything it shows changed.
  const bool vorFlagDue = VorFlagDue(s);
  const uint8_t navFlag = vorFlagDue ? NavFlagShown : 0;
  const uint8_t adfFlag = AdfFlagDue(s) ? AdfFlagShown : 0;
  // With realism the needles move on their own as they settle, and the cone
  // raises the VOR's flag.
  StepRealism(s, f, vorFlagDue, adfFlag != 0);
  const bool settling = s.Realism == 1 && s.Shown.moved;
  const uint8_t barFlag = s.Realism == 1 && s.Shown.inCone ? NavFlagShown : navFlag;
  if (s.NavMode == 1 && (s.Obs != s.PrevObs || s.VorBearing != s.PrevVorBearing ||
                         s.ModeChanged != 0 || barFlag != s.DialFlagShown || settling))
    DrawVorIndicator(s, f.instruments, s.Obs, s.VorBearing);
  const bool headingOrMode = s.Heading != s.PrevHeading || s.ModeChanged != 0;
  if (s.NavMode == 2 &&
      (headingOrMode || s.AdfBearing != s.PrevAdfBearing || adfFlag != s.DialFlagShown || settling))
    DrawAdfIndicator(s, f.instruments, 0, s.AdfBearing);
  if ((s.NavMode == 3 || s.NavMode == 4) &&
      (headingOrMode || s.AdfBearing != s.PrevAdfBearing || s.VorBearing != s.PrevVorBearing ||
       (navFlag | adfFlag) != s.DialFlagShown || settling))
    DrawRmiIndicator(s, f.instruments, s.Heading);
  if (s.LeftMode == 2 && (leftDialMoved || s.Obs != s.PrevObs || s.VorBearing != s.PrevVorBearing ||
                          barFlag != s.HsiFlagShown || settling))
    DrawHsiIndicator(s, f.instruments, leftDialHeading, markerOffset);
  if (f.instruments.Standby)
    f.instruments.Standby->Show(s.LeftMode == 2 && s.HsiCardFailed == 1, s.Heading);

  // 16-18: flags served; held knobs step, to be drawn by the next tick.
  s.ForceRedraw = 0;
  s.ModeChanged = 0;
  ApplyHeldMarkerKnob(s);
  ApplyHeldObsKnob(s, f.instruments);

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
