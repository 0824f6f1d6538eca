#pragma once
// The manual's two drawings, the numeric keypad and the light aircraft, and
// its monospaced font, in the page units of the manual's frames.

#include <QFont>
#include <QPainter>
#include <QPointF>
#include <QRgb>

namespace manual {

inline constexpr QRgb kInk = qRgb(0, 0, 0);

// "Courier New" whose cell (ascent + descent) is `cell` page units tall.
QFont MonoFont(double cell, bool bold, bool underline = false);

// The numeric keypad and what its keys do, centred across a page `pageWidth`
// wide, between `top` and top + kKeypadHeight.
inline constexpr double kKeySide = 400;
inline constexpr double kKeyGap = 160;
inline constexpr double kKeypadLead = 370;  // room for a label and its arrow above and below the grid
inline constexpr double kKeypadHeight = 2 * kKeypadLead + 3 * kKeySide + 2 * kKeyGap;
void DrawKeypad(QPainter& p, double pageWidth, double top);

// A high-wing light aircraft seen from its left side, nose to the right, drawn
// in a box of kAircraftWidth x kAircraftHeight units whose top-left is `corner`.
inline constexpr double kAircraftScale = 1.9;
inline constexpr double kAircraftLeft = -548, kAircraftTop = -275;  // extent of the drawing
inline constexpr double kAircraftWidth = 1048 * kAircraftScale;
inline constexpr double kAircraftHeight = 512 * kAircraftScale;
void DrawAircraft(QPainter& p, QPointF corner);

}  // namespace manual
