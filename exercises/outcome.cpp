/*
 * Derives the flight phase at a given moment by replaying the events up to it, and gives the
 * French wording for why an exercise ended.
 */
#include "exercises/outcome.h"

FlightPhase PhaseAt(const std::vector<ExerciseEvent>& events, double seconds) {
  // The latest event up to then decides: an outbound task meets its passage
  // first, then its intercept, and its colours follow that order.
  FlightPhase phase = FlightPhase::Approach;
  for (const ExerciseEvent& e : events) {
    // Stopping here relies on events in ascending time; one out of order would hide those after
    // it. An event exactly at the asked time still counts, and among equal times the last in the
    // list wins.
    if (e.seconds > seconds) break;
    switch (e.kind) {
      case EventKind::InterceptTurn:
      case EventKind::ArcTurn:
      case EventKind::LeadTurn:
        phase = FlightPhase::Intercepting;
        break;
      case EventKind::Intercepted:
      case EventKind::Established:
      case EventKind::OnArc:
        phase = FlightPhase::Tracking;
        break;
      case EventKind::Passage:
      case EventKind::HoldJoined:
      case EventKind::HoldOutboundStart:
      case EventKind::HoldPatternDone:
        phase = FlightPhase::AfterPassage;
        break;
      case EventKind::HoldFix:
        phase = FlightPhase::Intercepting;
        break;
      case EventKind::HoldOutboundEnd:
      case EventKind::HoldInboundStart:
        phase = FlightPhase::Tracking;
        break;
      case EventKind::HoldEntryLegEnd:
      // These leave the phase as it was: after HoldFix, the end of the entry leg stays
      // Intercepting until HoldJoined.
      case EventKind::End:
        break;
    }
  }
  return phase;
}

QString EndReasonText(EndReason end) {
  switch (end) {
    case EndReason::Passage:
      return QStringLiteral("Passage de la station");
    case EndReason::Completed:
      return QStringLiteral("Exercice terminé");
    case EndReason::TimeLimit:
      return QStringLiteral("Temps écoulé");
    case EndReason::OffChart:
      return QStringLiteral("Sortie de carte");
    case EndReason::Abandoned:
      return QStringLiteral("Abandon");
  }
  // Reached only by a value outside the enumerators; the result is then a null string.
  return {};
}
