#include "instruments/adfindicator.h"

#include "instruments/dialfaces.h"
#include "instruments/dialtables.h"
#include "instruments/vorindicator.h"
#include "instruments/warningflag.h"
#include "nav/beacons.h"
#include "sim/arith.h"
#include "simulator/form1.h"
#include "toolkit/palette.h"

int AdfNeedleDirection(int bearing, int heading) {
  // One correction either way for bearings and headings of 0..360; reduced
  // fully so that the needle's table indices stay in range for any input.
  return ReduceAngle(bearing + 180 - heading);
}

bool AdfFlagDue(const QString& adfActive) {
  return !StationReceived(BeaconKind::Ndb, adfActive);
}

int RmiCardReading(int card, int d) {
  // The card turns anticlockwise as its value grows: the value under a
  // direction n is the card value plus n.
  const int v = (card + d) % 360;
  return v <= 0 ? v + 360 : v;
}

AdfNeedle AdfNeedleAt(const DialTables& tables, int cx, int cy, int direction) {
  // 0..360, so that d + 6 stays within the tables' 380 entries.
  const int d = ReduceAngle(direction);
  const int tail = d + 180 > 360 ? d + 180 - 360 : d + 180;
  const int barbB = d - 6 < 0 ? d - 6 + 360 : d - 6;
  const DialRadius r29 = Radius29(tables), r22 = Radius22(tables);
  return {DirectionPoint(r29, cx, cy, d), DirectionPoint(r29, cx, cy, tail),
          DirectionPoint(r22, cx, cy, d + 6), DirectionPoint(r22, cx, cy, barbB)};
}

void DrawAdfIndicator(SimState& state, TForm1& form, int card, int bearing) {
  DrawNavCard(state, form, state.AdfFaces, card);

  Canvas& canvas = form.Image5->canvas();
  UseLayoutPen(canvas, form.LayoutWidth());
  canvas.SetPenColor(state.NavMode == 4 ? palette::Lime : palette::Yellow);
  const int d = AdfNeedleDirection(bearing, state.Heading);
  const AdfNeedle n = AdfNeedleAt(state.Tables, state.DialCenterX, state.DialCenterY, d);
  canvas.MoveTo(n.barbA.x(), n.barbA.y());
  canvas.LineTo(n.head.x(), n.head.y());
  canvas.LineTo(n.tail.x(), n.tail.y());
  canvas.MoveTo(n.head.x(), n.head.y());
  canvas.LineTo(n.barbB.x(), n.barbB.y());

  const bool vor = state.NavMode == 4;
  const bool flag = vor ? VorFlagDue(state.Radios.NavActive) : AdfFlagDue(state.Radios.AdfActive);
  if (flag)
    DrawWarningFlag(canvas, form.Image5->size(), vor ? "NAV" : "ADF",
                    LayoutLineWidth(form.LayoutWidth(), canvas.Ratio()));
  state.DialFlagShown = flag ? 1 : 0;
  form.Image5->Changed();
}
