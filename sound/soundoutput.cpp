#include "sound/soundoutput.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QMediaDevices>

namespace {

// The idents are made at this rate, mono, in 16 bits, unless the device
// wants its own format.
QAudioFormat IdentFormat(const QAudioDevice& device) {
  QAudioFormat format;
  format.setSampleRate(48000);
  format.setChannelCount(1);
  format.setSampleFormat(QAudioFormat::Int16);
  return device.isFormatSupported(format) ? format : device.preferredFormat();
}

// A quarter of a second buffered: a switch or a retune is heard that soon,
// and a slow tick on the GUI thread, which feeds the sink, does not starve it.
constexpr qint64 BufferMicroseconds = 250'000;

class SinkOutput : public SoundOutput {
 public:
  explicit SinkOutput(const QAudioDevice& device) : device_(device), format_(IdentFormat(device)) {}
  ~SinkOutput() override {
    if (!sink_) return;
    sink_->disconnect();
    sink_->stop();
  }

  QAudioFormat Format() const override { return format_; }

  bool Start(QIODevice& source) override {
    if (!sink_) {
      sink_ = std::make_unique<QAudioSink>(device_, format_);
      sink_->setBufferSize(format_.bytesForDuration(BufferMicroseconds));
      QObject::connect(
          sink_.get(), &QAudioSink::stateChanged, sink_.get(), [this](QAudio::State state) {
            if (state == QAudio::StoppedState && sink_->error() != QAudio::NoError && onFailed)
              onFailed();
          });
    }
    sink_->start(&source);
    return sink_->error() == QAudio::NoError && sink_->state() != QAudio::StoppedState;
  }

  void Stop() override {
    if (sink_) sink_->stop();
  }

 private:
  QAudioDevice device_;
  QAudioFormat format_;
  std::unique_ptr<QAudioSink> sink_;
};

}  // namespace

std::unique_ptr<SoundOutput> SystemSoundOutput() {
  const QAudioDevice device = QMediaDevices::defaultAudioOutput();
  if (device.isNull()) return nullptr;
  return std::make_unique<SinkOutput>(device);
}
