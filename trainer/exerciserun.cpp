#include "trainer/exerciserun.h"

#include <QEvent>

#include <cmath>

#include "exercises/chart.h"
#include "exercises/holdcriteria.h"
#include "nav/beacons.h"
#include "realism/needles.h"
#include "sim/arith.h"
#include "sim/estimate.h"
#include "sim/exerciseclock.h"
#include "simulator/form1.h"
#include "simulator/radioboxes.h"
#include "toolkit/palette.h"
#include "trainer/arcview.h"
#include "trainer/stationpixels.h"

ExerciseRun::ExerciseRun(SimState& state, TForm1& form) : s_(state), f_(form), arcBriefing_(form) {
  f_.installEventFilter(this);
  connect(f_.AbandonButton, &QPushButton::clicked, this, [this] { Abandon(); });
}

ExerciseRun::~ExerciseRun() = default;

void ExerciseRun::Start(const ExerciseSettings& settings) {
  if (Active()) return;
  SimState& s = s_;
  settings_ = settings;
  saved_ = Saved{s.Radios,  s.VorBankActive, s.VorBankStandby,   s.AdfBankActive, s.AdfBankStandby,
                 s.NavMode, s.Obs,           s.WindFrom,         s.WindSpeed,     s.TrackShown,
                 s.Running, s.HsiCardFailed, s.HsiFrozenHeading, s.DmeEnabled};
  outcome_ = {};
  outcome_.exercise = GenerateExercise(settings.request);
  const Exercise& e = outcome_.exercise;
  outcome_.profile = settings.profile;
  outcome_.radiosByStudent = settings.radiosByStudent;
  if (!settings.withWind) s.WindSpeed = 0;
  outcome_.windFrom = s.WindFrom;
  outcome_.windSpeed = s.WindSpeed;
  // The HSI's card can fail only where it shows and still turns.
  if (settings.request.failure)
    outcome_.failure = DrawFailure(e, s.LeftMode == 2 && s.HsiCardFailed == 0);
  outcome_.realism = s.Realism == 1;
  outcome_.altitudeFt = s.AltitudeFt;
  outcome_.night = s.Realism == 1 && s.Night == 1;

  const QPointF start =
      StationPixel(f_, e.station) + QPointF(e.start.x(), -e.start.y()) / MilesPerPixel(f_);
  s.AircraftX = start.x();
  s.AircraftY = start.y();
  s.Heading = e.startHeading;
  s.HeadingMarker = e.startHeading;
  s.TurnDirection = 0;
  // Full throttle, as the plan flies, and hidden: the instruments only.
  f_.TrackBar1->SetPosition(0);
  s.Throttle = 8;
  ShowRunning(true);
  s.Conditions = 2;
  s.TrackShown = 0;
  s.Track.BreakSegment();
  DismissEstimate(s.Estimate);
  if (!settings.radiosByStudent) TuneForStudent(e);
  // An arc is flown on the DME: its window shows, whoever tunes the radios.
  if (e.task == Task::DmeArc) s.DmeEnabled = 1;
  s.ExerciseClock = 1;
  s.ExerciseTicks = 0;
  s.ForceRedraw = 1;
  s.ModeChanged = 1;
  s.GyroRedraw = 1;
  s.Shown.valid = false;  // the needles start on the new place's readings

  const double cone = VorConeRadiusNm(outcome_.realism, outcome_.altitudeFt);
  watch_ = std::make_unique<FlightWatch>(outcome_.exercise, *outcome_.profile, cone);
  sampledTicks_ = -1;
  f_.ShowExerciseStrip(StripText());
  // A hold is flown, and debriefed, on the chart at x4 over its fix.
  if (e.task == Task::Hold) f_.HoldMapView(StationPixel(f_, e.station), HoldViewZoom);
  // An arc's figures and the rules of thumb, as help over the chart, the chart
  // held on the whole arc as close as it fits.
  if (e.task == Task::DmeArc) arcBriefing_.Show(e, HoldArcView(f_, e));
  f_.SetExerciseHooks({[this] { Ticked(); }, [this](QChar c) { return KeyPressed(c); }});
  Sample();
}

