#pragma once
// The hold as flown, watched one sample a tick: the fix reached (the
// station passing from ahead to behind within the cone, or the aircraft
// within a small distance of it) and the heading there, the first turn and
// its side, the entry as flown, abeam the fix, each timed leg from its start
// to its end, the patterns counted, and the end after two complete ones.
// A turn is dated from the last sample where the heading stood still.

#include <optional>
#include <vector>

#include "exercises/criteria.h"
#include "exercises/holdpattern.h"
#include "exercises/outcome.h"

// The fix is reached by a passage within this distance, or by coming this
// close to it.
inline constexpr double HoldFixPassageNm = 1;
inline constexpr double HoldFixWithinNm = 0.2;
// Over the fix again: crossing the line square to the inbound track through
// it, flying inbound, within this distance of the track.
inline constexpr double HoldFixAcrossNm = 1;
// A heading this far from where it stood is a turn begun; a first turn
// this far off the heading at the fix.
inline constexpr double HoldTurnDegrees = 15;
inline constexpr double HoldFirstTurnDegrees = 5;
// Flown straight on this long after the fix, the heading there was the
// parallel leg's or the offset track's, when the turn that follows ends it.
inline constexpr double HoldStraightOnSeconds = 30;
// The patterns the task asks for.
inline constexpr int HoldPatterns = 2;

// A timed leg: where its timing started and ended.
struct HoldLeg {
  double start = 0, end = 0;  // exercise seconds
  QPointF startAt, endAt;     // nautical miles from the fix
  double Seconds() const { return end - start; }
};

// What the watch has seen so far.
struct HoldFlown {
  std::optional<double> fixSeconds;
  QPointF fixAt;
  double headingAtFix = 0;
  // The first turn after the fix: +1 in the hold's direction, -1 against
  // it, 0 none needed (the heading at the fix already on the entry's leg);
  // dated from where it began.
  int firstTurn = 0;
  std::optional<double> firstTurnSeconds;
  bool straightOn = false;          // no first turn: the heading at the fix was the leg's
  std::optional<HoldEntry> entry;   // known once the entry's leg ends
  std::optional<HoldLeg> entryLeg;  // parallel and offset: from the fix to the turn
  // The entry's straight leg, from the end of the first turn to the next.
  std::optional<HoldLeg> entryStraight;
  std::vector<HoldLeg> outbound, inbound;
  int patterns = 0;  // complete patterns, back over the fix
};

// The hold an exercise asks for: over its station, on its course inbound.
Hold HoldOf(const Exercise& exercise);

class HoldWatch {
 public:
  explicit HoldWatch(const Exercise& exercise);

  // One sample; the end once two patterns are complete or the time has run
  // out. After an end further samples change nothing.
  std::optional<EndReason> Sample(const FlightSample& sample);

  const HoldFlown& Flown() const { return flown_; }
  bool FixReached() const { return flown_.fixSeconds.has_value(); }
  const std::vector<ExerciseEvent>& Events() const { return events_; }

 private:
  enum class Stage {
    Approach,
    FirstTurn,
    EntryTurn,
    EntryLeg,
    EntryReturn,
    OutboundTurn,
    Outbound,
    InboundTurn,
    Inbound,
    Done
  };
  struct Steady {
    double seconds = 0;
    QPointF position;
    double heading = 0;
  };
  void Add(EventKind kind, double seconds, QPointF position);
  // Whether a turn of HoldTurnDegrees from the last steady heading has begun.
  bool TurnBegun(double heading) const;
  // +1 when heading lies in the hold's direction from `from`, -1 otherwise.
  int WayOf(double from, double heading) const;
  bool OverFix(QPointF uv, double angle) const;
  std::optional<HoldEntry> EntryEndedBy(double legHeading, double heading) const;
  void EndEntryLeg(HoldEntry entry, const Steady& rolled, const Steady& before);

  Hold hold_;
  double limit_;
  Stage stage_ = Stage::Approach;
  HoldFlown flown_;
  std::vector<ExerciseEvent> events_;
  std::optional<bool> ahead_;
  std::optional<double> lastHeading_;
  QPointF lastUv_;
  Steady steady_;
  std::optional<Steady> turnEnd_;    // the turn outbound ended here
  std::optional<Steady> timedFrom_;  // and the outbound minute runs from here
  Stage lastStage_ = Stage::Approach;
  std::optional<EndReason> end_;
};
