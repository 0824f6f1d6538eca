#include "exercises/outcome.h"

FlightPhase PhaseAt(const std::vector<ExerciseEvent>& events, double seconds) {
  FlightPhase phase = FlightPhase::Approach;
  for (const ExerciseEvent& e : events) {
    if (e.seconds > seconds) continue;
    FlightPhase reached = phase;
    switch (e.kind) {
      case EventKind::InterceptTurn:
        reached = FlightPhase::Intercepting;
        break;
      case EventKind::Intercepted:
      case EventKind::Established:
        reached = FlightPhase::Tracking;
        break;
      case EventKind::Passage:
        reached = FlightPhase::AfterPassage;
        break;
      case EventKind::End:
        break;
    }
    if (reached > phase) phase = reached;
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
  return {};
}
