#pragma once
// The stream a sound device pulls while an IDENT switch is on: each radio's
// ident keyed by a keyer of its own, the two mixed, in the device's format.
// The idents are asked for at every pull, on the thread that pulls (the GUI
// thread for Qt's sink), so that a retune is heard at the next pull.

#include <QAudioFormat>
#include <QIODevice>

#include <cstdint>
#include <functional>
#include <string>

#include "realism/morse.h"

// The idents the two radios let through: empty for a radio switched off or
// tuned to no station.
struct HeardIdents {
  std::string nav;
  std::string adf;
};

class IdentGenerator : public QIODevice {
 public:
  IdentGenerator(const QAudioFormat& format, std::function<HeardIdents()> heard,
                 QObject* parent = nullptr);

  bool isSequential() const override { return true; }
  // The stream never ends: a second of it is always there to read.
  qint64 bytesAvailable() const override;
  // Both radios' idents start again at their first dot with the next frame.
  void Restart();

 protected:
  qint64 readData(char* data, qint64 maxSize) override;
  qint64 writeData(const char*, qint64) override { return -1; }

 private:
  // One radio's ident, keyed from its first sample whenever it changes.
  struct Voice {
    std::string text;
    IdentKeyer keyer;
    int64_t next = 0;  // the keyer's sample the next frame plays
  };
  Voice VoiceOf(const std::string& text) const;
  void Follow(Voice& voice, const std::string& text) const;

  QAudioFormat format_;
  std::function<HeardIdents()> heard_;
  Voice nav_;
  Voice adf_;
};

// Two radios heard together, each within -IdentVolume..IdentVolume: their sum,
// kept within full scale.
double MixIdents(double nav, double adf);

// Writes a signal, -1 to 1, into every channel of one frame in the format's
// sample format.
void WriteFrame(char* frame, const QAudioFormat& format, double value);
