#include "sim/wind.h"


#include <algorithm>
#include <cmath>
#include <numbers>


QPointF WindDrift(int32_t windFrom, int32_t windKt, int32_t throttle, int32_t running,
                  double factor) {
  if (running != 1 || throttle <= 0 || windKt <= 0) return {};
  const long double to = (windFrom + 180) * std::numbers::pi_v<long double> * (1.0L / 180);
  const long double step = windKt * (1.0L / 15) * 0.25L * factor;
  return {static_cast<double>(std::sin(to) * step), static_cast<double>(-std::cos(to) * step)};
}

int32_t StepWindDirection(int32_t from, int32_t step) {
  const int32_t turn = 360;
  return ((from + step) % turn + turn) % turn;
}

int32_t StepWindSpeed(int32_t kt, int32_t step) {
  return std::clamp(kt + step, 0, MaxWindSpeedKt);
}

QString WindCaption(int32_t from, int32_t kt) {
  if (kt <= 0) return QStringLiteral("Vent nul");
  return QStringLiteral("Vent du %1° / %2 kt").arg(from, 3, 10, QChar('0')).arg(kt);
}

QString WindMarkText(int32_t from, int32_t kt) {
  return QStringLiteral("%1°/%2 kt").arg(from, 3, 10, QChar('0')).arg(kt);
}
