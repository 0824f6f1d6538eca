#pragma once
// What a real receiver's needles do that the exact readings do not: the bar
// swinging in the cone over a VOR, the needles settling on a new reading, the
// ADF's dip in turns and its wander at night. Pure functions of time and
// position, so that a flight replayed draws the same dials; the tick keeps
// their results in SimState::Shown, apart from the exact bearings.

#include <QString>

struct ShownNeedles;

// The panel's altitude field: from 1000 to 10000 ft by steps of 500.
inline constexpr int MinAltitudeFt = 1000, MaxAltitudeFt = 10000, AltitudeStepFt = 500;
int StepAltitudeFt(int altitudeFt, int step);
// "3 000 ft": thin spaces between the thousands, as French writes them.
QString AltitudeText(int altitudeFt);

// The cone's radius the exercises watch the VOR's passage with: nothing
// without realism, otherwise the cone at the aircraft's altitude.
double VorConeRadiusNm(bool realism, double altitudeFt);

// Inside the cone the receiver's deviation swings from one side to the other
// and back, faster than a pilot could follow: a swing every ConeSwingSeconds,
// its phase set by where the aircraft stands about the station (the radial,
// in degrees), ConeSwingScale times the full scale either way, so that through
// the needles' lag the bar still slams against both stops. Degrees of
// deviation, beyond the full scale: the bar's stops hold it (StepShownNeedles).
inline constexpr double ConeSwingSeconds = 4, ConeSwingScale = 3;
double ConeBarSwingDegrees(double seconds, double radialDegrees);

// In a turn the ADF's loop antenna banks with the wings and its needle dips
// towards the low wing, about AdfDipDegrees with the station ahead or behind,
// none with it at the wing tip. turnDirection as SimState::TurnDirection (1
// the heading increases: a right turn, 2 a left turn, 0 none); the needle's
// direction on the dial, clockwise from the nose. Returns the degrees to add
// to the needle's direction.
inline constexpr double AdfDipDegrees = 10;
double AdfTurnDipDegrees(double needleDirection, int turnDirection);

// At night, sky waves reflected by the ionosphere mix with the NDB's ground
// wave beyond about NightEffectNm: the needle wanders slowly, by up to
// NightWanderDegrees either side; nearer the station it holds steady.
inline constexpr double NightEffectNm = 30, NightWanderDegrees = 10;
double NightWanderOffsetDegrees(double seconds, double stationNm);

// What the tick hands the needles each tick: its length (0.15 s in free
// flight, a third of a second on the exercise clock) and where each needle
// would stand exactly (parked or centred by the tick when its receiver hears
// nothing).
struct NeedleInputs {
  double tickSeconds = 0;
  int altitudeFt = 3000;
  bool night = false;
  int turnDirection = 0;  // 0 while the aircraft does not turn, even when paused
  // The NAV receiver: whether it hears a VOR, the deviation the bar would
  // show exactly (within full scale), the radial and the distance over the
  // ground from the VOR; the RMI's VOR needle's exact direction.
  bool vorReceived = false;
  double vorDeviation = 0, vorRadial = 0, vorGroundNm = 0, vorNeedle = 0;
  // The ADF receiver: whether it hears an NDB, the needle's exact direction
  // on the dial, the distance from the NDB.
  bool adfReceived = false;
  double adfNeedle = 0, adfStationNm = 0;
};

// One tick of the shown needles: the cone, the dip and the wander applied,
// each settles on its target with the one lag (realism/cone.h LagStep,
// bearings the shorter way), the bar held within its stops at full scale. The first tick after
// realism is switched on starts them on their targets; the clock of the swing and the wander
// advances by the tick.
void StepShownNeedles(ShownNeedles& shown, const NeedleInputs& in);
