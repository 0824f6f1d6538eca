#pragma once
// Fonts as the layouts give them: a face and a size in points at 96 dots per
// inch, whatever the desktop's own setting, so that the layout scales itself.

#include <QFont>
#include <QString>

// The faces the layouts are drawn in, each named once. The names are those the
// layouts were measured with; fontconfig (and InstallFontSubstitutions) give
// the metric-compatible Liberation faces for them. Family names match whatever
// their case; the serif face is spelled as the map's canvas reports it after
// the radial overlay.
inline constexpr char SerifFace[] = "Times new roman";  // numerals, labels, headings
inline constexpr char MonoFace[] = "Courier New";       // the manual's pages
inline constexpr char SansFace[] = "Arial";             // the warning flags' letters
inline constexpr char UiFace[] = "MS Sans Serif";       // windows, panels and controls

// a x b / c rounded to the nearest integer, halves away from zero: how the
// layouts scale edges and font sizes.
int MulDiv(int a, int b, int c);

int PointsToPixels(int points);  // at 96 dpi
int PixelsToPoints(int pixels);  // a character height in pixels as a point size

QFont DesignFont(const QString& family, int points, bool bold = false);

// Faces the layouts name that the system does not resolve to a metric match.
void InstallFontSubstitutions();
