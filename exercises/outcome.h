#pragma once
// A flown exercise as it ended: what was asked, how it was flown (one sample
// a tick, the events the frame saw), why it ended, and how it was judged.
// The run fills it; the debrief draws it, the progress store keeps it.

#include <QPointF>
#include <QString>

#include <optional>
#include <vector>

#include "exercises/criteria.h"
#include "exercises/failure.h"
#include "exercises/generator.h"
#include "exercises/hold.h"
#include "exercises/profiles.h"

// What the frame saw happen, in the order a faultless flight meets them.
enum class EventKind {
  InterceptTurn,  // rolled out on a heading held to intercept
  Intercepted,    // the deviation came inside the profile's band
  Established,    // within +-2 degrees for 30 s
  Passage,        // over the station: TO to FROM, or the needle to the rear
  End,            // the last sample
  ArcTurn,        // the turn onto the DME arc began
  OnArc,          // rolled out on the arc
  LeadTurn,       // the turn off the arc began, on the lead radial
  // The hold: over the fix, the end of a parallel or offset entry's timed
  // leg, back over the fix after it, each outbound and inbound leg's timing
  // started and ended (the inbound over the fix, a pattern complete).
  HoldFix,
  HoldEntryLegEnd,
  HoldJoined,
  HoldOutboundStart,
  HoldOutboundEnd,
  HoldInboundStart,
  HoldPatternDone,
};

struct ExerciseEvent {
  EventKind kind;
  double seconds;    // exercise time
  QPointF position;  // nautical miles from the station, x east, y north
};

enum class EndReason {
  Passage,    // station passage, where the task ends there
  Completed,  // the task's own end: the station reached, the QDM held
  TimeLimit,  // the exercise's time ran out
  OffChart,   // "sortie de carte": the aircraft would have bounced on an edge
  Abandoned,  // Escape or "Abandon"
};

// The part of the flight a sample belongs to, by the events before it: the
// debrief colours the track by it.
enum class FlightPhase { Approach, Intercepting, Tracking, AfterPassage };

struct ExerciseOutcome {
  Exercise exercise;
  const ToleranceProfile* profile = &EleveProfile;
  int windFrom = 0, windSpeed = 0;  // as flown; speed 0: no wind
  bool radiosByStudent = false;     // "Réglez vous-même les radios"
  // The realism flown with (the panel's "Réalisme"): the altitude whose cone
  // hid the VOR's TO/FROM over the station, and the night's ADF error.
  bool realism = false;
  int altitudeFt = 0;
  bool night = false;
  FlightRecord record;
  std::vector<ExerciseEvent> events;
  EndReason end = EndReason::Abandoned;
  // The hold's entry as announced before the fix, if it was.
  std::optional<HoldAnnouncement> announced;
  std::vector<Criterion> criteria;
  Score score{0, false};
  // "Panne en vol": the failure drawn, and the exercise time it happened at
  // (-1: the flight ended before it).
  PlannedFailure failure;
  double failedAt = -1;
};

// The phase at an exercise time, by the latest event up to it (events in
// time order): Approach before any, Intercepting from the intercept turn,
// Tracking from the interception, AfterPassage from the station passage.
// Outbound, the passage comes first and the intercept after it. A hold is
// coloured the same way: the approach to the fix, the entry as an
// intercept, the outbound side after the passage, the inbound as tracking.
FlightPhase PhaseAt(const std::vector<ExerciseEvent>& events, double seconds);

// How the debrief and the results name the end: "Passage de la station",
// "Sortie de carte"...
QString EndReasonText(EndReason end);
