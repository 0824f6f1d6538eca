/*
 * Prepares the dial faces ahead of use and puts them on the screen images with their numerals. The
 * build routines render a picture, hand it to a DialFaces, draw a tick ring on each face and seal
 * it; the card routines copy the face that fits the value and print twelve numerals over it. Faces
 * must therefore be built before a card is drawn. The centre taken from Image5 is shared through
 * the state, and BuildDialTables scales its tables from it, so a new dial size needs new faces and
 * new tables.
 */
#include "instruments/dialcards.h"

#include <QPainter>
#include <QtConcurrent>

#include <cmath>
#include <numbers>

#include "instruments/dialpictures.h"
#include "instruments/instrumentpanel.h"
#include "resources/pictures.h"
#include "sim/arith.h"
#include "sim/simstate.h"
#include "toolkit/controls.h"
#include "toolkit/deviceimage.h"
#include "toolkit/fonts.h"
#include "toolkit/layout.h"
#include "toolkit/palette.h"

namespace {

const char* const NumeralFont = SerifFace;

// Where a picture leaves its frame uncovered, the panel shows through.
QImage RenderDial(const char* picture, QSize size) {
  return pictures::RenderOpaque(picture, size, palette::Gray);
}

void TakeDialCentre(SimState& state, InstrumentPanel& form) {
  state.DialCenterX = form.Image5->width() / 2;
  state.DialCenterY = form.Image5->height() / 2;
}

void DrawNumeral(InstrumentPanel& form, ImageControl& dial, DialRadius r, int n, int x0, int y0,
                 int value) {
  Canvas& canvas = dial.canvas();
  canvas.SetFontName(NumeralFont);
  canvas.SetFontSize(form.NumeralPoints());
  canvas.SetFontColor(palette::White);
  // With a clear brush the face and its ticks stay visible between the strokes of the digits.
  canvas.SetBrushStyle(Canvas::BrushStyle::Clear);
  const QPoint corner = NumeralCorner(r, x0, y0, n, NumeralHalfWidth(form, dial));
  canvas.TextOut(corner.x(), corner.y(), NumeralText(value));
}

using NumeralRoutine = void (*)(SimState&, InstrumentPanel&, int, int, int, int);

void DrawCard(SimState& state, InstrumentPanel& form, ImageControl& dial, const DialFaces& faces,
              NumeralRoutine numeral, int v) {
  // The copy covers the whole image, wiping old numerals and pointers, so it has to come before
  // the numerals.
  faces.CopyTo(dial.canvas().Pixels(), FaceIndex(v));
  for (int i = 0; i < 12; ++i)
    numeral(state, form, CardNumeralDirection(i, v), state.DialCenterX, state.DialCenterY, 3 * i);
}

}  // namespace

void BuildNavFaces(SimState& state, InstrumentPanel& form) {
  const QSize size = form.Image5->size();
  // The pictures side by side, two on worker threads.
  QFuture<QImage> adfPicture = QtConcurrent::run([size] { return RenderDial("adf", size); });
  QFuture<QImage> rmiPicture = QtConcurrent::run([size] { return RenderDial("rmi", size); });
  const QImage vor = RenderDial("vor2", size);
  const QImage knob = pictures::Render("rmi_bouton", size);
  form.Dials->VorFaces.SetPicture(vor);
  // result() waits for the worker thread to finish its picture.
  form.Dials->AdfFaces.SetPicture(adfPicture.result());
  const QImage rmi = rmiPicture.result();
  form.Dials->RmiAdfFaces.SetPicture(rmi);
  QImage rmiWithKnob = rmi.copy();
  {
    // The block ends the painter before SetPicture reads the image.
    QPainter painter(&rmiWithKnob);
    painter.drawImage(0, 0, knob);
  }
  form.Dials->RmiVorFaces.SetPicture(rmiWithKnob);
  // What the ADF indicator drew came from the faces gone.
  form.Dials->AdfContents.valid = false;
  for (int k = 0; k < 10; ++k) {
    // The pictures must be set by now, since ticks are drawn on copies of them. Sealing inside the
    // loop keeps only one whole image open per set of faces.
    DrawNavTicks(state, form, k, k);
    for (DialFaces* faces : {&form.Dials->VorFaces, &form.Dials->AdfFaces, &form.Dials->RmiAdfFaces,
                             &form.Dials->RmiVorFaces})
      faces->Seal(k);
  }
}

void BuildGyroFaces(SimState& state, InstrumentPanel& form) {
  form.Dials->GyroFaces.SetPicture(RenderDial("gyro", form.Image4->size()));
  for (int k = 0; k < 10; ++k) {
    DrawGyroTicks(state, form, k, k);
    form.Dials->GyroFaces.Seal(k);
  }
}

