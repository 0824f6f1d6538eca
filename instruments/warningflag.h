#pragma once
// The warning flag a receiver shows on its dial when it receives no station:
// a small red plate with a dark edge and a short white word ("NAV" on the VOR
// indicator, "ADF" on the ADF needle's dial). It tells the student that the
// pointers stand where they last were, not where a station puts them.

#include <QRect>
#include <QSize>
#include <QString>

class Canvas;

// Where the flag lies on a dial of the given size: left of the centre and a
// little above it, clear of the card's ticks and numerals and of the TO/FROM
// triangle, in fortieths of the dial's half-width like the dial tables.
QRect WarningFlagRect(QSize dial);

// Draws the flag over what the canvas holds; lineWidth is the width of its
// edge in layout pixels (the line rule's width).
void DrawWarningFlag(Canvas& canvas, QSize dial, const QString& text, double lineWidth);
