#include "instruments/vorindicator.h"

#include <cmath>
#include <cstdlib>

#include "instruments/dialcards.h"
#include "instruments/dialpictures.h"
#include "instruments/instrumentpanel.h"
#include "instruments/warningflag.h"
#include "nav/beacons.h"
#include "sim/arith.h"
#include "sim/simstate.h"
#include "toolkit/controls.h"
#include "toolkit/deviceimage.h"
#include "toolkit/layout.h"
#include "toolkit/palette.h"

VorReading ReadVor(int obs, int bearing) {
  // The bearing brought within 170 degrees of the selected radial.
  int b = bearing;
  if (b > obs + 170) b -= 360;
  if (b < obs - 170) b += 360;
  const int d = obs - b;
  int deviation = d;
  if (deviation > 170) deviation = 180 - deviation;
  if (deviation < -170) deviation = -180 - deviation;
  return {deviation, std::abs(d) > 90 ? VorSense::To : VorSense::From};
}

int ClampDeviation(int deviation) {
  if (deviation > VorFullScaleDegrees) return VorFullScaleDegrees;
  if (deviation < -VorFullScaleDegrees) return -VorFullScaleDegrees;
  return deviation;
}

DeviationBar DeviationBarFor(int cx, int cy, int deviation) {
  const int dev = ClampDeviation(deviation);
  int s = 0;
  if (std::abs(dev) == 9) s = cy / 8;
  if (std::abs(dev) == 10) s = cy / 4;
  return {cx + (dev * cx * 26) / 480, cy / 2 + s, cy / 2 + cy - s};
}

SenseTriangle SenseTriangleFor(int cx, int cy, VorSense sense) {
  const int left = cx + cx / 6, right = cx + (2 * cx) / 6, apex = cx + cx / 4;
  const bool to = sense == VorSense::To;
  const int base = to ? cy - cy / 4 : cy + cy / 4;
  const int tip = to ? cy - (7 * cy) / 16 : cy + (7 * cy) / 16;
  return {{left, base}, {right, base}, {apex, tip}};
}

bool VorFlagDue(const QString& navActive) {
  return !StationReceived(BeaconKind::Vor, navActive);
}

bool VorFlagDue(const SimState& state) {
  return state.NavReceiverFailed == 1 || VorFlagDue(state.Radios.NavActive);
}

namespace {

QRect WithLineMargin(const QRect& r, int lineWidth) {
  const int margin = lineWidth + 2;
  return r.adjusted(-margin, -margin, margin, margin);
}

}  // namespace

QRect VorBarRect(int cx, int cy, int deviation, int lineWidth) {
  const DeviationBar bar = DeviationBarFor(cx, cy, deviation);
  return WithLineMargin(QRect(QPoint(bar.x, bar.top), QPoint(bar.x, bar.bottom)), lineWidth);
}

QRect VorTriangleRect(int cx, int cy, VorSense sense, int lineWidth) {
  const SenseTriangle t = SenseTriangleFor(cx, cy, sense);
  QRect covered;
  for (const QPoint& corner : {t.left, t.right, t.apex}) covered |= QRect(corner, QSize(1, 1));
  return WithLineMargin(covered, lineWidth);
}

namespace {

void DrawBarAndTriangle(SimState& state, InstrumentPanel& form, int deviation, VorSense sense,
                        bool triangle = true) {
  const int cx = state.DialCenterX, cy = state.DialCenterY;
  Canvas& canvas = form.Image5->canvas();
  UseLayoutPen(canvas, form.LayoutWidth());
  canvas.SetPenColor(palette::Yellow);
  const DeviationBar bar = DeviationBarFor(cx, cy, deviation);
  canvas.MoveTo(bar.x, bar.top);
  canvas.LineTo(bar.x, bar.bottom);
  if (!triangle) return;
  const SenseTriangle t = SenseTriangleFor(cx, cy, sense);
  canvas.MoveTo(t.left.x(), t.left.y());
  canvas.LineTo(t.right.x(), t.right.y());
  canvas.LineTo(t.apex.x(), t.apex.y());
  canvas.LineTo(t.left.x(), t.left.y());
}

}  // namespace

void DrawVorIndicator(SimState& state, InstrumentPanel& form, int obs, int bearing) {
  const VorReading reading = ReadVor(obs, bearing);
  // With realism the bar stands where it has settled, and in the cone over
  // the station the flag shows with no TO/FROM while the bar swings.
  const bool realism = state.Realism == 1 && state.Shown.valid;
  const bool flag = VorFlagDue(state) || (realism && state.Shown.inCone);
  VorShown& shown = (*form.VorContents);
  // The same card under the same flag, and nothing else drawn on the dial
  // since: only the bar and the triangle can differ.
  const bool sameCard = !shown.wholeOnly && shown.valid &&
                        shown.drawings == form.Image5->Drawings() && shown.obs == obs &&
                        shown.flag == flag;
  // Under the flag the bar stands centred and no TO/FROM shows.
  const int bar = realism ? ClampDeviation(RoundHalfEven(state.Shown.vorBar))
                  : flag  ? 0
                          : ClampDeviation(reading.deviation);
  const VorSense sense = flag && shown.valid ? shown.sense : reading.sense;
  if (sameCard && shown.bar == bar && shown.sense == sense) return;

  const int cx = state.DialCenterX, cy = state.DialCenterY;
  const double lineWidth = LayoutLineWidth(form.LayoutWidth(), form.Image5->image().devicePixelRatio());
  const int width = static_cast<int>(std::ceil(lineWidth));
  // What changes: the bar's old and new places, and the triangle's when it
  // turned or when the bar's places reach it (it is drawn over the bar).
  QRect changed = VorBarRect(cx, cy, shown.bar, width) | VorBarRect(cx, cy, bar, width);
  const QRect oldTriangle = VorTriangleRect(cx, cy, shown.sense, width);
  const QRect newTriangle = VorTriangleRect(cx, cy, sense, width);
  const bool triangle = shown.sense != sense || changed.intersects(oldTriangle) ||
                        changed.intersects(newTriangle);
  if (triangle) changed |= oldTriangle | newTriangle;
  changed &= form.Image5->rect();
  // Without the flag over them, the bar and the triangle are drawn last: the
  // card is restored where they change, and they are drawn there again. A
  // fractional ratio would put the rectangle's edges inside device pixels.
  const qreal ratio = form.Image5->image().devicePixelRatio();
  if (sameCard && !flag && ratio == std::floor(ratio)) {
    DrawNavCardWithin(state, form, form.Dials->VorFaces, obs, changed);
    DrawBarAndTriangle(state, form, bar, sense, triangle);
    form.Image5->Changed(changed);
  } else {
    DrawNavCard(state, form, form.Dials->VorFaces, obs);
    form.RadialLetter->setVisible(true);
    DrawBarAndTriangle(state, form, bar, sense, !flag);
    if (flag) DrawWarningFlag(form.Image5->canvas(), form.Image5->size(), "NAV", lineWidth);
    if (sameCard)
      form.Image5->Changed(changed);
    else
      form.Image5->Changed();
  }
  state.DialFlagShown = flag ? NavFlagShown : 0;
  shown.valid = true;
  shown.obs = obs;
  shown.bar = bar;
  shown.sense = sense;
  shown.flag = flag;
  shown.drawings = form.Image5->Drawings();
}

void DrawDeviationBar(SimState& state, InstrumentPanel& form, int deviation, VorSense sense) {
  DrawBarAndTriangle(state, form, deviation, sense);
  form.Image5->Changed();
}
