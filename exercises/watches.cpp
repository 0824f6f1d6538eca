#include "exercises/watches.h"

#include <cmath>

void EstablishedWatch::Sample(double seconds, double deviationDegrees) {
  if (establishedAt_) return;
  if (std::abs(deviationDegrees) > BandDegrees) {
    insideSince_.reset();
    return;
  }
  if (!insideSince_) insideSince_ = seconds;
  // Exercise time comes in thirds of a second, which binary fractions
  // never hit exactly: a hair's allowance keeps the 90th tick's 30 s.
  if (seconds - *insideSince_ >= HoldSeconds - 1e-9) establishedAt_ = seconds;
}

void PassageWatch::Sample(double seconds, std::optional<bool> ahead) {
  if (passedAt_ || !ahead) return;
  if (lastSide_ == true && !*ahead) passedAt_ = seconds;
  lastSide_ = ahead;
}

std::optional<bool> AheadOnVor(ToFrom shown) {
  if (shown == ToFrom::To) return true;
  if (shown == ToFrom::From) return false;
  return std::nullopt;
}

std::optional<bool> AheadOnVor(ToFrom shown, double stationNm, double coneNm) {
  if (stationNm < coneNm) return std::nullopt;
  return AheadOnVor(shown);
}

std::optional<bool> AheadOnAdf(double relativeBearing) {
  const double rb = Normalize360(relativeBearing);
  if (rb == 90 || rb == 270) return std::nullopt;
  return rb < 90 || rb > 270;
}
