/*
 * Finds the text by linear search and returns its successor.
 */
#include "outils/stepcyclic.h"

QString StepCyclic(const QString& text, const std::array<const char*, 7>& list) {
  if (text == QLatin1String(list[6])) return QLatin1String(list[0]);
  // Ends at 5, so that list[i + 1] stays inside the array.
  for (size_t i = 0; i < 6; ++i)
    if (text == QLatin1String(list[i])) return QLatin1String(list[i + 1]);
  return text;
}
