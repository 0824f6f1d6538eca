#pragma once
// The tolerance profiles an exercise is judged by: how far from the course
// a reading may stand, and the heading from the one asked, and still count
// as flown. "Élève" takes the figures of the FAA's practical test
// (three-quarters of the VOR's full-scale deflection, 10 degrees on the ADF
// or the RMI, 10 degrees of heading); "Examen IR" those of the EASA
// instrument-rating skill test (5 degrees on VOR and NDB alike, 5 of heading).

#include <array>

#include "sim/arith.h"

// Which reading a band applies to: the VOR's deviation, the bearing on the
// ADF or the RMI's needle, or the heading.
enum class Reading { Vor, Adf, Heading };

struct ToleranceProfile {
  const char* name;  // as the panels, the briefing and the debrief show it
  double vorDegrees, adfDegrees, headingDegrees;
};

inline constexpr double EleveShareOfVorFullScale = 0.75;

inline constexpr std::array<ToleranceProfile, 2> ToleranceProfiles{{
    {"Élève", EleveShareOfVorFullScale* VorFullScaleDegrees, 10, 10},
    {"Examen IR", 5, 5, 5},
}};
inline constexpr const ToleranceProfile& EleveProfile = ToleranceProfiles[0];
inline constexpr const ToleranceProfile& ExamenIrProfile = ToleranceProfiles[1];

// The half-width of the band, in degrees, a profile allows on a reading.
double BandDegrees(const ToleranceProfile& profile, Reading reading);
// Whether a reading this many degrees off (either side) lies inside the
// band; its edge is inside.
bool InsideBand(const ToleranceProfile& profile, Reading reading, double degreesOff);
