#pragma once
// The scale factor a user asks for (QT_SCALE_FACTOR) against what the
// windows need. Below a factor of 1, Qt's widgets draw wrongly: their top-left
// corner at full size with the rest off the screen where the device pixel
// ratio falls below 1, seams along repainted rectangles where a scaled output
// brings it back to 1. On a logical screen smaller than the layout's design,
// the desktop's own controls (scroll bars, button frames, message boxes),
// which do not follow the layout, crowd it out. Either way the program starts
// again at the nearest factor that fits, and says so in one line.

#include <QSize>
#include <QString>

#include <functional>

// The screen the windows were designed for, in layout pixels.
inline constexpr QSize DesignScreen(640, 480);

// The factor to use, given the one in force (1 when none was asked for), the
// screen's device pixel ratio under it and its logical size: the largest
// factor up to the one in force whose logical screen holds the design screen,
// but never below one device pixel per layout pixel, nor below 1.
double FittedScaleFactor(double factor, double ratio, QSize logicalScreen);

// The line that says why the factor changed.
QString ScaleFactorLine(double asked, double fitted, QSize logicalScreen);

// When the primary screen wants another factor than the one in force: the
// line on the standard error, the application object ended by the caller's
// end(), and the program started again in this process with the fitted
// factor (args: the command line as it was before Qt read it). Returns only
// when nothing is to change or the new start failed.
void RestartWithFittedScaleFactor(char** args, const std::function<void()>& end);
