#pragma once
// The stations' Morse idents as a receiver keys them: a 1020 Hz tone at about
// seven words a minute, the group repeated every 10 s. Pure functions of the
// sample index, so that whatever feeds a sound device only asks for samples.

#include <QString>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "nav/beacons.h"

inline constexpr double IdentToneHz = 1020;
// One dot; a dash is three, the gap inside a letter one, between letters three.
inline constexpr double IdentDotSeconds = 0.17;
// The group starts again this long after its own start.
inline constexpr double IdentRepeatSeconds = 10;
// The tone rises and falls over this time at each element's edges: a keyed
// step would click.
inline constexpr double IdentRampSeconds = 0.005;
// Peak amplitude on a full scale of 1: heard under the engine, not over it.
inline constexpr double IdentVolume = 0.25;

// The code of a letter or digit (either case) in dots and dashes, ".-" for A;
// empty for any other character.
std::string_view MorseCode(char c);

// The codes of a text's letters, separated by spaces: "-- .-.. -." for MLN.
std::string MorseOfText(std::string_view text);

// The ident of the station a radio of this kind receives on this frequency
// ("CLM" for the VOR on 112.90, "MV" for the NDB on 434), as the chart prints
// it; empty where no station answers, so that the radio stays silent.
std::string StationIdent(BeaconKind kind, const QString& activeFrequency);

// One keyed element of the group: the tone sounds for samples [start, end).
struct KeyedElement {
  int64_t start;
  int64_t end;
};

// The keyer of one text at one sample rate, its group laid out once, so that
// a sound device's generator asks for samples without allocating. Sample 0 is
// the first group's start; samples before it are silent.
class IdentKeyer {
 public:
  IdentKeyer(std::string_view text, int sampleRate);

  // The elements of one group, from sample 0 of the group; none for a text
  // with no letter or digit, which stays silent.
  const std::vector<KeyedElement>& elements() const { return elements_; }
  // The length of the repeat in samples: 10 s, or for a text too long to fit,
  // the group and a word's gap of seven dots.
  int64_t periodSamples() const { return period_; }

  // Whether the tone is keyed on at this sample.
  bool toneOn(int64_t sample) const;
  // The tone's envelope, 0 to 1: 0 between elements, rising and falling
  // linearly over the ramp at each element's edges.
  double envelope(int64_t sample) const;
  // The signal, -IdentVolume to IdentVolume: the envelope over the sine.
  double sample(int64_t sample) const;

 private:
  const KeyedElement* elementAt(int64_t sample) const;

  int sampleRate_;
  std::vector<KeyedElement> elements_;
  int64_t period_;
};
