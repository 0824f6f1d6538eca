/*
 * Draws the heading card with the autopilot marker over it and turns the marker's place into a
 * turn command. One direction, worked out from the marker offset, feeds both the outline and the
 * command, so the command agrees with the marker as drawn. The outline and its drawing stand apart
 * from the rest because the HSI uses them too.
 */
#include "instruments/headingindicator.h"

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
  // Only this corner can fall below 0: m = 2 gives -2, wrapped to 358, while the clockwise corner
  // reads entry 7 directly.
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
    // Two pixels more leave one dark pixel on either side once the yellow pass has covered the
    // middle.
    canvas.SetPenWidth(width + 2);
    outline();
    canvas.SetPenWidth(width);
  }
  canvas.SetPenColor(palette::Yellow);
  outline();
}

void DrawHeadingIndicator(SimState& state, InstrumentPanel& form, int heading, int markerOffset) {
  DrawGyroCard(state, form, heading);

  const int m = MarkerDirection(markerOffset);
  const MarkerOutline marker =
      HeadingMarkerOutline(state.Tables, state.DialCenterX, state.DialCenterY, m);
  DrawHeadingMarker(form.Image4->canvas(), marker, form.LayoutWidth());
  form.Image4->Changed();

  state.TurnDirection = TurnCommand(state.Tables, m);
}
