/*
 * Turns a wind into one tick's drift, on free flight's scale or the exercise clock's, and steps
 * and words the panel's settings. Both drifts share one test for flight and one direction formula;
 * they differ only in the pixels covered.
 */
#include "sim/wind.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "sim/exerciseclock.h"

namespace {

// Whether the wind carries the aircraft: only while it flies.
bool Drifts(int32_t windKt, int32_t throttle, int32_t running) {
  return running == 1 && throttle > 0 && windKt > 0;
}

// A drift of this many map pixels downwind of a wind blowing from windFrom.
QPointF Downwind(int32_t windFrom, long double pixels) {
  // A wind from 270 gives 450 degrees, sine 1 and cosine 0: the drift is all to the right.
  const long double to = (windFrom + 180) * std::numbers::pi_v<long double> * (1.0L / 180);
  return {static_cast<double>(std::sin(to) * pixels), static_cast<double>(-std::cos(to) * pixels)};
}

}  // namespace

QPointF WindDrift(int32_t windFrom, int32_t windKt, int32_t throttle, int32_t running,
                  double factor) {
  if (!Drifts(windKt, throttle, running)) return {};
  // With factor 1, 30 kt gives 30 / 15 x 0.25 = 0.5 pixel.
  return Downwind(windFrom, windKt * (1.0L / 15) * 0.25L * factor);
}

QPointF ExerciseWindDrift(int32_t windFrom, int32_t windKt, int32_t throttle, int32_t running,
                          int layoutWidth) {
  if (!Drifts(windKt, throttle, running)) return {};
  return Downwind(windFrom, PixelsPerTick(windKt, layoutWidth));
}

int32_t StepWindDirection(int32_t from, int32_t step) {
  const int32_t turn = 360;
  // A C++ remainder keeps its sign, hence the second one: 0 - 10 gives -10, then 350.
  return ((from + step) % turn + turn) % turn;
}

int32_t StepWindSpeed(int32_t kt, int32_t step) {
  return std::clamp(kt + step, 0, MaxWindSpeedKt);
}

QString WindCaption(int32_t from, int32_t kt) {
  if (kt <= 0) return QStringLiteral("Vent nul");
  // The direction is padded to three digits: 50 reads "050".
  return QStringLiteral("Vent du %1° / %2 kt").arg(from, 3, 10, QChar('0')).arg(kt);
}

QString WindMarkText(int32_t from, int32_t kt) {
  return QStringLiteral("%1°/%2 kt").arg(from, 3, 10, QChar('0')).arg(kt);
}
