#pragma once
// The dials' cards: each dial picture rendered once at its image's size into
// ten faces (a DialFaces, dialfaces.h) carrying the tick ring at k, k + 10, ... degrees, and the card numerals
// drawn over a face at any rotation. The tick pattern repeats every ten
// degrees, so ten faces show the card at every whole degree without turning a
// picture while flying.

#include <QImage>
#include <QPoint>
#include <QString>

#include "instruments/dialfaces.h"
#include "instruments/dialtables.h"

class ImageControl;
struct InstrumentPanel;
struct SimState;

// Renders "vor2" and "adf" at the right-hand dial's size into VorFaces and
// AdfFaces, and "gyro" at the heading indicator's size into GyroFaces; the
// only place where the dial pictures are rendered.
void BuildNavFaces(SimState& state, InstrumentPanel& form);
void BuildGyroFaces(SimState& state, InstrumentPanel& form);

// The tick ring of rotation k on face `face` (always k) of VorFaces and
// AdfFaces, or of GyroFaces. Both take the dial centre from Image5 and store
// it in DialCenterX, DialCenterY.
void DrawNavTicks(SimState& state, InstrumentPanel& form, int k, int face);
void DrawGyroTicks(SimState& state, InstrumentPanel& form, int k, int face);

// Inner and outer radius of a tick mark, in pixels.
struct TickRadii {
  int inner, outer;
};
TickRadii NavTickRadii(int dialCenterX);   // 26 and 30 fortieths
TickRadii GyroTickRadii(int dialCenterX);  // 33 and 36 fortieths

// The tick mark at `degrees` clockwise from the top, from the inner to the
// outer radius. Exact degrees here, not the table step: the ring is drawn
// once per face.
struct TickMark {
  QPoint inner, outer;
};
TickMark TickMarkAt(int cx, int cy, TickRadii r, int degrees);

// Draws the ring of 36 white ticks at k, k + 10, ... degrees on a face, in
// lines lineWidth layout pixels wide (the line rule's width).
void DrawTickRing(QImage& face, int cx, int cy, TickRadii r, int k, double lineWidth);

// The face that shows a card whose value v (0..360) stands at the top: its
// ticks sit at 9 - (v mod 10) plus tens of degrees. Any v gives a face of the
// ten: the remainder is taken non-negative.
inline int FaceIndex(int v) {
  return 9 - ((v % 10) + 10) % 10;
}

// The printed numeral: tens of degrees, the one-digit ones after a space.
QString NumeralText(int value);

// Direction, clockwise from the top of the dial, of the numeral 3 x i on a
// card showing v at the top: the card turns anticlockwise as v grows.
int CardNumeralDirection(int i, int v);

// Top-left corner of a numeral of direction n around (x0, y0): the radius
// point of the numeral convention, moved up and left by h, half the width of
// "33" (the same h on both axes).
inline QPoint NumeralCorner(DialRadius r, int x0, int y0, int n, int h) {
  return NumeralPoint(r, x0, y0, n) - QPoint(h, h);
}

// A numeral on the right-hand dial (radius 33, outside the ticks) or on the
// heading indicator (radius 29, inside them), in white over what is there.
// n is its direction clockwise from the top, (x0, y0) the dial centre.
void DrawNavNumeral(SimState& state, InstrumentPanel& form, int n, int x0, int y0, int value);
void DrawGyroNumeral(SimState& state, InstrumentPanel& form, int n, int x0, int y0, int value);

// Half the width of "33" in the numerals' font on a dial's canvas.
int NumeralHalfWidth(InstrumentPanel& form, ImageControl& dial);

// The card at value v: face FaceIndex(v) copied over the whole dial image,
// then the twelve numerals. The caller draws its pointers and schedules the
// repaint.
void DrawNavCard(SimState& state, InstrumentPanel& form, const DialFaces& faces, int v);
// The same card drawn within a rectangle of the right-hand dial only (layout
// pixels, on a whole device pixel ratio): its pixels come out as those of the
// whole card, the rest of the dial is left as it is.
void DrawNavCardWithin(SimState& state, InstrumentPanel& form, const DialFaces& faces, int v,
                       const QRect& within);
void DrawGyroCard(SimState& state, InstrumentPanel& form, int v);
