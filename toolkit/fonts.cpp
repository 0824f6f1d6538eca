#include "toolkit/fonts.h"

#include <cstdlib>

int MulDiv(int a, int b, int c) {
  long long n = static_cast<long long>(a) * b;
  long long q = (std::llabs(n) * 2 + std::llabs(c)) / (2 * std::llabs(c));
  return static_cast<int>(((n < 0) != (c < 0)) ? -q : q);
}

int PointsToPixels(int points) {
  return MulDiv(points, 96, 72);
}

int PixelsToPoints(int pixels) {
  return MulDiv(pixels, 72, 96);
}

QFont DesignFont(const QString& family, int points, bool bold) {
  QFont font(family);
  font.setPixelSize(PointsToPixels(points));
  font.setBold(bold);
  font.setStyleStrategy(QFont::PreferDefault);
  return font;
}

void InstallFontSubstitutions() {
  // "Times New Roman", "Courier New" and "Arial" reach the metric-compatible
  // Liberation faces through fontconfig; this one would fall to DejaVu Sans.
  QFont::insertSubstitution(UiFace, "Liberation Sans");
}
