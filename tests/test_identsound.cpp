// The idents made audible: the stream a sound device pulls (through the
// keyer, the two radios mixed, a retune heard at once, silence where no
// station answers), and the IDENT switches beside the radio boxes, over a
// stand-in output, since no test may need a real sound device.

#include <gtest/gtest.h>

#include <QApplication>
#include <QAudioFormat>
#include <QtTest/QTest>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "realism/morse.h"
#include "sim/simstate.h"
#include "simulator/form1.h"
#include "simulator/radioboxes.h"
#include "sound/identgenerator.h"
#include "sound/identsound.h"
#include "toolkit/palette.h"

namespace {

// Every expected position below is counted in samples at this rate. Dot and Repeat hold only for
// it, so the test that runs at other rates works its lengths out from IdentDotSeconds instead.
constexpr int Rate = 48000;
constexpr int64_t Dot = 8160;       // 0.17 s at 48 kHz
constexpr int64_t Repeat = 480000;  // 10 s

QAudioFormat Format(int rate, int channels, QAudioFormat::SampleFormat sample) {
  QAudioFormat f;
  f.setSampleRate(rate);
  f.setChannelCount(channels);
  f.setSampleFormat(sample);
  return f;
}
const QAudioFormat Mono16 = Format(Rate, 1, QAudioFormat::Int16);

// Clamps before scaling, so that a mix beyond full scale saturates instead of wrapping round. The
// scale is symmetric: -1 gives -32767, never -32768, and 0.5 gives 16383.5, which lround takes
// away from zero to 16384.
int16_t Int16Of(double v) {
  return static_cast<int16_t>(std::lround(std::clamp(v, -1.0, 1.0) * 32767));
}

// Pulls this many 16-bit mono samples, in reads of an odd size as a device
// asks for them, so that every read ends inside a frame's run.
std::vector<int16_t> Pull(QIODevice& device, int64_t samples) {
  // Starts as zeros, so whatever a short stream leaves unfilled reads as silence; the check on
  // what is left reports it.
  std::vector<int16_t> out(samples);
  char* at = reinterpret_cast<char*>(out.data());
  int64_t left = samples * 2;
  while (left > 0) {
    // 4099 bytes are 2049 samples and a half, so the next read has to begin with the second byte
    // of a sample. The total asked for is even, so the generator is on a whole sample again when
    // Pull returns.
    const qint64 got = device.read(at, std::min<int64_t>(left, 4099));
    // Zero or an error ends the loop, which would otherwise spin for ever on a stream that gives
    // nothing.
    if (got <= 0) break;
    at += got;
    left -= got;
  }
  EXPECT_EQ(left, 0);
  return out;
}

// The tone's runs in the stream, in samples: from the first to just past the
// last sound of each run, runs closer than a millisecond being one (the
// sine crosses zero every half period, 24 samples).
std::vector<KeyedElement> ToneRuns(const std::vector<int16_t>& samples) {
  std::vector<KeyedElement> runs;
  for (int64_t n = 0; n < static_cast<int64_t>(samples.size()); ++n) {
    if (samples[n] == 0) continue;
    // The end is exclusive, so this measures the silence since the last sound. 48 samples are 1
    // ms: far more than a zero crossing leaves, far less than the 8160 of the shortest gap between
    // elements, so separate elements are never joined.
    if (!runs.empty() && n - runs.back().end < 48)
      runs.back().end = n + 1;
    else
      runs.push_back({n, n + 1});
  }
  return runs;
}

// One ident and its expected keying. Each pair is a half-open span, start included and end not,
// and toneDots is the sum of their lengths: for MV 3+3+1+1+1+3 = 12.
struct RunCase {
  const char* name;
  const char* ident;
  // Each element in dots from the group's start, written out by hand.
  std::vector<std::pair<int, int>> dots;
  int toneDots;
};
// GoogleTest finds this by the argument's type and prints the case's name in a failure rather than
// its raw bytes.
void PrintTo(const RunCase& c, std::ostream* os) {
  *os << c.name;
}

class GeneratedIdent : public ::testing::TestWithParam<RunCase> {};

// The ident is on the NAV with the ADF empty, so the mix must equal the keyer alone. The 40 dots
// past the repeat take in a whole second group, the longest being 33 dots, and the silence after
// it. ASSERT stops at the first wrong sample instead of reporting hundreds of thousands.
TEST_P(GeneratedIdent, IsTheKeyersSignalSampleForSample) {
  IdentGenerator g(Mono16, [] { return HeardIdents{GetParam().ident, {}}; });
  const IdentKeyer keyer(GetParam().ident, Rate);
  const std::vector<int16_t> got = Pull(g, Repeat + 40 * Dot);
  for (int64_t n = 0; n < static_cast<int64_t>(got.size()); ++n)
    ASSERT_EQ(got[n], Int16Of(keyer.sample(n))) << n;
}

// Checks the timing against the table rather than the keyer, so an error in the keyer itself shows
// here. The ident comes through the ADF this time, which covers the other radio's path.
TEST_P(GeneratedIdent, SoundsItsElementsAndIsSilentBetweenThemOverTwoGroups) {
  IdentGenerator g(Mono16, [] { return HeardIdents{{}, GetParam().ident}; });
  const std::vector<KeyedElement> runs = ToneRuns(Pull(g, 2 * Repeat));
  const auto& dots = GetParam().dots;
  // Must be an ASSERT: the loop pairs the runs with the table by position, and one run missing or
  // extra would shift all that follow.
  ASSERT_EQ(runs.size(), 2 * dots.size());
  int64_t tone = 0;
  for (size_t i = 0; i < runs.size(); ++i) {
    // The second half of the runs belongs to the repeat. For CLM, run 13 is element 13 % 10 = 3,
    // the dot from 10 to 11, expected at 480000 + 10 * 8160 = 561600.
    const int64_t group = i < dots.size() ? 0 : Repeat;
    const auto [start, end] = dots[i % dots.size()];
    // The ramps leave the first and the last sample or two at zero.
    EXPECT_NEAR(runs[i].start, group + start * Dot, 4) << i;
    EXPECT_NEAR(runs[i].end, group + end * Dot, 4) << i;
    tone += runs[i].end - runs[i].start;
  }
  // Four samples of tolerance at each end make eight a run. For CLM that is 2 * 20 * 8160 = 326400
  // samples of tone, give or take 160 over its 20 runs.
  EXPECT_NEAR(tone, 2 * GetParam().toneDots * Dot, 8 * static_cast<int64_t>(runs.size()));
  EXPECT_NEAR(2 * Repeat - tone, 2 * (Repeat - GetParam().toneDots * Dot),
              8 * static_cast<int64_t>(runs.size()));
}

INSTANTIATE_TEST_SUITE_P(
    At48kHz, GeneratedIdent,
    ::testing::Values(
        // C -.-.  L .-..  M --: 20 dots of tone in 33.
        RunCase{"CLM",
                "CLM",
                {{0, 3},
                 {4, 5},
                 {6, 9},
                 {10, 11},
                 {14, 15},
                 {16, 19},
                 {20, 21},
                 {22, 23},
                 {26, 29},
                 {30, 33}},
                20},
        // M --  V ...-: 12 dots of tone in 19.
        RunCase{"MV", "MV", {{0, 3}, {4, 7}, {10, 11}, {12, 13}, {14, 15}, {16, 19}}, 12}),
    [](const auto& info) { return std::string(info.param.name); });

// The expected value is the sum of the two keyers, clipped by Int16Of. C and M both open with a
// three-dot dash, so the two tones overlap from the first sample.
TEST(GeneratedIdents, BothRadiosAreHeardTogether) {
  IdentGenerator g(Mono16, [] { return HeardIdents{"CLM", "MV"}; });
  const IdentKeyer clm("CLM", Rate), mv("MV", Rate);
  const std::vector<int16_t> got = Pull(g, Repeat);
  int16_t loudest = 0;
  for (int64_t n = 0; n < Repeat; ++n) {
    ASSERT_EQ(got[n], Int16Of(clm.sample(n) + mv.sample(n))) << n;
    loudest = std::max<int16_t>(loudest, got[n]);
  }
  // Where both dashes sound at once, louder than either radio alone.
  EXPECT_GT(loudest, Int16Of(IdentVolume * 1.5));
  // Calls the mixer directly, because Int16Of clamps too and would hide a sum of 1.5 left
  // unclipped in the expected values.
  EXPECT_EQ(MixIdents(0.8, 0.7), 1.0);
  EXPECT_EQ(MixIdents(-0.8, -0.7), -1.0);
}

// The callback reads a variable the test changes, so the generator learns of the retune only by
// asking again. Each radio must keep its own position: the new NAV ident begins at its sample 0
// while the ADF's goes on from where it was.
TEST(GeneratedIdents, ARetuneStartsTheNewIdentAtTheNextPull) {
  HeardIdents heard{"CLM", "MV"};
  IdentGenerator g(Mono16, [&heard] { return heard; });
  // 49234 samples lie just past dot 6 (48960), where both CLM and MV are inside a dash, so the
  // change comes in the middle of a sound.
  Pull(g, Rate + 1234);  // a second and a bit into both groups
  heard.nav = "MLN";
  const IdentKeyer mln("MLN", Rate), mv("MV", Rate);
  const std::vector<int16_t> got = Pull(g, 4 * Dot);
  for (int64_t n = 0; n < 4 * Dot; ++n)
    ASSERT_EQ(got[n], Int16Of(mln.sample(n) + mv.sample(Rate + 1234 + n))) << n;
}

TEST(GeneratedIdents, ARadioSwitchedOffAndOnAgainStartsItsIdentAfresh) {
  HeardIdents heard{"CLM", {}};
  IdentGenerator g(Mono16, [&heard] { return heard; });
  Pull(g, 5 * Dot);
  heard.nav.clear();
  // This short pull lets the generator see the empty ident. Without it, CLM would be there at the
  // pull before and at the pull after, with no change to notice.
  Pull(g, 100);
  heard.nav = "CLM";
  const IdentKeyer clm("CLM", Rate);
  // A restart gives the first dash at once. Had the old position been kept, just past dot 5, these
  // samples would begin in the gap before C's second dash.
  const std::vector<int16_t> got = Pull(g, 2 * Dot);
  for (int64_t n = 0; n < 2 * Dot; ++n) ASSERT_EQ(got[n], Int16Of(clm.sample(n))) << n;
}

TEST(GeneratedIdents, AreSilentWhereNoStationAnswers) {
  RadioFrequencies radios;
  radios.NavActive = "115.92";
  radios.AdfActive = "320";
  // Both radios are switched on, so the silence comes from the frequencies alone. The extra dot
  // after the repeat catches a group that would start there.
  IdentGenerator g(Mono16, [&radios] { return IdentsHeard(radios, true, true); });
  const std::vector<int16_t> got = Pull(g, Repeat + Dot);
  EXPECT_EQ(std::count(got.begin(), got.end(), 0), static_cast<long>(got.size()));
}

// A radio switched off gives an empty ident whatever it is tuned to, and neither switch affects
// the other radio. The last two checks change the frequencies and expect the new stations from the
// same object.
TEST(IdentsHeard, AreTheTunedStationsOfTheSwitchedOnRadios) {
  RadioFrequencies radios;  // 112.90 CLM on the NAV, 434 MV on the ADF
  const struct {
    bool nav, adf;
    const char* heardNav;
    const char* heardAdf;
  } rows[] = {{false, false, "", ""},
              {true, false, "CLM", ""},
              {false, true, "", "MV"},
              {true, true, "CLM", "MV"}};
  for (const auto& r : rows) {
    const HeardIdents h = IdentsHeard(radios, r.nav, r.adf);
    EXPECT_EQ(h.nav, r.heardNav) << r.nav << r.adf;
    EXPECT_EQ(h.adf, r.heardAdf) << r.nav << r.adf;
  }
  radios.NavActive = "117.05";
  radios.AdfActive = "349";
  EXPECT_EQ(IdentsHeard(radios, true, true).nav, "PGS");
  EXPECT_EQ(IdentsHeard(radios, true, true).adf, "OYE");
}

struct FormatCase {
  const char* name;
  QAudioFormat format;
};
void PrintTo(const FormatCase& c, std::ostream* os) {
  *os << c.name;
}

// One channel's value of a frame, -1 to 1, read back in its own format.
double ChannelValue(const char* frame, const QAudioFormat& f, int channel) {
  // Channels are interleaved: the samples of one frame lie side by side, one for each channel.
  const char* at = frame + channel * f.bytesPerSample();
  switch (f.sampleFormat()) {
    case QAudioFormat::UInt8:
      // Unsigned 8-bit sound rests at 128, not 0, so 255 reads as 1 and 1 as -1.
      return (static_cast<uint8_t>(*at) - 128) / 127.0;
    case QAudioFormat::Int16: {
      int16_t v;
      // Copied rather than read through a cast pointer, since a byte buffer promises neither the
      // alignment nor the type. The other wide formats do the same.
      std::memcpy(&v, at, 2);
      return v / 32767.0;
    }
    case QAudioFormat::Int32: {
      int32_t v;
      std::memcpy(&v, at, 4);
      return v / 2147483647.0;
    }
    // Float is the one format of the cases that gets here, and it needs no scaling. A new case in
    // another format would need its own branch.
    default: {
      float v;
      std::memcpy(&v, at, 4);
      return v;
    }
  }
}

class InTheDevicesFormat : public ::testing::TestWithParam<FormatCase> {};

TEST_P(InTheDevicesFormat, EveryChannelCarriesTheIdentAtTheDevicesRate) {
  const QAudioFormat f = GetParam().format;
  IdentGenerator g(f, [] { return HeardIdents{"MV", {}}; });
  const IdentKeyer keyer("MV", f.sampleRate());
  // Eight dots, one more than M takes, so the end of the second dash and some silence are compared
  // too. With a dot of 0.17 s, that is about 59976 frames at 44100 Hz.
  const int64_t frames = 8 * f.sampleRate() * IdentDotSeconds;  // the dashes of M
  const QByteArray data = g.read(f.bytesForFrames(frames));
  ASSERT_EQ(data.size(), f.bytesForFrames(frames));
  // One step of the format's scale.
  const double step = f.sampleFormat() == QAudioFormat::UInt8 ? 1 / 127.0 : 1e-4;
  // Every seventh frame keeps the test quick. Seven shares no factor with the 48 samples of a
  // period at 48 kHz, so every phase of the tone is still met.
  for (int64_t n = 0; n < frames; n += 7)
    for (int c = 0; c < f.channelCount(); ++c)
      ASSERT_NEAR(ChannelValue(data.constData() + n * f.bytesPerFrame(), f, c), keyer.sample(n),
                  step)
          << n << " channel " << c;
}

INSTANTIATE_TEST_SUITE_P(
    Formats, InTheDevicesFormat,
    ::testing::Values(FormatCase{"Int16Mono48k", Mono16},
                      FormatCase{"FloatStereo44k", Format(44100, 2, QAudioFormat::Float)},
                      FormatCase{"Int32Mono48k", Format(Rate, 1, QAudioFormat::Int32)},
                      FormatCase{"UInt8Stereo22k", Format(22050, 2, QAudioFormat::UInt8)}),
    [](const auto& info) { return std::string(info.param.name); });

// A sound output that plays nothing: it keeps what it was given, and may
// refuse to start or fail while playing, as a device taken away does.
struct StandInOutput : SoundOutput {
  // Reading here turns a wrong order of destruction into a use of a dead stream, which the test on
  // the output's lifetime relies on. An output stopped, refused or failed reads nothing.
  ~StandInOutput() override {
    // A sink's last pull comes as it goes: its source must still be there.
    if (playing) source->read(64);
    if (gone) *gone = true;
  }
  QAudioFormat Format() const override { return Mono16; }
  // The source is borrowed, not owned, and is kept even on a refusal. Only the return value tells
  // the caller that nothing plays.
  bool Start(QIODevice& from) override {
    ++starts;
    source = &from;
    playing = !refuse;
    return !refuse;
  }
  void Stop() override {
    ++stops;
    playing = false;
  }
  // Playing is cleared first, so the handler finds the output already stopped and the destructor
  // no longer pulls. The handler is called unchecked, so an owner must have set it.
  void FailWhilePlaying() {
    playing = false;
    onFailed();
  }

