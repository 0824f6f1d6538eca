/*
 * Supplies the French wording the panels use for patterns, exercise numbers and courses, and the
 * integer draw that makes an exercise reproducible from its number. The functions keep no state of
 * their own; DrawInRange alone changes something, moving the caller's generator on by one output.
 */
#include "exercises/exercise.h"

#include <cmath>

#include "exercises/orientation.h"

QString PatternCaption(Pattern pattern) {
  switch (pattern) {
    case Pattern::Bases:
      return QStringLiteral("Bases");
    case Pattern::Tti:
      return QStringLiteral("TTI");
    case Pattern::Tri:
      return QStringLiteral("TRI");
    case Pattern::Dri:
      return QStringLiteral("DRI");
    case Pattern::Hold:
      return QStringLiteral("Attente");
  }
  return {};
}

QString PatternMeaning(Pattern pattern) {
  switch (pattern) {
    case Pattern::Bases:
      return QStringLiteral(
          "orientation (où suis-je\u00a0?), ralliement d'une station, tenue d'un QDM");
    case Pattern::Tti:
      return QStringLiteral(
          "interception d'une route en rapprochement (QDM ou radial TO), puis suivi jusqu'à la "
          "station");
    case Pattern::Tri:
      return QStringLiteral(
          "interception et suivi d'un radial en éloignement (QDR ou FROM), changement de route "
          "à la verticale compris");
    case Pattern::Dri:
      return QStringLiteral(
          "arc DME rejoint depuis un radial, suivi jusqu'à un autre, quitté en rapprochement "
          "sur un QDM");
    case Pattern::Hold:
      return QStringLiteral(
          "circuit d'attente sur un VOR ou une NDB, avec l'entrée de son secteur annoncée puis "
          "effectuée");
  }
  return {};
}

int DrawInRange(std::mt19937& g, int lo, int hi) {
  // Scales the 32-bit output to the span and keeps the high word, which needs the 64-bit product:
  // for 0..1, outputs below 2^31 give 0 and the others 1. `hi` must not be below `lo`.
  const uint64_t span = static_cast<uint64_t>(hi - lo + 1);
  return lo + static_cast<int>((static_cast<uint64_t>(g()) * span) >> 32);
}

QString ExerciseTitle(uint32_t number) {
  return QStringLiteral("Exercice n° %1").arg(number);
}

QString CourseText(double degrees) {
  // Rounding comes after normalising, so 359.7 gives 360 and 0.2 gives 0; both are written "360".
  int d = static_cast<int>(std::lround(Normalize360(degrees)));
  if (d == 0 || d == 360) d = 360;
  return QStringLiteral("%1").arg(d, 3, 10, QLatin1Char('0'));
}
