#pragma once
// The warning flag a receiver shows on its dial when it receives no station:
// a small red plate with a dark edge and a short white word ("NAV" on the VOR
// indicator and the HSI, "ADF" on the ADF needle's dial, both on the RMI).
// While it shows, the pointers stand where no station puts them (a needle
// parked, the deviation bar centred, no TO/FROM), so nothing invites a reading.

#include <QRect>
#include <QSize>
#include <QString>

#include <cstdint>

class Canvas;

// The flags a dial shows, as kept in DialFlagShown and HsiFlagShown.
inline constexpr uint8_t NavFlagShown = 1;
inline constexpr uint8_t AdfFlagShown = 2;

// Where the flag lies on a dial of the given size: left of the centre and a
// little above it, clear of the card's ticks and numerals and of the TO/FROM
// triangle, in fortieths of the dial's half-width like the dial tables.
QRect WarningFlagRect(QSize dial);
// Its mirror right of the centre: the RMI's second flag, where no triangle is.
QRect RightWarningFlagRect(QSize dial);

// Draws the flag over what the canvas holds; lineWidth is the width of its
// edge in layout pixels (the line rule's width).
void DrawWarningFlag(Canvas& canvas, QSize dial, const QString& text, double lineWidth);
void DrawWarningFlagAt(Canvas& canvas, const QRect& flag, const QString& text, double lineWidth);
