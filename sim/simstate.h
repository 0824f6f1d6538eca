#pragma once
// The one record of the trainer's state, carried from one event to the next.
// Every routine reads and writes its fields directly; the program owns one
// instance (TheSimState()), tests make their own.

#include <QString>

#include <array>
#include <cstdint>

#include "sim/estimate.h"
#include "sim/track.h"

// Offsets of a direction on a dial, in pixels, at one radius (fortieths of
// DialCenterX). Entry i stands for i x 0.0174 radians; see dialtables.h.
using DialTable = std::array<int32_t, 380>;

struct DialTables {
  DialTable DialCos33{}, DialSin33{};
  DialTable DialCos38{}, DialSin38{};
  DialTable DialCos29{}, DialSin29{};
  DialTable DialCos22{}, DialSin22{};
};


// The four frequency texts of the radio boxes, compared whole and never as
// numbers. They are the radios' state: the boxes' captions show them, and the
// receivers tune what they hold.
struct RadioFrequencies {
  QString NavActive = QStringLiteral("112.90");
  QString NavStandby = QStringLiteral("114.10");
  QString AdfActive = QStringLiteral("434");
  QString AdfStandby = QStringLiteral("370");
};

// What the dials draw with realism on (realism/needles.h), kept apart from
// the exact bearings: the needles settled and perturbed, in degrees.
struct ShownNeedles {
  bool valid = false;    // from the first tick with realism on
  bool moved = false;    // the last tick moved what a dial draws (whole degrees, the cone)
  double seconds = 0;    // the ticks' lengths added up: the swing's and the wander's clock
  double vorBar = 0;     // the deviation both bars show, full scale 10
  bool inCone = false;   // within the cone over the VOR: the flag shows, no TO/FROM
  double adfNeedle = 0;  // the ADF needle's direction on its dial, clockwise from the top
  double vorNeedle = 0;  // the RMI's VOR needle's
};

struct SimState {
  // Aircraft and pilot settings. Positions are map-image pixels, y downwards;
  // angles are whole degrees clockwise from north, 0 and 360 both occurring.
  double AircraftX = 0;
  double AircraftY = 0;
  int32_t Heading = 0;
  int32_t HeadingMarker = 0;
  int32_t TurnDirection = 0;  // 0 hold, 1 heading increases, 2 decreases
  int32_t Throttle = 0;       // 0..8, always 8 minus the track bar position
  int32_t Running = 0;        // 1 moving, 0 paused
  uint8_t Conditions = 0;     // below 2: aircraft shown (VMC); 2: hidden (IMC)

  // Map display.
  int32_t SymbolLeft = 0;
  int32_t SymbolTop = 0;
  int32_t SymbolIndex = 0;  // (Heading + 7) div 15; the pictures are the map's (MapPictures)

  // Radio navigation.
  RadioFrequencies Radios;
  int32_t Obs = 0;         // selected radial
  int32_t VorBearing = 0;  // radial on which the aircraft stands, from the VOR
  int32_t AdfBearing = 0;  // the same from the NDB
  int32_t NavMode = 0;     // 1 VOR, 2 ADF, 3 RMI ADF, 4 RMI VOR
  int32_t LeftMode = 1;    // left-hand dial: 1 heading indicator, 2 HSI
  int32_t DmeEnabled = 0;
  int32_t RadialsShown = 0;
  QString VorBankActive, VorBankStandby;  // ADF box texts kept for the VOR group
  QString AdfBankActive, AdfBankStandby;  // ADF box texts kept for the ADF group
  // The warning flags the dials show: 1 "NAV", 2 "ADF", both on the RMI.
  uint8_t DialFlagShown = 0;  // on the right-hand dial
  uint8_t HsiFlagShown = 0;   // on the HSI ("NAV" only)
  // The HSI's compass card out of order (1), from the panel; it acts only
  // with the HSI on the left-hand dial. Its card then stays at the heading
  // it showed when it stopped, -1 until it has stopped.
  int32_t HsiCardFailed = 0;
  int32_t HsiFrozenHeading = -1;
  // A receiver out of order (1), an exercise's "Panne en vol": every dial
  // that reads it flags it as with no station tuned, whatever the station,
  // while the bearings kept here stay exact.
  int32_t NavReceiverFailed = 0;
  int32_t AdfReceiverFailed = 0;

  // Knob repeat flags: 0 never pressed, 1 held, 2 released.
  uint8_t MarkerFastUp = 0, MarkerFastDown = 0, MarkerFineUp = 0, MarkerFineDown = 0;
  uint8_t ObsFastUp = 0, ObsFastDown = 0, ObsFineUp = 0, ObsFineDown = 0;

  // Redraw control.
  int32_t TickSuspended = 0;
  int32_t ForceRedraw = 0;
  int32_t ModeChanged = 0;
  uint8_t GyroRedraw = 0;

  // Previous-frame cache, written only by the last step of the tick.
  int32_t PrevSymbolLeft = 0, PrevSymbolTop = 0, PrevSymbolIndex = 0;
  int32_t PrevMarkerOffset = 0, PrevHeading = 0, PrevObs = 0;
  int32_t PrevVorBearing = 0, PrevAdfBearing = 0;

  // Dial geometry (the faces are the window's: DialPictures).
  int32_t DialCenterX = 0, DialCenterY = 0;
  DialTables Tables;

  // The desktop taskbar as last looked up, or 0.
  uintptr_t TaskbarWindow = 0;

  // Wind, the ground track and the position estimate. At their defaults (no
  // wind, the track hidden, nothing marked) they change nothing on the screen.
  int32_t WindFrom = 0;    // 0..350, the direction the wind blows from
  int32_t WindSpeed = 0;   // 0..60 knots; 0: no wind
  int32_t TrackShown = 0;  // 1: the track is drawn on the chart (in VMC)
  TrackStore Track;        // recorded while the aircraft flies, shown or not
  PositionEstimate Estimate;

  // The exercise clock (sim/exerciseclock.h). At their defaults free flight
  // keeps its own accelerated scale.
  int32_t ExerciseClock = 0;  // 1 while an exercise flies: the clock to scale
  int64_t ExerciseTicks = 0;  // ticks flown (Running 1) since the exercise started

  // Realism, from the panel: off, the dials draw the exact readings; on,
  // what a real receiver shows at this altitude (Shown).
  int32_t Realism = 0;
  int32_t AltitudeFt = 3000;
  int32_t Night = 0;  // 1: the ADF's night error, with Realism
  ShownNeedles Shown;
};

// The program's instance.
SimState& TheSimState();