QString ExerciseRun::StripText() const {
  // The profile the flight is judged by, with the task, for the whole flight.
  QString text =
      outcome_.exercise.instruction + QStringLiteral(" \u2014 profil \u00ab\u00a0%1\u00a0\u00bb")
                                          .arg(QString::fromUtf8(outcome_.profile->name));
  if (outcome_.announced)
    text += QStringLiteral(" \u2014 entrée annoncée\u00a0: %1")
                .arg(HoldEntryName(outcome_.announced->entry));
  return text;
}

void ExerciseRun::TuneForStudent(const Exercise& e) {
  SimState& s = s_;
  const Beacon& b = BeaconTable[static_cast<size_t>(e.station)];
  // The station in the active window and, as a pilot prepares the radio,
  // in the standby one too; the right-hand instrument of its kind, in the
  // form the student chose (the RMI stays an RMI).
  if (b.kind == BeaconKind::Vor) {
    s.Radios.NavActive = s.Radios.NavStandby = QString::fromLatin1(b.frequency);
    if (s.NavMode == 2) s.NavMode = 1;
    if (s.NavMode == 3) s.NavMode = 4;
    s.Obs = e.startObs;
  } else {
    s.Radios.AdfActive = s.Radios.AdfStandby = QString::fromLatin1(b.frequency);
    if (s.NavMode == 1) s.NavMode = 2;
    if (s.NavMode == 4) s.NavMode = 3;
  }
  ShowRadioFrequencies(s.Radios, f_);
}

void ExerciseRun::ShowRunning(bool running) {
  s_.Running = running ? 1 : 0;
  f_.BitBtn5->SetFontColor(running ? palette::Black : palette::Red);
}

void ExerciseRun::Sample() {
  if (!watch_ || s_.ExerciseTicks == sampledTicks_) return;  // paused: nothing flown
  sampledTicks_ = s_.ExerciseTicks;
  const FlightSample sample{
      ExerciseSeconds(s_.ExerciseTicks),
      MilesFromStation(f_, outcome_.exercise.station, {s_.AircraftX, s_.AircraftY}),
      static_cast<double>(ReduceAngle(s_.Heading)), s_.Obs};
  outcome_.record.push_back(sample);
  if (const std::optional<EndReason> end = watch_->Sample(sample)) End(*end);
}

void ExerciseRun::Ticked() {
  Sample();
  FailWhenDue();
  if (watch_ && WouldLeaveMap()) End(EndReason::OffChart);
}

bool ExerciseRun::WouldLeaveMap() const {
  const SimState& s = s_;
  if (s.Running == 0) return false;
  const double air = PixelsPerTick(TrueAirspeedKt(s.Throttle), f_.LayoutWidth());
  const double wind = s.Throttle > 0 ? PixelsPerTick(s.WindSpeed, f_.LayoutWidth()) : 0;
  const double h = s.Heading * RadiansPerDegree;
  // The wind blows from WindFrom: it carries the aircraft the other way.
  const double w = s.WindFrom * RadiansPerDegree;
  const double x = s.AircraftX + air * std::sin(h) - wind * std::sin(w);
  const double y = s.AircraftY - air * std::cos(h) + wind * std::cos(w);
  return x < 0 || y < 0 || x > f_.Image8->width() || y > f_.Image8->height();
}

void ExerciseRun::FailWhenDue() {
  const PlannedFailure& planned = outcome_.failure;
  if (!watch_ || planned.instrument == FailedInstrument::None || outcome_.failedAt >= 0 ||
      s_.ExerciseTicks < planned.tick)
    return;
  // Not announced: as in a real failure, the flag on the dial tells it, and
  // the strip keeps the task. The dials show it from the next tick.
  outcome_.failedAt = ExerciseSeconds(s_.ExerciseTicks);
  switch (planned.instrument) {
    case FailedInstrument::HsiCard:
      s_.HsiCardFailed = 1;
      s_.HsiFrozenHeading = -1;
      s_.GyroRedraw = 1;
      break;
    case FailedInstrument::NavReceiver:
      s_.NavReceiverFailed = 1;
      break;
    case FailedInstrument::AdfReceiver:
      s_.AdfReceiverFailed = 1;
      break;
    case FailedInstrument::None:
      break;
  }
}

