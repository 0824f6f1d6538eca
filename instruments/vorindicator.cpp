#include "instruments/vorindicator.h"

#include <cstdlib>

#include "instruments/dialfaces.h"
#include "instruments/warningflag.h"
#include "nav/beacons.h"
#include "sim/form1.h"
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
  if (deviation > 10) return 10;
  if (deviation < -10) return -10;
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

void DrawVorIndicator(SimState& state, TForm1& form, int obs, int bearing) {
  DrawNavCard(state, form, state.VorFaces, obs);
  const VorReading reading = ReadVor(obs, bearing);
  DrawDeviationBar(state, form, reading.deviation, reading.sense);
  const bool flag = VorFlagDue(form.Label1->Caption());
  if (flag)
    DrawWarningFlag(form.Image5->canvas(), form.Image5->size(), "NAV",
                    LineWidthFor(form.LayoutWidth()));
  state.DialFlagShown = flag ? 1 : 0;
  form.Image5->Changed();
}

void DrawDeviationBar(SimState& state, TForm1& form, int deviation, VorSense sense) {
  const int cx = state.DialCenterX, cy = state.DialCenterY;
  Canvas& canvas = form.Image5->canvas();
  UseLayoutPen(canvas, form.LayoutWidth());
  canvas.SetPenColor(palette::Yellow);
  const DeviationBar bar = DeviationBarFor(cx, cy, deviation);
  canvas.MoveTo(bar.x, bar.top);
  canvas.LineTo(bar.x, bar.bottom);
  const SenseTriangle t = SenseTriangleFor(cx, cy, sense);
  canvas.MoveTo(t.left.x(), t.left.y());
  canvas.LineTo(t.right.x(), t.right.y());
  canvas.LineTo(t.apex.x(), t.apex.y());
  canvas.LineTo(t.left.x(), t.left.y());
  form.Image5->Changed();
}
