#pragma once
// A flown exercise from its start to its end, over the simulator window: it
// places the aircraft, hidden, where the exercise starts, tunes the radios
// for the student (or not), runs the exercise clock, shows the briefing on
// the instrument panel's strip, samples the flight after every tick, ends it
// at the task's end, its time limit, the map's edge or the student's
// "Abandon", and hands the judged outcome on. Free flight comes back, as the
// student had set it, once the debrief is closed (Finish), or at once if the
// simulator window closes meanwhile.

#include <QObject>
#include <QPointF>

#include <functional>
#include <memory>
#include <optional>

#include "exercises/flightwatch.h"
#include "exercises/outcome.h"
#include "sim/simstate.h"
#include "trainer/arcbriefing.h"
#include "trainer/stationpixels.h"

class TForm1;

// The zoom a hold's chart is held at, over its fix.
inline constexpr int HoldViewZoom = 4;

struct ExerciseSettings {
  ExerciseRequest request{};
  const ToleranceProfile* profile = &EleveProfile;
  bool withWind = false;         // the wind panel's wind; otherwise none
  bool radiosByStudent = false;  // "Réglez vous-même les radios"
};

class ExerciseRun : public QObject {
 public:
  ExerciseRun(SimState& state, TForm1& form);
  ~ExerciseRun() override;

  // Starts the flown form of an exercise (the quiz has its own panel).
  void Start(const ExerciseSettings& settings);
  bool Flying() const { return watch_ != nullptr; }
  // Between the start and Finish (or the window's closing): the flight and
  // its debrief.
  bool Active() const { return saved_.has_value(); }
  // The student gives up: the flight ends and is judged as it stands.
  void Abandon();
  // After the debrief: free flight again, with the radios, instruments, wind
  // and track as the student had them; the aircraft stays where it ended.
  void Finish();

  const ExerciseSettings& Settings() const { return settings_; }
  const ArcBriefing& Briefing() const { return arcBriefing_; }
  // Runs when the flight has ended, with its outcome (kept until Finish).
  std::function<void(const ExerciseOutcome&)> onEnded;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // What the exercise changes of free flight, put back by Finish.
  struct Saved {
    RadioFrequencies radios;
    QString vorBankActive, vorBankStandby, adfBankActive, adfBankStandby;
    int32_t navMode, obs, windFrom, windSpeed, trackShown, running;
    int32_t hsiCardFailed, hsiFrozenHeading;
    int32_t dmeEnabled;  // a DME arc switches the DME on
  };

  void Ticked();
  bool KeyPressed(QChar key);
  // The hold's entry announced with D, P or T before the fix; the keys go
  // on to the pilot's once it is announced or the fix is reached.
  bool Announce(QChar key);
  QString StripText() const;
  void Sample();
  void End(EndReason reason);
  // Whether the next tick's step would carry the aircraft over the map's edge.
  bool WouldLeaveMap() const;
  void TuneForStudent(const Exercise& e);
  void ShowRunning(bool running);
  // "Panne en vol": the drawn instrument fails once its tick is flown; every
  // way out of the flight repairs it as the student had it.
  void FailWhenDue();
  void Repair();

  SimState& s_;
  TForm1& f_;
  ExerciseSettings settings_;
  std::optional<Saved> saved_;
  ExerciseOutcome outcome_;
  std::unique_ptr<FlightWatch> watch_;
  ArcBriefing arcBriefing_;
  int64_t sampledTicks_ = -1;
};