  bool refuse = false;
  int starts = 0;
  int stops = 0;
  bool playing = false;
  QIODevice* source = nullptr;
  // Set by a test that wants to know of the destruction; the flag it points to must outlive the
  // output.
  bool* gone = nullptr;
};

// Finds a stand-in output and keeps a pointer to it for the test.
struct StandIn {
  // The function returned holds a pointer to this object, which must therefore outlive it. Whether
  // to refuse is copied as the output is made, so a test sets it before building what looks the
  // output up.
  SoundOutputLookup Lookup() {
    return [this] {
      auto made = std::make_unique<StandInOutput>();
      made->refuse = refuse;
      // Taken before ownership passes to the caller. The pointer is good only as long as the new
      // owner keeps the output, and stays null if no lookup is made.
      output = made.get();
      ++lookups;
      return made;
    };
  }
  StandInOutput* output = nullptr;
  bool refuse = false;
  int lookups = 0;
};

// Switch returns the state the radio ends in, not whether it changed. The output is found once,
// started by the first radio only and stopped by the last, so changing one radio never interrupts
// the other.
TEST(IdentSound, StartsTheOutputAtTheFirstSwitchOnAndStopsItWhenBothAreOff) {
  RadioFrequencies radios;
  StandIn device;
  IdentSound sound(radios, device.Lookup());
  ASSERT_TRUE(sound.Available());
  EXPECT_EQ(device.output->starts, 0);
  EXPECT_TRUE(sound.Switch(IdentRadio::Nav, true));
  EXPECT_TRUE(sound.Switch(IdentRadio::Adf, true));
  EXPECT_EQ(device.output->starts, 1);
  EXPECT_TRUE(device.output->playing);
  EXPECT_FALSE(sound.Switch(IdentRadio::Nav, false));
  EXPECT_TRUE(device.output->playing);
  EXPECT_FALSE(sound.Switch(IdentRadio::Adf, false));
  EXPECT_FALSE(device.output->playing);
  EXPECT_EQ(device.output->stops, 1);
  EXPECT_EQ(device.lookups, 1);
}

TEST(IdentSound, PlaysTheTunedStationFromItsFirstDotEachTimeItIsSwitchedOn) {
  RadioFrequencies radios;
  StandIn device;
  IdentSound sound(radios, device.Lookup());
  sound.Switch(IdentRadio::Adf, true);
  const IdentKeyer mv("MV", Rate);
  // Three dots use up M's first dash. Without a fresh start, the next dot pulled would be the gap
  // after it, not sound.
  Pull(*device.output->source, 3 * Dot);
  sound.Switch(IdentRadio::Adf, false);
  sound.Switch(IdentRadio::Adf, true);
  const std::vector<int16_t> got = Pull(*device.output->source, Dot);
  for (int64_t n = 0; n < Dot; ++n) ASSERT_EQ(got[n], Int16Of(mv.sample(n))) << n;
  // No switch is touched after this retune: the new station has to come from the radios as they
  // stand now.
  radios.AdfActive = "362";
  EXPECT_EQ(sound.Heard().adf, "VAT");
}

TEST(IdentSound, MutedPlaysNothingAndUnmutedPlaysWhatIsSwitchedOn) {
  RadioFrequencies radios;
  StandIn device;
  IdentSound sound(radios, device.Lookup());
  // Muting and switching are kept apart: a radio switched while muted remembers its state but
  // starts nothing, and unmuting starts the output only if a radio is on. Hence the single start
  // at the end, the NAV having been switched off during the second mute.
  sound.SetMuted(true);
  EXPECT_TRUE(sound.Switch(IdentRadio::Nav, true));
  EXPECT_EQ(device.output->starts, 0);
  sound.SetMuted(false);
  EXPECT_TRUE(device.output->playing);
  sound.SetMuted(true);
  EXPECT_FALSE(device.output->playing);
  EXPECT_TRUE(sound.On(IdentRadio::Nav));
  sound.Switch(IdentRadio::Nav, false);
  sound.SetMuted(false);
  EXPECT_FALSE(device.output->playing);
  EXPECT_EQ(device.output->starts, 1);
}

TEST(IdentSound, WithoutAnOutputNothingSwitchesOn) {
  RadioFrequencies radios;
  // A null output stands for a machine without sound. Switch then reports off and keeps the radio
  // off, so a button following its answer would never light.
  IdentSound sound(radios, [] { return std::unique_ptr<SoundOutput>(); });
  EXPECT_FALSE(sound.Available());
  EXPECT_FALSE(sound.Switch(IdentRadio::Nav, true));
  EXPECT_FALSE(sound.On(IdentRadio::Nav));
  EXPECT_TRUE(sound.Heard().nav.empty());
}

TEST(IdentSound, AnOutputThatRefusesOrFailsTurnsBothOffForGood) {
  // The two ways to fail must end alike. A refusal comes inside the first Switch, a failure while
  // playing comes later with both radios on.
  for (const bool refuse : {true, false}) {
    RadioFrequencies radios;
    StandIn device;
    device.refuse = refuse;
    IdentSound sound(radios, device.Lookup());
    int failures = 0;
    sound.onFailed = [&failures] { ++failures; };
    const bool on = sound.Switch(IdentRadio::Nav, true);
    if (!refuse) {
      EXPECT_TRUE(on);
      sound.Switch(IdentRadio::Adf, true);
      device.output->FailWhilePlaying();
    }
    EXPECT_FALSE(sound.Available()) << refuse;
    EXPECT_FALSE(sound.On(IdentRadio::Nav)) << refuse;
    EXPECT_FALSE(sound.On(IdentRadio::Adf)) << refuse;
    // A new attempt after the failure must be turned down without a second notice, which the count
    // of one then confirms.
    EXPECT_FALSE(sound.Switch(IdentRadio::Adf, true)) << refuse;
    EXPECT_EQ(failures, 1) << refuse;
  }
}

TEST(IdentSound, TheOutputGoesBeforeTheStreamItPulls) {
  RadioFrequencies radios;
  StandIn device;
  // Declared outside the block, since the output writes to it while being destroyed at the block's
  // end.
  bool gone = false;
  {
    IdentSound sound(radios, device.Lookup());
    device.output->gone = &gone;
    sound.Switch(IdentRadio::Nav, true);
  }
  EXPECT_TRUE(gone);
}

// The simulator window over a stand-in output, or over none.
struct IdentSwitches : ::testing::Test {
  explicit IdentSwitches(bool withOutput = true)
      : form(
            state, {1024, 768},
            withOutput ? device.Lookup() : [] { return std::unique_ptr<SoundOutput>(); }) {
    // The order matters: the controls must exist before the window is shown, and the window must
    // be shown before it has a handle to send keys and clicks to. The focus goes to a button
    // because bare access keys work only then.
    form.FormCreate();
    form.show();
    form.BitBtn4->setFocus();
    QApplication::processEvents();
  }
  // The click goes to the window at the button's centre, not to the button itself, so it reaches
  // whatever really lies there, and a covered or disabled button does not respond.
  void Click(QWidget* w) {
    QTest::mouseClick(form.windowHandle(), Qt::LeftButton, {}, w->mapTo(&form, w->rect().center()));
  }
  bool Red(const Button* b) { return b->FontColor() == palette::Red; }

