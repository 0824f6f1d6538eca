/*
 * Produces the ident sound as an endless stream that the audio sink pulls. Each read asks which
 * idents are heard, rebuilds a voice whose text has changed, then takes one sample from each keyer
 * per frame, mixes them and writes the sum to every channel.
 */
#include "sound/identgenerator.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <utility>

// VoiceOf reads format_, so format_ has to be declared ahead of the two voices.
IdentGenerator::IdentGenerator(const QAudioFormat& format, std::function<HeardIdents()> heard,
                               QObject* parent)
    : QIODevice(parent),
      format_(format),
      heard_(std::move(heard)),
      nav_(VoiceOf({})),
      adf_(VoiceOf({})) {
  // Unbuffered: samples read ahead would play an ident the radios have left.
  open(QIODevice::ReadOnly | QIODevice::Unbuffered);
}

IdentGenerator::Voice IdentGenerator::VoiceOf(const std::string& text) const {
  return {text, IdentKeyer(text, format_.sampleRate()), 0};
}

void IdentGenerator::Follow(Voice& voice, const std::string& text) const {
  // An unchanged text keeps its keyer and position; otherwise every pull would start the ident
  // over.
  if (voice.text != text) voice = VoiceOf(text);
}

qint64 IdentGenerator::bytesAvailable() const {
  return format_.bytesForFrames(format_.sampleRate()) + QIODevice::bytesAvailable();
}

void IdentGenerator::Restart() {
  nav_.next = 0;
  adf_.next = 0;
}

qint64 IdentGenerator::readData(char* data, qint64 maxSize) {
  const int frameBytes = format_.bytesPerFrame();
  if (frameBytes <= 0 || format_.sampleRate() <= 0) return -1;
  const HeardIdents heard = heard_();
  Follow(nav_, heard.nav);
  Follow(adf_, heard.adf);
  // Only whole frames are written: 7 bytes at 2 bytes a frame give 3 frames, and 6 is returned.
  const qint64 frames = maxSize / frameBytes;
  for (qint64 i = 0; i < frames; ++i)
    WriteFrame(data + i * frameBytes, format_,
               MixIdents(nav_.keyer.sample(nav_.next++), adf_.keyer.sample(adf_.next++)));
  return frames * frameBytes;
}

double MixIdents(double nav, double adf) {
  return std::clamp(nav + adf, -1.0, 1.0);
}

namespace {

template <typename T>
void Fill(char* frame, int channels, T sample) {
  for (int c = 0; c < channels; ++c) std::memcpy(frame + c * sizeof(T), &sample, sizeof(T));
}

template <typename T>
T Scaled(double value) {
  // Scaling by the maximum keeps both signs even: for int16_t, 1 gives 32767 and -1 gives -32767,
  // so -32768 is not produced.
  return static_cast<T>(std::lround(value * std::numeric_limits<T>::max()));
}

}  // namespace

void WriteFrame(char* frame, const QAudioFormat& format, double value) {
  const double v = std::clamp(value, -1.0, 1.0);
  const int channels = format.channelCount();
  switch (format.sampleFormat()) {
    case QAudioFormat::UInt8:
      // Unsigned samples rest at 128, so -1 to 1 becomes 1 to 255.
      Fill(frame, channels, static_cast<uint8_t>(128 + std::lround(v * 127)));
      break;
    case QAudioFormat::Int16:
      Fill(frame, channels, Scaled<int16_t>(v));
      break;
    case QAudioFormat::Int32:
      Fill(frame, channels, Scaled<int32_t>(v));
      break;
    case QAudioFormat::Float:
      Fill(frame, channels, static_cast<float>(v));
      break;
    default:
      std::memset(frame, 0, format.bytesPerFrame());
      break;
  }
}
