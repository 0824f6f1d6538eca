#pragma once
// Fonts as the layouts give them: a face and a size in points at 96 dots per
// inch, whatever the desktop's own setting, so that the layout scales itself.

#include <QFont>
#include <QString>

// a x b / c rounded to the nearest integer, halves away from zero: how the
// layouts scale edges and font sizes.
int MulDiv(int a, int b, int c);

int PointsToPixels(int points);  // at 96 dpi
int PixelsToPoints(int pixels);  // a character height in pixels as a point size

QFont DesignFont(const QString& family, int points, bool bold = false);

// Faces the layouts name that the system does not resolve to a metric match.
void InstallFontSubstitutions();
