#pragma once
// Where the idents' samples go: the machine's sound output through Qt's audio
// sink, pulling from a stream of ours, or in the tests a stand-in. An output
// is looked up once, when the simulator starts; the sink itself is made at
// the first Start, so that a start-up with every switch off pays nothing.

#include <functional>
#include <memory>

class QAudioFormat;
class QIODevice;

class SoundOutput {
 public:
  virtual ~SoundOutput() = default;
  // The format the samples are to be written in.
  virtual QAudioFormat Format() const = 0;
  // Plays what it pulls from source until Stop; false when the device
  // refuses to start.
  virtual bool Start(QIODevice& source) = 0;
  virtual void Stop() = 0;
  // Runs when the device stops on an error of its own (unplugged, taken).
  std::function<void()> onFailed;
};

// Finds the output, or null when there is none to play on.
using SoundOutputLookup = std::function<std::unique_ptr<SoundOutput>()>;

// The machine's default sound output; null without a device or a sound
// server, as on a build machine.
std::unique_ptr<SoundOutput> SystemSoundOutput();
