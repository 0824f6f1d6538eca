#pragma once
// The DME arc as flown, read from the record: where the turn onto the arc
// began and ended, which way round the arc went, where the turn off it began
// (the lead radial taken), the catch of the inbound course and being
// established on it, going past it, the station passage. The watch and the
// criteria read the same marks, so that the debrief's marks are where the
// judging looked. A turn is a run of rate-one steps (at least half a degree a
// tick, a pause of a tick or two allowed), found once it has turned 45 degrees
// off the heading it left, and dated back to its first step.

#include <cstddef>
#include <optional>
#include <vector>

#include "exercises/criteria.h"
#include "exercises/outcome.h"

inline constexpr std::size_t ArcNone = static_cast<std::size_t>(-1);
// A turn counts once this far off the heading flown before it.
inline constexpr double ArcTurnFoundDegrees = 45;
// Gone past the inbound course: this far round beyond its radial, once
// within ArcNearFinalDegrees of it.
inline constexpr double ArcPastFinalDegrees = 20;
inline constexpr double ArcNearFinalDegrees = 10;

// The DME as its window shows it: tenths of a mile.
double ShownDmeNm(QPointF aircraftFromStation);

struct ArcMarks {
  std::size_t joinTurn = ArcNone;  // the last sample on the radial before the turn
  std::size_t onArc = ArcNone;     // the turn's end: the arc flown from here
  std::size_t leadTurn = ArcNone;  // the last sample on the arc before the turn off it
  std::size_t intercepted = ArcNone, established = ArcNone;
  std::size_t past = ArcNone, passage = ArcNone;
  // The way round the arc was flown, from the heading it was joined on: +1
  // clockwise, -1 anticlockwise, 0 not joined.
  int flownSign = 0;
  // Degrees round the station from the arc's start to the turn off it (or
  // the last sample), clockwise positive.
  double flownSweep = 0;
};

// The marks of a record flown on this arc exercise; `band` is the profile's
// VOR band the inbound course is caught within.
ArcMarks FindArcMarks(const Exercise& exercise, const FlightRecord& record, double band);

// The frame's watch on an arc, one sample a tick: the events at the marks
// and the task's end, established on the inbound course or past it (or the
// station passed), or the time limit.
class ArcWatch {
 public:
  ArcWatch(const Exercise& exercise, double band, double limitSeconds);
  std::optional<EndReason> Sample(const FlightSample& sample);
  const std::vector<ExerciseEvent>& Events() const { return events_; }

 private:
  const Exercise& e_;
  double band_, limit_;
  FlightRecord record_;
  std::vector<ExerciseEvent> events_;
  std::optional<EndReason> end_;
};