void DrawTickRing(QImage& face, int cx, int cy, TickRadii r, int k, double lineWidth) {
  Canvas canvas(&face);  // finished when it goes
  canvas.SetPenColor(palette::White);
  canvas.SetPenWidth(lineWidth);
  for (int j = 0; j < 36; ++j) {
    // With k = 3 the ring stands at 3, 13, ... 353.
    const TickMark t = TickMarkAt(cx, cy, r, k + 10 * j);
    canvas.MoveTo(t.inner.x(), t.inner.y());
    canvas.LineTo(t.outer.x(), t.outer.y());
  }
}

void DrawNavTicks(SimState& state, InstrumentPanel& form, int k, int face) {
  TakeDialCentre(state, form);
  const TickRadii r = NavTickRadii(state.DialCenterX);
  const double width = LayoutLineWidth(form.LayoutWidth(), PixelRatio());
  for (DialFaces* faces : {&form.Dials->VorFaces, &form.Dials->AdfFaces, &form.Dials->RmiAdfFaces,
                           &form.Dials->RmiVorFaces})
    DrawTickRing(faces->Edit(face), state.DialCenterX, state.DialCenterY, r, k, width);
}

void DrawGyroTicks(SimState& state, InstrumentPanel& form, int k, int face) {
  // The two dial images are of one size, so the right-hand one's centre serves.
  TakeDialCentre(state, form);
  const TickRadii r = GyroTickRadii(state.DialCenterX);
  DrawTickRing(form.Dials->GyroFaces.Edit(face), state.DialCenterX, state.DialCenterY, r, k,
               LayoutLineWidth(form.LayoutWidth(), PixelRatio()));
}

TickRadii NavTickRadii(int dialCenterX) {
  // Multiplying first keeps the precision: a centre of 150 gives 97 and 112, while 150 / 40 taken
  // first would be cut to 3 and give 78 and 90.
  return {dialCenterX * 26 / 40, dialCenterX * 30 / 40};
}

TickRadii GyroTickRadii(int dialCenterX) {
  return {dialCenterX * 33 / 40, dialCenterX * 36 / 40};
}

TickMark TickMarkAt(int cx, int cy, TickRadii r, int degrees) {
  const double theta = degrees * std::numbers::pi / 180;
  const double s = std::sin(theta), c = std::cos(theta);
  // Screen y grows downward, hence the minus for the cosine. At 90 degrees a radius of 97 ends 97
  // pixels right of the centre, level with it.
  auto at = [&](int radius) {
    return QPoint(cx + RoundHalfEven(radius * s), cy - RoundHalfEven(radius * c));
  };
  return {at(r.inner), at(r.outer)};
}

QString NumeralText(int value) {
  const QString digits = QString::number(value);
  // The cards print multiples of 3, so below 12 means 0, 3, 6 and 9, the one-digit ones.
  return value < 12 ? " " + digits : digits;
}

int CardNumeralDirection(int i, int v) {
  // Reduced fully, so that any card value gives a direction of 0..359.
  const int n = (30 * i - v) % 360;
  return n < 0 ? n + 360 : n;
}

// Leaves the numerals' font selected on the canvas. The halving drops a remainder, so a width of
// 17 gives 8.
int NumeralHalfWidth(InstrumentPanel& form, ImageControl& dial) {
  Canvas& canvas = dial.canvas();
  canvas.SetFontName(NumeralFont);
  canvas.SetFontSize(form.NumeralPoints());
  return canvas.TextWidth("33") / 2;
}

void DrawNavNumeral(SimState& state, InstrumentPanel& form, int n, int x0, int y0, int value) {
  DrawNumeral(form, *form.Image5, Radius33(state.Tables), n, x0, y0, value);
}

void DrawGyroNumeral(SimState& state, InstrumentPanel& form, int n, int x0, int y0, int value) {
  DrawNumeral(form, *form.Image4, Radius29(state.Tables), n, x0, y0, value);
}

void DrawNavCard(SimState& state, InstrumentPanel& form, const DialFaces& faces, int v) {
  DrawCard(state, form, *form.Image5, faces, DrawNavNumeral, v);
}

void DrawNavCardWithin(SimState& state, InstrumentPanel& form, const DialFaces& faces, int v,
                       const QRect& within) {
  Canvas& canvas = form.Image5->canvas();
  QImage& pixels = canvas.Pixels();
  // Faces are copied in device pixels, while the clip and the numerals use layout pixels: at a
  // ratio of 2, a rectangle 30 wide covers 60 pixels of the image.
  faces.CopyTo(pixels, FaceIndex(v), DeviceRect(within, pixels.devicePixelRatio()).toAlignedRect());
  // All twelve numerals are drawn and the clip cuts them. Without it, those outside would be
  // painted again over themselves, thickening any smoothed edges.
  canvas.SetClipRect(within);
  for (int i = 0; i < 12; ++i)
    DrawNavNumeral(state, form, CardNumeralDirection(i, v), state.DialCenterX, state.DialCenterY,
                   3 * i);
  // Left in place, the clip would also cut what is drawn next on this canvas.
  canvas.ClearClip();
}

void DrawGyroCard(SimState& state, InstrumentPanel& form, int v) {
  DrawCard(state, form, *form.Image4, form.Dials->GyroFaces, DrawGyroNumeral, v);
}
