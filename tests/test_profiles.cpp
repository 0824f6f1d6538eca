// The tolerance profiles' bands on the readings they judge.

#include <gtest/gtest.h>

#include "exercises/profiles.h"
#include "instruments/vorindicator.h"

namespace {

TEST(ToleranceProfile, InsideTheBandOfEachReading) {
  struct Row {
    const char* name;
    const ToleranceProfile& profile;
    Reading reading;
    double off;
    bool inside;
  } rows[] = {
      // Three-quarters of the bar's 10-degree scale: 7.5 degrees.
      {"student VOR at three-quarter scale", EleveProfile, Reading::Vor, 7.5, true},
      {"student VOR just past it", EleveProfile, Reading::Vor, -7.6, false},
      {"student ADF at 10", EleveProfile, Reading::Adf, -10, true},
      {"student ADF at 10.5", EleveProfile, Reading::Adf, 10.5, false},
      {"student heading at 10", EleveProfile, Reading::Heading, 10, true},
      {"student heading at 11", EleveProfile, Reading::Heading, -11, false},
      {"IR VOR at 5", ExamenIrProfile, Reading::Vor, -5, true},
      {"IR VOR at 6, inside the student's band", ExamenIrProfile, Reading::Vor, 6, false},
      {"IR NDB at 5", ExamenIrProfile, Reading::Adf, 5, true},
      {"IR NDB at 5.5", ExamenIrProfile, Reading::Adf, -5.5, false},
      {"IR heading at 5", ExamenIrProfile, Reading::Heading, 5, true},
      {"IR heading at 7", ExamenIrProfile, Reading::Heading, 7, false},
  };
  for (const Row& r : rows) EXPECT_EQ(InsideBand(r.profile, r.reading, r.off), r.inside) << r.name;
}

// The student's VOR band is a share of the scale the instrument's bar has:
// at the band's edge the bar stands three-quarters of the way to its stop.
TEST(ToleranceProfile, StudentVorBandFollowsTheBarsFullScale) {
  const double band = BandDegrees(EleveProfile, Reading::Vor);
  EXPECT_EQ(ClampDeviation(100), VorFullScaleDegrees);
  EXPECT_DOUBLE_EQ(band / ClampDeviation(100), 0.75);
}

}  // namespace
