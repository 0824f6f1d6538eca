#pragma once
// The clock of an exercise, to scale where free flight is not: a tick is a
// third of a second, so that the tick's 1-degree turn is a rate-one turn of
// 3 degrees a second; the throttle's steps are true airspeeds of 15 kt; the
// aircraft and the wind move by their speed in knots over 10,800 NM a tick,
// on the DME's scale; the DME reads tenths of a mile.

#include <QString>

#include <cstdint>

struct SimState;

inline constexpr double ExerciseSecondsPerTick = 1.0 / 3.0;
// Free flight's tick as the window's timer runs it: what the needles' lag counts.
inline constexpr double FreeFlightTickSeconds = 0.15;
inline constexpr int KnotsPerThrottleStep = 15;

// Exercise time after this many ticks, in seconds.
double ExerciseSeconds(int64_t ticks);
// The tick's part: one more tick of exercise time while the exercise clock
// runs and the aircraft flies (a pause stops the chronometer).
void AdvanceExerciseClock(SimState& state);
// The chronometer's "mm:ss", whole seconds elapsed (minutes go on past 59).
QString ChronometerText(double seconds);

// The turn rate in degrees a second of a turn of one degree a tick.
double TurnRateDegreesPerSecond();

// The true airspeed a throttle step gives, in knots (0 to 120 kt).
int TrueAirspeedKt(int throttle);
// Nautical miles covered in one tick at a speed in knots (the aircraft's
// true airspeed, or the wind's speed for its drift).
double NmPerTick(double knots);
// The same in map pixels of a layout this wide, on the DME's scale.
double PixelsPerTick(double knots, int layoutWidth);

// The DME's reading in tenths, French decimal comma ("12,4"); from 100 NM
// on, whole miles ("134"), as real DMEs show them.
QString DmeTenthsText(double nm);
