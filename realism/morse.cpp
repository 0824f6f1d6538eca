/*
 * Turns text into Morse marks and those marks into sound samples. The IdentKeyer constructor lays
 * out one group as sample ranges and sets its period; sample then asks envelope, which asks
 * elementAt. Nothing changes after construction, so samples can be asked for in any order.
 */
#include "realism/morse.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <numbers>

namespace {

// Indexed by the letter's distance from 'A', so the order must stay alphabetical.
constexpr std::array<const char*, 26> LetterCodes{
    ".-",   "-...", "-.-.", "-..",  ".",   "..-.", "--.",  "....", "..",
    ".---", "-.-",  ".-..", "--",   "-.",  "---",  ".--.", "--.-", ".-.",
    "...",  "-",    "..-",  "...-", ".--", "-..-", "-.--", "--.."};
constexpr std::array<const char*, 10> DigitCodes{"-----", ".----", "..---", "...--", "....-",
                                                 ".....", "-....", "--...", "---..", "----."};

int64_t DotSamples(int sampleRate) {
  return std::llround(IdentDotSeconds * sampleRate);
}

}  // namespace

std::string_view MorseCode(char c) {
  const unsigned char u = static_cast<unsigned char>(c);
  // Some locales count accented bytes as letters; the limit of 128 keeps them from indexing past
  // the table.
  if (std::isalpha(u) && u < 128) return LetterCodes[std::toupper(u) - 'A'];
  if (c >= '0' && c <= '9') return DigitCodes[c - '0'];
  return {};
}

std::string MorseOfText(std::string_view text) {
  std::string out;
  for (char c : text) {
    const std::string_view code = MorseCode(c);
    if (code.empty()) continue;
    if (!out.empty()) out += ' ';
    out += code;
  }
  return out;
}

std::string StationIdent(BeaconKind kind, const QString& activeFrequency) {
  for (const Beacon& b : BeaconTable) {
    // Frequencies are compared as text, so "112.9" does not match "112.90". The first match in the
    // table wins.
    if (b.kind != kind || activeFrequency != QLatin1String(b.frequency)) continue;
    // The chart's label is "(D)CLM 112.9" or "MV 434": the ident is the
    // letters before the space, after the DME's mark.
    std::string_view label = b.mapLabel;
    if (label.starts_with("(D)")) label.remove_prefix(3);
    // A label without a space is taken whole, as find then returns npos.
    return std::string(label.substr(0, label.find(' ')));
  }
  return {};
}

IdentKeyer::IdentKeyer(std::string_view text, int sampleRate) : sampleRate_(sampleRate) {
  const int64_t dot = DotSamples(sampleRate);
  int64_t at = 0;
  for (char c : text) {
    const std::string_view code = MorseCode(c);
    if (code.empty()) continue;
    // At 8000 samples a second a dot is 1360: for "ET", E ends at 1360, its own gap at 2720, and T
    // starts at 5440, three dots after E's end.
    if (!elements_.empty()) at += 2 * dot;  // after the element's own gap of one: three
    for (char mark : code) {
      const int64_t length = mark == '-' ? 3 * dot : dot;
      elements_.push_back({at, at + length});
      at += length + dot;
    }
  }
  period_ = std::llround(IdentRepeatSeconds * sampleRate);
  // The longer period keeps a long text from being cut off by its own repeat.
  if (!elements_.empty()) period_ = std::max(period_, elements_.back().end + 7 * dot);
}

const KeyedElement* IdentKeyer::elementAt(int64_t sample) const {
  if (sample < 0) return nullptr;
  const int64_t inGroup = sample % period_;
  // The elements are in order and do not overlap, so only the last one starting at or before the
  // sample can contain it.
  const auto after = std::upper_bound(elements_.begin(), elements_.end(), inGroup,
                                      [](int64_t s, const KeyedElement& e) { return s < e.start; });
  if (after == elements_.begin()) return nullptr;
  const KeyedElement& e = *(after - 1);
  return inGroup < e.end ? &e : nullptr;
}

bool IdentKeyer::toneOn(int64_t sample) const {
  return elementAt(sample) != nullptr;
}

double IdentKeyer::envelope(int64_t sample) const {
  const KeyedElement* e = elementAt(sample);
  if (e == nullptr) return 0;
  const int64_t inGroup = sample % period_;
  const double ramp = IdentRampSeconds * sampleRate_;
  const double rise = static_cast<double>(inGroup - e->start) / ramp;
  const double fall = static_cast<double>(e->end - inGroup) / ramp;
  // At 8000 samples a second the ramp is 40 samples, so the tenth after the start gives 0.25. An
  // element's first sample gives 0 although toneOn is true there.
  return std::min({1.0, rise, fall});
}

double IdentKeyer::sample(int64_t sample) const {
  const double level = envelope(sample);
  // Negative samples also leave here, before the remainder below could turn negative.
  if (level == 0) return 0;
  // The phase from the sample's place within a second, a whole number of the
  // tone's periods, stays exact however long the tone has sounded.
  const int64_t inSecond = sample % sampleRate_;
  const double phase =
      2 * std::numbers::pi * IdentToneHz * static_cast<double>(inSecond) / sampleRate_;
  return IdentVolume * level * std::sin(phase);
}
