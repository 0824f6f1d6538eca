#pragma once
// "Panne en vol": one instrument the exercise flies on fails at a moment of
// the flight, both drawn from the exercise number (on a stream of their own,
// apart from the exercise's draws), and how the student carried on after it.
//
// The moment lies between 20 and 70 % of the planned flight, so that the
// student has settled before it and has flight left after it. Only an
// instrument the exercise needs can fail: the receiver of the station's kind
// (the NAV receiver on a VOR, the ADF on an NDB; every dial that reads it
// shows its flag, whichever the student has chosen), and the HSI's compass
// card when the HSI is on the left-hand dial and its card still works.

#include <QString>

#include <cstdint>
#include <vector>

#include "exercises/criteria.h"
#include "exercises/generator.h"

struct ExerciseOutcome;

enum class FailedInstrument { None, HsiCard, NavReceiver, AdfReceiver };

struct PlannedFailure {
  FailedInstrument instrument = FailedInstrument::None;
  int64_t tick = -1;  // the exercise tick it fails at (SimState::ExerciseTicks)
};

inline constexpr double FailureEarliestShare = 0.2;
inline constexpr double FailureLatestShare = 0.7;

// The instruments that may fail in an exercise, in the order the draw counts
// them: the station's receiver, then the HSI's card if hsiCardCanFail.
std::vector<FailedInstrument> FailureCandidates(const Exercise& exercise, bool hsiCardCanFail);
// The failure of an exercise: the same exercise and the same candidates give
// the same instrument at the same tick.
PlannedFailure DrawFailure(const Exercise& exercise, bool hsiCardCanFail);
// The ticks the moment is drawn within, first and last included.
std::pair<int64_t, int64_t> FailureTickRange(const Exercise& exercise);

// What failed, as the debrief names it: "la rose du HSI", "le récepteur VOR".
QString FailedInstrumentText(FailedInstrument instrument);
// « Panne du récepteur VOR à 03:12 ».
QString FailureLine(FailedInstrument instrument, double seconds);

// The track flown on the judged course on one side of the failure: the
// deviation's root mean square and the share of those samples inside the
// profile's band; samples 0 when none was flown there.
struct FollowUp {
  double rms = 0;
  double sharePercent = 0;
  int samples = 0;
};
struct FailureFollowUp {
  FollowUp before, after;
};
// Counted over the samples outside the cone where the course is tracked
// (from the interception on, the whole flight for a homing), so that the
// intercept's wide angles before it do not weigh on "before".
FailureFollowUp MeasureFollowUp(const ExerciseOutcome& outcome, double failedAtSeconds);