  // The order of these members matters: the form is built from the device's lookup and the state,
  // so it comes last and is destroyed first, while both still exist.
  StandIn device;
  SimState state;
  TForm1 form;
};

TEST_F(IdentSwitches, AreOffAtStartAndNothingSounds) {
  for (const Button* b : {form.NavIdent, form.AdfIdent}) {
    EXPECT_TRUE(b->isEnabled());
    EXPECT_EQ(b->FontColor(), palette::Black);
  }
  EXPECT_EQ(device.output->starts, 0);
  EXPECT_TRUE(form.Idents().Heard().nav.empty());
  EXPECT_TRUE(form.Idents().Heard().adf.empty());
}

TEST_F(IdentSwitches, AClickTurnsARadiosIdentOnInRedAndAgainOff) {
  Click(form.NavIdent);
  EXPECT_TRUE(Red(form.NavIdent));
  EXPECT_FALSE(Red(form.AdfIdent));
  EXPECT_EQ(form.Idents().Heard().nav, "CLM");
  EXPECT_TRUE(device.output->playing);
  Click(form.AdfIdent);
  EXPECT_TRUE(Red(form.AdfIdent));
  EXPECT_EQ(form.Idents().Heard().adf, "MV");
  Click(form.NavIdent);
  Click(form.AdfIdent);
  EXPECT_FALSE(Red(form.NavIdent));
  EXPECT_FALSE(Red(form.AdfIdent));
  EXPECT_FALSE(device.output->playing);
}

TEST_F(IdentSwitches, TheirAccessKeysTurnThemOnAndOff) {
  const struct {
    int key;
    Qt::KeyboardModifiers modifiers;
    // Pointers to members, because the table names buttons while the form belongs to the fixture;
    // form.*r.lit picks the actual one.
    Button* TForm1::*lit;
    Button* TForm1::*dark;
  } rows[] = {{Qt::Key_D, Qt::AltModifier, &TForm1::NavIdent, &TForm1::AdfIdent},
              {Qt::Key_T, Qt::AltModifier, &TForm1::AdfIdent, &TForm1::NavIdent},
              // Bare, as every access key while a button has the focus.
              {Qt::Key_D, Qt::NoModifier, &TForm1::NavIdent, &TForm1::AdfIdent}};
  for (const auto& r : rows) {
    QTest::keyClick(form.windowHandle(), static_cast<Qt::Key>(r.key), r.modifiers);
    EXPECT_TRUE(Red(form.*r.lit)) << r.key;
    EXPECT_FALSE(Red(form.*r.dark)) << r.key;
    // The second press puts the switch back, so the next row starts with both dark.
    QTest::keyClick(form.windowHandle(), static_cast<Qt::Key>(r.key), r.modifiers);
    EXPECT_FALSE(Red(form.*r.lit)) << r.key;
  }
  // Nothing else took the keys: the aircraft flies and the radios stay tuned.
  EXPECT_EQ(state.Running, 1);
  EXPECT_EQ(state.Radios.NavActive, "112.90");
}

TEST_F(IdentSwitches, ASwapOfTheNavFrequenciesIsHeardAtOnce) {
  Click(form.NavIdent);
  // The colon key swaps the active and standby NAV frequencies. The switch stays on throughout, so
  // the new station needs no second click.
  QTest::keyClick(form.windowHandle(), ':');
  EXPECT_EQ(form.Idents().Heard().nav, "BRY");  // 114.10
  const IdentKeyer bry("BRY", Rate);
  const std::vector<int16_t> got = Pull(*device.output->source, Dot);
  for (int64_t n = 0; n < Dot; ++n) ASSERT_EQ(got[n], Int16Of(bry.sample(n))) << n;
}

// A failed receiver lets no ident through, as its flag says; the other
// radio's goes on, and the ident comes back with the repair.
TEST_F(IdentSwitches, AFailedReceiverIsSilentAndTheOtherStillHeard) {
  Click(form.NavIdent);
  Click(form.AdfIdent);
  // Set straight on the state with no tick between, so Heard has to look at the failure each time
  // it is asked. The switch itself is untouched, which is why it is still red at the end.
  state.NavReceiverFailed = 1;
  EXPECT_TRUE(form.Idents().Heard().nav.empty());
  EXPECT_EQ(form.Idents().Heard().adf, "MV");
  state.NavReceiverFailed = 0;
  state.AdfReceiverFailed = 1;
  EXPECT_EQ(form.Idents().Heard().nav, "CLM");
  EXPECT_TRUE(form.Idents().Heard().adf.empty());
  state.AdfReceiverFailed = 0;
  EXPECT_EQ(form.Idents().Heard().adf, "MV");
  EXPECT_TRUE(Red(form.NavIdent));
}

TEST_F(IdentSwitches, AreSilentWhileTheSimulatorIsHiddenAndKeepTheirState) {
  Click(form.AdfIdent);
  form.hide();
  EXPECT_FALSE(device.output->playing);
  EXPECT_TRUE(Red(form.AdfIdent));
  form.show();
  EXPECT_TRUE(device.output->playing);
  // One start for the click and one for the return: hiding stops the output rather than leaving it
  // to play silence.
  EXPECT_EQ(device.output->starts, 2);
  EXPECT_EQ(form.Idents().Heard().adf, "MV");
}

TEST_F(IdentSwitches, AFailingOutputGreysBothAndSaysWhy) {
  Click(form.NavIdent);
  device.output->FailWhilePlaying();
  for (const Button* b : {form.NavIdent, form.AdfIdent}) {
    EXPECT_FALSE(b->isEnabled());
    EXPECT_EQ(b->toolTip(), NoSoundOutputTip);
    EXPECT_FALSE(Red(b));
  }
}

struct IdentSwitchesWithoutOutput : IdentSwitches {
  IdentSwitchesWithoutOutput() : IdentSwitches(false) {}
};

TEST_F(IdentSwitchesWithoutOutput, AreGreyedAndSayWhy) {
  for (Button* b : {form.NavIdent, form.AdfIdent}) {
    EXPECT_FALSE(b->isEnabled());
    EXPECT_EQ(b->toolTip(), NoSoundOutputTip);
    // The click and the access key below must both leave a greyed switch off.
    Click(b);
  }
  QTest::keyClick(form.windowHandle(), Qt::Key_D, Qt::AltModifier);
  EXPECT_FALSE(form.Idents().On(IdentRadio::Nav));
  EXPECT_FALSE(form.Idents().On(IdentRadio::Adf));
  EXPECT_EQ(NoSoundOutputTip,
            QString::fromUtf8(
                "Aucune sortie son\u00a0: l'identification en morse n'est pas disponible."));
}

struct Screen {
  const char* name;
  QSize size;
};
void PrintTo(const Screen& c, std::ostream* os) {
  *os << c.name;
}

class IdentSwitchesOnEveryScreen : public ::testing::TestWithParam<Screen> {};

// The form is laid out but never shown. Positions are compared within Panel1, the parent whose
// direct children are searched; deeper widgets are left out because their geometry counts from
// another origin.
TEST_P(IdentSwitchesOnEveryScreen, LieInTheirBoxesOverNoOtherControlTheirCaptionsWhole) {
  SimState state;
  TForm1 form(state, GetParam().size, [] { return std::unique_ptr<SoundOutput>(); });
  form.FormCreate();
  const struct {
    Button* ident;
    ImageControl* box;
  } rows[] = {{form.NavIdent, form.Image3}, {form.AdfIdent, form.Image2}};
  for (const auto& r : rows) {
    const QRect g = r.ident->geometry();
    EXPECT_TRUE(r.box->geometry().contains(g)) << r.ident->text().toStdString();
    for (QWidget* other : form.Panel1->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
      // isHidden rather than !isVisible: in a window not yet shown nothing is visible, and every
      // control would be skipped.
      if (other == r.ident || other == r.box || other->isHidden()) continue;
      EXPECT_FALSE(other->geometry().intersects(g))
          << r.ident->text().toStdString() << " over " << other->metaObject()->className() << " "
          << other->x() << "," << other->y();
    }
    // The caption within the button's frame, and the button on the screen.
    const QFontMetrics metrics(r.ident->font());
    // The four spare pixels leave room for the frame at the sides. The font is the button's own at
    // this screen size, so a font that shrinks less than its button fails here.
    EXPECT_LE(metrics.horizontalAdvance("IDENT") + 4, g.width()) << g.width();
    EXPECT_LE(metrics.ascent() + metrics.descent(), g.height()) << g.height();
    // Mapped to the form, since the button's own position counts from its parent and would miss
    // how far down that parent lies.
    EXPECT_LT(r.ident->mapTo(&form, QPoint(0, g.height())).y(), GetParam().size.height());
  }
}

INSTANTIATE_TEST_SUITE_P(Screens, IdentSwitchesOnEveryScreen,
                         ::testing::Values(Screen{"S800x600", {800, 600}},
                                           Screen{"S1024x768", {1024, 768}},
                                           Screen{"S1366x768", {1366, 768}},
                                           Screen{"S1920x1080", {1920, 1080}},
                                           Screen{"S3840x2160", {3840, 2160}}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
