#include "instruments/headingindicator.h"

#include <algorithm>
#include <cmath>

#include "instruments/dialcards.h"
#include "instruments/dialtables.h"
#include "instruments/instrumentpanel.h"
#include "sim/simstate.h"
#include "toolkit/canvas.h"
#include "toolkit/controls.h"
#include "toolkit/layout.h"
#include "toolkit/palette.h"

MarkerOutline HeadingMarkerOutline(const DialTables& tables, int cx, int cy, int direction) {
  // 0..360, so that m + 5 stays within the tables' 380 entries.
  const int m = ReduceAngle(direction);
  int k = m - 4;
  if (k < 0) k += 360;
  return {DirectionPoint(Radius38(tables), cx, cy, m + 5),
          DirectionPoint(Radius33(tables), cx, cy, m), DirectionPoint(Radius38(tables), cx, cy, k)};
}

int32_t TurnCommand(const DialTables& tables, int m) {
  const int32_t s = tables.DialSin38[ReduceAngle(m)];
  if (s > 0) return 1;
  if (s < 0) return 2;
  return 0;
}

void DrawHeadingMarker(Canvas& canvas, const MarkerOutline& marker, int layoutWidth) {
  UseLayoutPen(canvas, layoutWidth);
  auto outline = [&canvas, &marker] {
    canvas.MoveTo(marker.clockwiseCorner.x(), marker.clockwiseCorner.y());
    canvas.LineTo(marker.apex.x(), marker.apex.y());
    canvas.LineTo(marker.anticlockwiseCorner.x(), marker.anticlockwiseCorner.y());
    canvas.LineTo(marker.clockwiseCorner.x(), marker.clockwiseCorner.y());
  };
  const qreal width = canvas.PenWidth();
  if (width > 1) {
    // A wide yellow outline would merge with the yellow lubber index when the
    // marker stands under it: a dark edge keeps the two apart.
    canvas.SetPenColor(palette::Black);
    canvas.SetPenWidth(width + 2);
    outline();
    canvas.SetPenWidth(width);
  }
  canvas.SetPenColor(palette::Yellow);
  outline();
}

QRegion HeadingCardRing(int cx, int cy, int numeralHalfWidth, int numeralHeight, double lineWidth) {
  const double outer = 38.0 * cx / 40 + std::ceil(lineWidth) + 3;
  const double inner =
      29.0 * cx / 40 - std::hypot(numeralHalfWidth + 2.0, double(numeralHeight)) - 2;
  const int band = std::max(4, cx / 10);
  QRegion ring;
  for (int y0 = cy - static_cast<int>(std::ceil(outer)); y0 <= cy + outer; y0 += band) {
    const int y1 = y0 + band - 1;
    // The band's row nearest the centre sets its outer width, the farthest
    // its hole.
    const double nearest = y0 <= cy && cy <= y1 ? 0 : std::min(std::abs(y0 - cy), std::abs(y1 - cy));
    const double farthest = std::max(std::abs(y0 - cy), std::abs(y1 - cy));
    if (nearest >= outer) continue;
    const int out = static_cast<int>(std::ceil(std::sqrt(outer * outer - nearest * nearest)));
    const int hole =
        farthest < inner ? static_cast<int>(std::floor(std::sqrt(inner * inner - farthest * farthest)))
                         : 0;
    if (hole > 0) {
      ring += QRect(QPoint(cx - out, y0), QPoint(cx - hole, y1));
      ring += QRect(QPoint(cx + hole, y0), QPoint(cx + out, y1));
    } else {
      ring += QRect(QPoint(cx - out, y0), QPoint(cx + out, y1));
    }
  }
  return ring;
}

void DrawHeadingIndicator(SimState& state, InstrumentPanel& form, int heading, int markerOffset) {
  GyroShown& shown = (*form.GyroContents);
  // Nobody else drew on the dial since its last card: outside the ring it
  // already shows what this card shows.
  const bool ringOnly = !shown.wholeOnly && shown.valid &&
                        shown.drawings == form.Image4->Drawings() &&
                        shown.size == form.Image4->size();
  DrawGyroCard(state, form, heading);

  const int m = MarkerDirection(markerOffset);
  const MarkerOutline marker =
      HeadingMarkerOutline(state.Tables, state.DialCenterX, state.DialCenterY, m);
  Canvas& canvas = form.Image4->canvas();
  DrawHeadingMarker(canvas, marker, form.LayoutWidth());
  if (ringOnly) {
    form.Image4->Changed(shown.ring);
  } else {
    if (shown.size != form.Image4->size()) {
      shown.size = form.Image4->size();
      shown.ring = HeadingCardRing(state.DialCenterX, state.DialCenterY,
                                   NumeralHalfWidth(form, *form.Image4), canvas.TextHeight(),
                                   LayoutLineWidth(form.LayoutWidth(), canvas.Ratio()));
      shown.ring &= QRegion(form.Image4->rect());
    }
    form.Image4->Changed();
  }
  shown.valid = true;
  shown.drawings = form.Image4->Drawings();

  state.TurnDirection = TurnCommand(state.Tables, m);
}
