#pragma once
// Events the exercise frame watches for, one sample a tick: being
// established on a course, and station passage.

#include <optional>

#include "exercises/orientation.h"

// The cone of confusion over a station, where the needle swings whatever the
// pilot does: readings within this distance are not judged.
inline constexpr double ConeRadiusNm = 1;

// Established: the deviation within +-2 degrees for 30 s of exercise time
// without a break. A sample outside the band starts the count again.
class EstablishedWatch {
 public:
  static constexpr double BandDegrees = 2;
  static constexpr double HoldSeconds = 30;

  // One sample: the exercise time in seconds and the deviation from the
  // course in degrees.
  void Sample(double seconds, double deviationDegrees);
  bool Established() const { return establishedAt_.has_value(); }
  // The exercise time at which the 30 s were complete.
  std::optional<double> EstablishedAt() const { return establishedAt_; }

 private:
  std::optional<double> insideSince_;
  std::optional<double> establishedAt_;
};

// Station passage: the first time the aircraft goes from ahead of the
// station to behind it. A VOR says so with the first complete TO to FROM
// reversal (through the ambiguity between them, if the sample shows it); an
// NDB with the needle crossing 090 or 270 from the front half to the rear.
// A sample that is neither (the VOR's abeam, the needle exactly on 090 or
// 270) leaves the last side as it was.
class PassageWatch {
 public:
  // ahead: true before the station, false behind it, nothing when the
  // reading says neither.
  void Sample(double seconds, std::optional<bool> ahead);
  bool Passed() const { return passedAt_.has_value(); }
  std::optional<double> PassedAt() const { return passedAt_; }

 private:
  std::optional<bool> lastSide_;
  std::optional<double> passedAt_;
};

// The side of the station a VOR's TO/FROM window says (TO is ahead).
std::optional<bool> AheadOnVor(ToFrom shown);
// The same seen through the cone over the station (realism): this near it,
// under coneNm, the window shows neither, so that the passage is the first
// complete TO to FROM reversal after the cone. A cone of 0 hides nothing.
std::optional<bool> AheadOnVor(ToFrom shown, double stationNm, double coneNm);
// The side an ADF's relative bearing says: the front half ahead, the rear
// half behind; exactly 090 or 270 neither.
std::optional<bool> AheadOnAdf(double relativeBearing);
