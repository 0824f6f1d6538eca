#pragma once
// The two IDENT switches, off at start: while either is on, the station each
// switched-on radio receives is heard in Morse through the sound output. The
// output is looked up once, here; without one, nothing can be switched on.

#include <functional>
#include <memory>

#include "sound/identgenerator.h"
#include "sound/soundoutput.h"

struct RadioFrequencies;

enum class IdentRadio { Nav, Adf };

// What the radios let through: each switched-on radio's station ident, as
// the chart prints it, or nothing where no station answers.
HeardIdents IdentsHeard(const RadioFrequencies& radios, bool navOn, bool adfOn);

class IdentSound {
 public:
  // The radios are read at every pull of the stream, for as long as this lives.
  IdentSound(const RadioFrequencies& radios, const SoundOutputLookup& lookup);
  ~IdentSound();

  // An output was found and has not failed since.
  bool Available() const { return output_ != nullptr && !failed_; }
  bool On(IdentRadio radio) const { return radio == IdentRadio::Nav ? nav_ : adf_; }
  // Switches one radio's ident; returns whether it is on now: never without
  // an output, nor once the output has failed.
  bool Switch(IdentRadio radio, bool on);
  HeardIdents Heard() const {
    return IdentsHeard(radios_, nav_ && Receives(IdentRadio::Nav),
                       adf_ && Receives(IdentRadio::Adf));
  }
  // Muted, nothing sounds, the switches staying as they are: the simulator
  // is hidden, and the student reads the manual.
  void SetMuted(bool muted);

  // Whether a radio's receiver works: a failed one lets no ident through,
  // as its flag says. Unset, both work.
  std::function<bool(IdentRadio)> receives;

  // Runs once, when the output fails: both switches are then off for good.
  std::function<void()> onFailed;

 private:
  // Starts the output at the first switch on, stops it when both are off.
  void Follow();
  void Fail();
  bool Receives(IdentRadio radio) const { return !receives || receives(radio); }

  const RadioFrequencies& radios_;
  // Declared before the output, which pulls from it and goes first.
  std::unique_ptr<IdentGenerator> generator_;
  std::unique_ptr<SoundOutput> output_;
  bool nav_ = false;
  bool adf_ = false;
  bool muted_ = false;
  bool playing_ = false;
  bool failed_ = false;
};
