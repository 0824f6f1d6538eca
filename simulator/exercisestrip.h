#pragma once
// The exercise strip on the instrument panel's top strip: the exercise's
// one-line instruction in place of the credit line, shown whole at every
// layout, and the chronometer of exercise time at the strip's right end.

#include <QString>

// The largest point size, from points down (1 at the least), at which text in
// family is no wider than room pixels: the strip's own size unless the
// instruction would run into the chronometer.
int FittedPoints(const QString& text, const QString& family, int points, int room);
