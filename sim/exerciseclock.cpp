/*
 * Converts timer ticks into exercise time, and speeds into distance per tick. Time is kept as a
 * whole number of ticks and turned into seconds on demand, so rounding errors don't pile up.
 */
#include "sim/exerciseclock.h"

#include <algorithm>
#include <cmath>

#include "sim/arith.h"
#include "sim/simstate.h"

double ExerciseSeconds(int64_t ticks) {
  return static_cast<double>(ticks) * ExerciseSecondsPerTick;
}

void AdvanceExerciseClock(SimState& s) {
  if (s.ExerciseClock == 1 && s.Running == 1) ++s.ExerciseTicks;
}

QString ChronometerText(double seconds) {
  // A hair's allowance: 180 ticks make 59.999... seconds in binary.
  const int64_t whole = static_cast<int64_t>(std::floor(std::max(0.0, seconds) + 1e-9));
  return QStringLiteral("%1:%2")
      .arg(whole / 60, 2, 10, QLatin1Char('0'))
      .arg(whole % 60, 2, 10, QLatin1Char('0'));
}

// This is the rate of a turn of one degree per tick.
double TurnRateDegreesPerSecond() {
  return 1 / ExerciseSecondsPerTick;
}

int TrueAirspeedKt(int throttle) {
  return throttle * KnotsPerThrottleStep;
}

double NmPerTick(double knots) {
  // Knots are miles in 3600 s; a tick is a third of one of them.
  return knots * ExerciseSecondsPerTick / 3600;
}

double PixelsPerTick(double knots, int layoutWidth) {
  return NmPerTick(knots) / static_cast<double>(NauticalMilesPerPixel(layoutWidth));
}

QString DmeTenthsText(double nm) {
  // Rounded to tenths before the format is chosen: 99.96 becomes 1000 tenths and reads "100", not
  // "100,0", while 99.94 reads "99,9".
  const double tenths = std::nearbyint(std::abs(nm) * 10);
  if (tenths >= 1000) return QString::number(static_cast<int64_t>(std::nearbyint(tenths / 10)));
  return QString::number(tenths / 10, 'f', 1).replace('.', ',');
}
