/*
 * Picks a profile's half-width by the kind of reading and tests deviations against it.
 */
#include "exercises/profiles.h"

#include <cmath>

double BandDegrees(const ToleranceProfile& profile, Reading reading) {
  switch (reading) {
    case Reading::Vor:
      return profile.vorDegrees;
    case Reading::Adf:
      return profile.adfDegrees;
    case Reading::Heading:
      return profile.headingDegrees;
  }
  // Only a value outside the enumerators gets here; InsideBand then accepts just 0 degrees off.
  return 0;
}

bool InsideBand(const ToleranceProfile& profile, Reading reading, double degreesOff) {
  return std::abs(degreesOff) <= BandDegrees(profile, reading);
}
