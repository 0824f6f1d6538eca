// The stations' Morse idents: the code of each chart ident, and the keyer's
// timing in samples at 48 kHz (a dot is 0.17 s, 8160 samples).

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <set>
#include <string>

#include "nav/beacons.h"
#include "realism/morse.h"

namespace {

// Follows a station ident from tuning to sound: a beacon kind and frequency give a text, the text
// gives dots and dashes, and a keyer turns it into timed elements and a signal that repeats.
// Lookup and code are compared with hand-written tables. The keyer is then asked about single
// sample numbers, first for the on and off edges, then for the envelope and finally for the signal
// itself. Positions are multiples of the dot length, so an expected value can be checked by
// counting dots.
constexpr int Rate = 48000;
constexpr int64_t Dot = 8160;
// Measured from the start of one group to the start of the next, so the silence after an ident
// shrinks as the ident grows.
constexpr int64_t Repeat = 480000;  // 10 s

struct IdentCase {
  const char* name;
  BeaconKind kind;
  const char* frequency;
  const char* ident;  // empty: no station answers
  const char* code;
};
// GoogleTest finds this through the argument's namespace, so it must stay beside the struct;
// failures then print the case name.
void PrintTo(const IdentCase& c, std::ostream* os) {
  *os << c.name;
}

class StationIdents : public ::testing::TestWithParam<IdentCase> {};

TEST_P(StationIdents, AreTheChartsInMorse) {
  const IdentCase& c = GetParam();
  const std::string ident = StationIdent(c.kind, QString::fromLatin1(c.frequency));
  EXPECT_EQ(ident, c.ident);
  EXPECT_EQ(MorseOfText(ident), c.code);
}

// Both BRY rows share an ident under different kinds and frequencies, and 113.60 answers as a VOR
// but not on the ADF: kind and frequency select the station together.
INSTANTIATE_TEST_SUITE_P(
    OnTheChart, StationIdents,
    ::testing::Values(IdentCase{"VorMLN", BeaconKind::Vor, "113.60", "MLN", "-- .-.. -."},
                      IdentCase{"VorCLM", BeaconKind::Vor, "112.90", "CLM", "-.-. .-.. --"},
                      IdentCase{"VorBRY", BeaconKind::Vor, "114.10", "BRY", "-... .-. -.--"},
                      IdentCase{"VorCAV", BeaconKind::Vor, "111.65", "CAV", "-.-. .- ...-"},
                      IdentCase{"VorPGS", BeaconKind::Vor, "117.05", "PGS", ".--. --. ..."},
                      IdentCase{"NdbVAT", BeaconKind::Ndb, "362", "VAT", "...- .- -"},
                      IdentCase{"NdbCGS", BeaconKind::Ndb, "370", "CGS", "-.-. --. ..."},
                      IdentCase{"NdbMV", BeaconKind::Ndb, "434", "MV", "-- ...-"},
                      IdentCase{"NdbBRY", BeaconKind::Ndb, "277", "BRY", "-... .-. -.--"},
                      IdentCase{"NdbOYE", BeaconKind::Ndb, "349", "OYE", "--- -.-- ."},
                      IdentCase{"NdbCVT", BeaconKind::Ndb, "347", "CVT", "-.-. ...- -"},
                      IdentCase{"NavWithNoStation", BeaconKind::Vor, "115.92", "", ""},
                      IdentCase{"NavWithNoStationEither", BeaconKind::Vor, "116.02", "", ""},
                      IdentCase{"AdfWithNoStation", BeaconKind::Ndb, "320", "", ""},
                      IdentCase{"AVorFrequencyOnTheAdf", BeaconKind::Ndb, "113.60", "", ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MorseCode, DigitsCountTheirDotsAndDashes) {
  // 1 to 5: that many dots, then dashes to five elements; 6 to 9 and 0: that
  // many dashes past five, then dots.
  for (int d = 0; d <= 9; ++d) {
    // For 3 this gives 2 dashes, so "...--"; for 7 also 2, but leading, so "--..."; 0 takes 5 and
    // leaves no dots.
    const int dashes = d == 0 ? 5 : d <= 5 ? 5 - d : d - 5;
    const std::string expected = d >= 1 && d <= 5
                                     ? std::string(5 - dashes, '.') + std::string(dashes, '-')
                                     : std::string(dashes, '-') + std::string(5 - dashes, '.');
    EXPECT_EQ(MorseCode(static_cast<char>('0' + d)), expected) << d;
  }
}

TEST(MorseCode, EveryLetterHasItsOwnCodeInEitherCase) {
  std::set<std::string> codes;
  for (char c = 'A'; c <= 'Z'; ++c) {
    // The view is still read after the second MorseCode call below, so the result must not live in
    // a buffer that the next call overwrites.
    const std::string_view code = MorseCode(c);
    EXPECT_FALSE(code.empty()) << c;
    EXPECT_LE(code.size(), 4U) << c;
    EXPECT_EQ(code.find_first_not_of(".-"), std::string_view::npos) << c;
    EXPECT_EQ(MorseCode(static_cast<char>(c - 'A' + 'a')), code) << c;
    codes.insert(std::string(code));
  }
  // A set drops duplicates, so 26 entries mean that no two letters share a code.
  EXPECT_EQ(codes.size(), 26U);
  // Where char is signed, '\xe9' is negative, so the lookup must not use the character as a raw
  // table index.
  for (char c : {' ', '(', '.', '-', '\xe9'}) EXPECT_TRUE(MorseCode(c).empty()) << int(c);
}

struct TimingCase {
  const char* name;
  const char* text;
  // Ranges are half-open: the tone is on at start and already off at end.
  std::vector<KeyedElement> elements;
};
void PrintTo(const TimingCase& c, std::ostream* os) {
  *os << c.name;
}

// Each element written out by hand in dots: a dash is three, one dot between
// elements, three between letters.
std::vector<KeyedElement> InDots(std::initializer_list<std::pair<int, int>> dots) {
  std::vector<KeyedElement> out;
  // The pair {4, 7} becomes samples 32640 to 57120.
  for (auto [start, end] : dots) out.push_back({start * Dot, end * Dot});
  return out;
}

class KeyerTiming : public ::testing::TestWithParam<TimingCase> {};

TEST_P(KeyerTiming, PlacesEachElementAtItsSample) {
  const TimingCase& c = GetParam();
  const IdentKeyer keyer(c.text, Rate);
  // Stops the test on a count mismatch, since the loop below indexes both lists by the same i.
  ASSERT_EQ(keyer.elements().size(), c.elements.size());
  for (size_t i = 0; i < c.elements.size(); ++i) {
    EXPECT_EQ(keyer.elements()[i].start, c.elements[i].start) << i;
    EXPECT_EQ(keyer.elements()[i].end, c.elements[i].end) << i;
  }
  EXPECT_EQ(keyer.periodSamples(), Repeat);
}

TEST_P(KeyerTiming, SoundsFromEachStartToEachEndInEveryGroup) {
  const TimingCase& c = GetParam();
  const IdentKeyer keyer(c.text, Rate);
  // The seventh repeat shows that later groups start on exact multiples of the period, without
  // drift.
  for (int64_t group : {int64_t{0}, Repeat, 7 * Repeat}) {
    // For the first group this asks about sample -1, so a negative position must be accepted and
    // be silent.
    EXPECT_FALSE(keyer.toneOn(group - 1)) << group;
    for (const KeyedElement& e : c.elements) {
      EXPECT_TRUE(keyer.toneOn(group + e.start)) << group + e.start;
      EXPECT_TRUE(keyer.toneOn(group + e.end - 1)) << group + e.end - 1;
      EXPECT_FALSE(keyer.toneOn(group + e.end)) << group + e.end;
    }
    EXPECT_FALSE(keyer.toneOn(group + Repeat - 1)) << group;
  }
}

INSTANTIATE_TEST_SUITE_P(
    At48kHz, KeyerTiming,
    ::testing::Values(
        // C -.-.  L .-..  M --: 33 dots, 5.61 s.
        TimingCase{"CLM", "CLM",
                   InDots({{0, 3},  // C
                           {4, 5},
                           {6, 9},
                           {10, 11},
                           {14, 15},  // L
                           {16, 19},
                           {20, 21},
                           {22, 23},
                           {26, 29},  // M
                           {30, 33}})},
        // M --  V ...-: 19 dots.
        TimingCase{"MV", "MV", InDots({{0, 3}, {4, 7}, {10, 11}, {12, 13}, {14, 15}, {16, 19}})}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Keyer, CountsInSamplesAtTheRateItIsGiven) {
  // At 44.1 kHz a dot is 7497 samples: "MV" ends after 19 of them.
  const IdentKeyer keyer("MV", 44100);
  ASSERT_FALSE(keyer.elements().empty());
  EXPECT_EQ(keyer.elements().back().end, 19 * 7497);
  EXPECT_EQ(keyer.periodSamples(), 441000);
}

TEST(Keyer, IsSilentWhereNoStationAnswers) {
  for (const char* text : {"", " ", "(.)"}) {
    const IdentKeyer keyer(text, Rate);
    EXPECT_TRUE(keyer.elements().empty()) << text;
    // A step of 97 samples is far shorter than a dot of 8160, so no keyed element could slip
    // between two probes.
    for (int64_t n = 0; n < 2 * Repeat; n += 97) {
      ASSERT_FALSE(keyer.toneOn(n)) << text << " " << n;
      ASSERT_EQ(keyer.sample(n), 0.0) << text << " " << n;
    }
  }
  const IdentKeyer untuned(StationIdent(BeaconKind::Vor, "115.92"), Rate);
  for (int64_t n = 0; n < Repeat; n += 89) ASSERT_EQ(untuned.sample(n), 0.0) << n;
}

TEST(Keyer, RampsEachElementLinearlyOverFiveMilliseconds) {
  // 5 ms is 240 samples at 48 kHz; the second dash of "MV" runs from 4 to 7 dots.
  const IdentKeyer keyer("MV", Rate);
  const int64_t start = 4 * Dot, end = 7 * Dot;
  const struct {
    // The ramps lie inside the element: at its first sample the tone counts as on, yet the
    // envelope is still 0. Sample start + 60 gives 60/240 = 0.25, and end - 1 is one step from
    // silence, 1/240.
    int64_t sample;
    double envelope;
  } rows[] = {{start - 1, 0},       {start, 0},
              {start + 60, 0.25},   {start + 120, 0.5},
              {start + 240, 1},     {(start + end) / 2, 1},
              {end - 240, 1},       {end - 120, 0.5},
              {end - 1, 1.0 / 240}, {end, 0}};
  for (const auto& row : rows)
    EXPECT_NEAR(keyer.envelope(row.sample), row.envelope, 1e-12) << row.sample - start;
}

TEST(Keyer, NeverStepsFasterThanTheToneAndItsRamp) {
  // Between two samples the signal moves at most by the sine's own slope and
  // the ramp's: a keyed step would be a click.
  const IdentKeyer keyer("CLM", Rate);
  // The signal is volume times envelope times sine. With both factors at most 1 in size, one step
  // changes it by no more than the sum of their own steps: about 0.1335 for 1020 Hz plus 0.0042
  // for the ramp, times the volume.
  const double limit = IdentVolume * (2 * M_PI * IdentToneHz / Rate + 1.0 / 240) + 1e-12;
  double peak = 0, steepest = 0;
  // Runs 40 dots into the second group, past its 33 dots of "CLM", so the join between two groups
  // is checked as well.
  for (int64_t n = 0; n < Repeat + 40 * Dot; ++n) {
    const double now = keyer.sample(n);
    peak = std::max(peak, std::abs(now));
    steepest = std::max(steepest, std::abs(keyer.sample(n + 1) - now));
  }
  EXPECT_LE(steepest, limit);
  EXPECT_LE(peak, IdentVolume);
  // Without a lower bound on the peak, a silent keyer would pass the two checks above.
  EXPECT_GT(peak, 0.99 * IdentVolume);
}

TEST(Keyer, PlaysTheToneAtItsFrequency) {
  // Over the first dash of "CLM" (0.51 s), the sine crosses upwards once a
  // period: 1020 Hz gives 520 crossings in 0.51 s, less the ramps' edges.
  const IdentKeyer keyer("CLM", Rate);
  int crossings = 0;
  // Stops at the dash's end, 24480 samples. Taking <= 0 before and > 0 after counts a sample of
  // exactly zero once.
  for (int64_t n = 1; n < 3 * Dot; ++n)
    if (keyer.sample(n - 1) <= 0 && keyer.sample(n) > 0) ++crossings;
  // 0.51 s at 1020 Hz is 520.2 periods; the tolerance of one covers the fraction and the edges.
  EXPECT_NEAR(crossings, 520, 1);
}

}  // namespace
