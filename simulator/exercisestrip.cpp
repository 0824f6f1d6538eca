/*
 * Measures the text at each point size in turn, going down, and stops at the first that fits.
 */
#include "simulator/exercisestrip.h"

#include <QFontMetrics>

#include <algorithm>

#include "toolkit/fonts.h"

int FittedPoints(const QString& text, const QString& family, int points, int room) {
  for (; points > 1; --points)
    if (QFontMetrics(DesignFont(family, points)).horizontalAdvance(text) <= room) break;
  // Size 1 is returned unmeasured, so the text may still be wider than room there.
  return std::max(points, 1);
}
