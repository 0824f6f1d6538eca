#pragma once
// The frame's eyes on a flight, one sample a tick: the events it meets (the
// turn onto an intercept heading, the interception, being established, the
// station passage) and the moment the task is over. The judging itself reads
// the whole record afterwards (criteria.h); this only says what happened
// when, for the marks on the chart, the debrief's plot and the end.

#include <optional>
#include <vector>

#include "exercises/arcwatch.h"
#include "exercises/criteria.h"
#include "exercises/holdwatch.h"
#include "exercises/outcome.h"
#include "exercises/watches.h"

// An outbound task is over once established this far from the station, or
// in any case this much farther out.
inline constexpr double OutboundDoneNm = 6;
inline constexpr double OutboundGiveUpNm = 12;
// No exercise lasts less than this, however short its plan.
inline constexpr double MinTimeLimitSeconds = 300;
// A heading counts as turned onto when it lies this far from where the
// flight started (or from the heading held before).
inline constexpr double TurnedDegrees = 5;

// The time an exercise may take: twice its planned flight and two minutes,
// at least MinTimeLimitSeconds.
double TimeLimitSeconds(const Exercise& exercise);

class FlightWatch {
 public:
  // vorConeNm: the cone over a VOR where the receiver shows neither TO nor
  // FROM (realism), 0 without.
  FlightWatch(const Exercise& exercise, const ToleranceProfile& profile, double vorConeNm = 0);

  // One sample; the end, once the task is over or its time has run out.
  // After an end further samples change nothing.
  std::optional<EndReason> Sample(const FlightSample& sample);

  const std::vector<ExerciseEvent>& Events() const {
    return arc_ ? arc_->Events() : hold_ ? hold_->Events() : events_;
  }
  bool Passed() const { return passage_.Passed(); }
  // The hold's own watch, for a hold.
  const HoldWatch* Hold() const { return hold_ ? &*hold_ : nullptr; }

 private:
  // The course judged now: inbound before the passage of an outbound task,
  // the task's course otherwise.
  double Course() const;
  ToFrom Sense() const;
  bool Judged() const;  // the leg now flown is the one the criteria judge
  void Add(EventKind kind, double seconds, QPointF position);
  void Add(EventKind kind, const FlightSample& s);
  void WatchLeg(const FlightSample& s, double deviation);

  const Exercise& e_;
  double band_;
  bool onVor_;
  bool outbound_;
  double inbound_;  // the course flown to the station
  double limit_;
  double vorCone_;

  PassageWatch passage_;
  EstablishedWatch established_;
  std::optional<double> heldSince_, heldHeading_;
  QPointF heldAt_;
  double lastTurnFrom_;
  bool turned_ = false, intercepted_ = false;
  std::optional<double> holdCaughtAt_;
  std::optional<EndReason> end_;
  std::vector<ExerciseEvent> events_;
  std::optional<ArcWatch> arc_;  // a DME arc is watched on its own
  std::optional<HoldWatch> hold_;
};