void ExerciseRun::Repair() {
  if (!saved_) return;
  s_.NavReceiverFailed = 0;
  s_.AdfReceiverFailed = 0;
  s_.HsiCardFailed = saved_->hsiCardFailed;
  s_.HsiFrozenHeading = saved_->hsiFrozenHeading;
  s_.GyroRedraw = 1;
}

bool ExerciseRun::KeyPressed(QChar key) {
  if (key.unicode() != 27) return Announce(key);
  Abandon();
  return true;
}

bool ExerciseRun::Announce(QChar key) {
  const HoldWatch* hold = watch_ ? watch_->Hold() : nullptr;
  if (!hold || hold->FixReached() || outcome_.announced) return false;
  const std::optional<HoldEntry> entry = HoldEntryOfAnswer(QString(key));
  if (!entry) return false;
  outcome_.announced = HoldAnnouncement{*entry, ExerciseSeconds(s_.ExerciseTicks)};
  f_.ShowExerciseStrip(StripText());
  return true;
}

void ExerciseRun::Abandon() {
  if (watch_) End(EndReason::Abandoned);
}

void ExerciseRun::End(EndReason reason) {
  watch_->Sample(outcome_.record.back());  // closes the events if still open
  outcome_.events = watch_->Events();
  if (outcome_.events.empty() || outcome_.events.back().kind != EventKind::End) {
    const FlightSample& last = outcome_.record.back();
    outcome_.events.push_back({EventKind::End, last.seconds, last.position});
  }
  watch_.reset();
  outcome_.end = reason;
  outcome_.criteria = outcome_.exercise.task == Task::Hold
                          ? JudgeHold(outcome_.exercise, *outcome_.profile, outcome_.record,
                                      outcome_.announced, outcome_.windSpeed)
                          : JudgeFlight(outcome_.exercise, *outcome_.profile, outcome_.record,
                                        VorConeRadiusNm(outcome_.realism, outcome_.altitudeFt));
  outcome_.score = ScoreOf(outcome_.criteria);
  f_.ClearExerciseHooks();
  Repair();
  arcBriefing_.Hide();
  // The flight stops where it ended, shown, for the debrief.
  ShowRunning(false);
  s_.ExerciseClock = 0;
  s_.Conditions = 1;
  s_.ForceRedraw = 1;
  if (onEnded) onEnded(outcome_);
}

void ExerciseRun::Finish() {
  if (!saved_) return;
  if (watch_) {
    watch_.reset();
    f_.ClearExerciseHooks();
  }
  Repair();
  arcBriefing_.Hide();
  SimState& s = s_;
  const Saved& v = *saved_;
  s.Radios = v.radios;
  s.VorBankActive = v.vorBankActive;
  s.VorBankStandby = v.vorBankStandby;
  s.AdfBankActive = v.adfBankActive;
  s.AdfBankStandby = v.adfBankStandby;
  s.NavMode = v.navMode;
  s.Obs = v.obs;
  s.WindFrom = v.windFrom;
  s.WindSpeed = v.windSpeed;
  s.TrackShown = v.trackShown;
  s.DmeEnabled = v.dmeEnabled;
  ShowRunning(v.running != 0);
  if (outcome_.exercise.task == Task::Hold || outcome_.exercise.task == Task::DmeArc)
    f_.ReleaseMapView();
  saved_.reset();
  s.ExerciseClock = 0;
  s.Conditions = 1;
  f_.BitBtn6->setText("&VMC");
  s.Track.BreakSegment();
  s.ForceRedraw = 1;
  s.ModeChanged = 1;
  s.GyroRedraw = 1;
  ShowRadioFrequencies(s.Radios, f_);
  f_.HideExerciseStrip();
}

bool ExerciseRun::eventFilter(QObject* watched, QEvent* event) {
  // The simulator closing (any way: a key, its buttons, the window manager)
  // takes the exercise with it, unjudged, and free flight is as it was.
  if (watched == &f_ && event->type() == QEvent::Hide && !f_.isVisible() && Active() &&
      !f_.isMinimized())
    Finish();
  return false;
}
