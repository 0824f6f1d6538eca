/*
 * Decides when the ident stream plays. Switch and SetMuted set flags, then Follow starts or stops
 * the output if those flags disagree with playing_. While it plays, the generator calls Heard at
 * each pull, so it picks up switches and retunes without a restart.
 */
#include "sound/identsound.h"

#include <QAudioFormat>

#include "nav/beacons.h"
#include "sim/simstate.h"

HeardIdents IdentsHeard(const RadioFrequencies& radios, bool navOn, bool adfOn) {
  return {navOn ? StationIdent(BeaconKind::Vor, radios.NavActive) : std::string(),
          adfOn ? StationIdent(BeaconKind::Ndb, radios.AdfActive) : std::string()};
}

IdentSound::IdentSound(const RadioFrequencies& radios, const SoundOutputLookup& lookup)
    : radios_(radios), output_(lookup ? lookup() : nullptr) {
  if (output_) output_->onFailed = [this] { Fail(); };
}

IdentSound::~IdentSound() {
  output_.reset();
  generator_.reset();
}

bool IdentSound::Switch(IdentRadio radio, bool on) {
  if (!Available()) return false;
  (radio == IdentRadio::Nav ? nav_ : adf_) = on;
  Follow();
  // Read back because a refused start in Follow clears both switches.
  return On(radio);
}

void IdentSound::SetMuted(bool muted) {
  muted_ = muted;
  if (Available()) Follow();
}

void IdentSound::Follow() {
  const bool wanted = (nav_ || adf_) && !muted_;
  if (wanted == playing_) return;
  playing_ = wanted;
  if (!wanted) {
    output_->Stop();
    return;
  }
  if (!generator_)
    generator_ = std::make_unique<IdentGenerator>(output_->Format(), [this] { return Heard(); });
  // Switched on, the ident starts at its first dot.
  generator_->Restart();
  if (!output_->Start(*generator_)) Fail();
}

void IdentSound::Fail() {
  // A refused start can arrive twice, through the output's callback and through Start's false
  // result; the second ends here.
  if (failed_) return;
  failed_ = true;
  nav_ = adf_ = false;
  if (playing_) output_->Stop();
  playing_ = false;
  if (onFailed) onFailed();
}
