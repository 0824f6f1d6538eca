#include "realism/needles.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "realism/cone.h"
#include "sim/arith.h"
#include "sim/simstate.h"

namespace {

// A bearing brought into 0 up to 360.
double Wrap360(double degrees) {
  const double wrapped = std::fmod(degrees, 360.0);
  return wrapped < 0 ? wrapped + 360 : wrapped;
}

// The night wander: two slow swells of their own periods, 0.6 and 0.4 of
// the bound, so that their sum never passes it and never quite repeats.
constexpr double WanderSlowSeconds = 61, WanderFastSeconds = 23;
constexpr double WanderSlowShare = 0.6, WanderFastShare = 0.4;

}  // namespace

int StepAltitudeFt(int altitudeFt, int step) {
  return std::clamp(altitudeFt + step, MinAltitudeFt, MaxAltitudeFt);
}

QString AltitudeText(int altitudeFt) {
  QString digits = QString::number(altitudeFt);
  for (int i = static_cast<int>(digits.size()) - 3; i > 0; i -= 3) digits.insert(i, QChar(0x202f));
  return digits + QChar(0x00a0) + QStringLiteral("ft");
}

double VorConeRadiusNm(bool realism, double altitudeFt) {
  return realism ? ConeRadiusNm(altitudeFt) : 0;
}

double ConeBarSwingDegrees(double seconds, double radialDegrees) {
  const double phase =
      2 * std::numbers::pi * seconds / ConeSwingSeconds + radialDegrees * RadiansPerDegree;
  return ConeSwingScale * VorFullScaleDegrees * std::sin(phase);
}

double AdfTurnDipDegrees(double needleDirection, int turnDirection) {
  if (turnDirection != 1 && turnDirection != 2) return 0;
  const double lowWing = turnDirection == 1 ? 90 : 270;
  // Towards the low wing the shorter way: most with the station ahead or
  // behind, none with it on either wing tip.
  const double towards = std::remainder(lowWing - needleDirection, 360.0);
  return AdfDipDegrees * std::sin(towards * RadiansPerDegree);
}

double NightWanderOffsetDegrees(double seconds, double stationNm) {
  if (stationNm <= NightEffectNm) return 0;
  const double turn = 2 * std::numbers::pi * seconds;
  return NightWanderDegrees * (WanderSlowShare * std::sin(turn / WanderSlowSeconds) +
                               WanderFastShare * std::sin(turn / WanderFastSeconds + 1.3));
}

void StepShownNeedles(ShownNeedles& shown, const NeedleInputs& in) {
  const double t = shown.seconds;
  const bool inCone = in.vorReceived && InsideCone(in.vorGroundNm, in.altitudeFt);
  const double bar = inCone ? ConeBarSwingDegrees(t, in.vorRadial) : in.vorDeviation;
  double adf = in.adfNeedle;
  if (in.adfReceived) {
    adf += AdfTurnDipDegrees(in.adfNeedle, in.turnDirection);
    if (in.night) adf += NightWanderOffsetDegrees(t, in.adfStationNm);
  }
  adf = Wrap360(adf);

  const int wasBar = RoundHalfEven(shown.vorBar), wasAdf = RoundHalfEven(shown.adfNeedle),
            wasVor = RoundHalfEven(shown.vorNeedle);
  const bool wasInCone = shown.inCone, wasValid = shown.valid;
  if (!shown.valid) {
    shown.vorBar = std::clamp(bar, -double{VorFullScaleDegrees}, double{VorFullScaleDegrees});
    shown.adfNeedle = adf;
    shown.vorNeedle = Wrap360(in.vorNeedle);
    shown.valid = true;
  } else {
    // The bar's stops hold it at full scale while the swing goes on beyond.
    const double full = VorFullScaleDegrees;
    shown.vorBar = std::clamp(LagStep(shown.vorBar, bar, in.tickSeconds), -full, full);
    shown.adfNeedle = LagBearingStep(shown.adfNeedle, adf, in.tickSeconds);
    shown.vorNeedle = LagBearingStep(shown.vorNeedle, in.vorNeedle, in.tickSeconds);
  }
  shown.inCone = inCone;
  shown.moved = !wasValid || inCone != wasInCone || RoundHalfEven(shown.vorBar) != wasBar ||
                RoundHalfEven(shown.adfNeedle) != wasAdf ||
                RoundHalfEven(shown.vorNeedle) != wasVor;
  shown.seconds += in.tickSeconds;
}
