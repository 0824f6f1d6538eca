/*
 * Draws two instruments on the dial image Image5: a card with one needle and a card with two. Each
 * drawing routine settles its needles' directions in whole degrees, taken from the simulation's
 * shown positions under realism and otherwise parked or computed from the bearings, then lays down
 * the card, the needles over it and the flags last. The single-needle dial also records in
 * AdfContents what it drew, so that a later call can return at once or restore only the area
 * around the needle. That shortcut holds as long as the image's drawing count has not moved on.
 */
#include "instruments/adfindicator.h"

#include <cmath>

#include "instruments/dialcards.h"
#include "instruments/dialpictures.h"
#include "instruments/dialtables.h"
#include "instruments/instrumentpanel.h"
#include "instruments/pointer.h"
#include "instruments/vorindicator.h"
#include "instruments/warningflag.h"
#include "nav/beacons.h"
#include "sim/arith.h"
#include "sim/simstate.h"
#include "toolkit/controls.h"
#include "toolkit/layout.h"
#include "toolkit/palette.h"

// Bearing 350 with heading 20 gives 510, which reduces to 150: the station lies behind and to the
// right.
int AdfNeedleDirection(int bearing, int heading) {
  // One correction either way for bearings and headings of 0..360; reduced
  // fully so that the needle's table indices stay in range for any input.
  return ReduceAngle(bearing + 180 - heading);
}

bool AdfFlagDue(const QString& adfActive) {
  return !StationReceived(BeaconKind::Ndb, adfActive);
}

// A failed receiver raises the flag whatever is tuned; the station is looked up only when it has
// not failed.
bool AdfFlagDue(const SimState& state) {
  return state.AdfReceiverFailed == 1 || AdfFlagDue(state.Radios.AdfActive);
}

int RmiCardReading(int card, int d) {
  // The card turns anticlockwise as its value grows: the value under a
  // direction n is the card value plus n.
  const int v = (card + d) % 360;
  // The remainder keeps the sign of the sum and lies in -359..359, so one added turn is enough.
  // Zero becomes 360: card 350 reads 360 under d = 10, and 10 under d = 20.
  return v <= 0 ? v + 360 : v;
}

AdfNeedle AdfNeedleAt(const DialTables& tables, int cx, int cy, int direction) {
  // 0..360, so that d + 6 stays within the tables' 380 entries.
  const int d = ReduceAngle(direction);
  // A direction of 200 puts the tail at 20; 180 puts it at 360, which is still a valid index and
  // is left alone.
  const int tail = d + 180 > 360 ? d + 180 - 360 : d + 180;
  // Only this barb can fall below zero, 3 becoming 357. The other may run up to 366 without
  // wrapping.
  const int barbB = d - 6 < 0 ? d - 6 + 360 : d - 6;
  const DialRadius r29 = Radius29(tables), r22 = Radius22(tables);
  return {DirectionPoint(r29, cx, cy, d), DirectionPoint(r29, cx, cy, tail),
          DirectionPoint(r22, cx, cy, d + 6), DirectionPoint(r22, cx, cy, barbB)};
}

QRect AdfNeedleRect(const DialTables& tables, int cx, int cy, int d, int lineWidth) {
  const AdfNeedle n = AdfNeedleAt(tables, cx, cy, d);
  QRect covered;
  // The needle's lines run between these four points, so the box around them holds the lines'
  // centres and the margin takes in their width. Starting from a null rectangle works because Qt's
  // union with one returns the other operand.
  for (const QPoint& p : {n.head, n.tail, n.barbA, n.barbB}) covered |= QRect(p, QSize(1, 1));
  const int margin = lineWidth + 2;
  return covered.adjusted(-margin, -margin, margin, margin);
}

namespace {

// The RMI needles' lengths along the needle and across it, in fortieths.
constexpr double Tip = 29, HeadBase = 21, HeadHalfWidth = 3.5;
// The notch lies ahead of the head's base, 25 against 21, which makes the arrowhead's back edge
// concave. VorBarsApart is each bar's distance from the centre line, so the two bars stand 4
// fortieths apart.
constexpr double VorNotch = 25, VorHeadHalfWidth = 4.5, VorBarsApart = 2;
constexpr double AdfTail = 26, AdfTailHalfWidth = 3;
constexpr double VorTailStart = 21, VorTail = 28, VorTailHalfWidth = 4;

}  // namespace

// Shapes are laid out along and across the needle's own axis, negative lengths toward the tail,
// and the frame turns them to d. Parts are listed in drawing order, the arrowhead last. With cx =
// 200 a fortieth is 5 pixels, so the tip stands 145 from the centre and band is 8.
RmiNeedle RmiNeedleAt(RmiNeedleKind kind, int cx, int cy, int d) {
  const PointerFrame f = PointerFrameFor(cx, cy, d);
  auto len = [cx](double fortieths) { return cx * fortieths / 40.0; };
  // The bars' width grows with the dial, as the HSI's pointer's does.
  const int band = 2 * std::max(1, cx / 50);
  RmiNeedle n;
  n.head = f.At(len(Tip), 0);
  if (kind == RmiNeedleKind::Adf) {
    n.parts.push_back(StrokeBand(f.At(-len(AdfTail), 0), f.At(len(HeadBase), 0), band));
    n.parts.push_back(StrokeBand(f.At(-len(AdfTail), -len(AdfTailHalfWidth)),
                                 f.At(-len(AdfTail), len(AdfTailHalfWidth)), band));
    n.parts.push_back(QPolygon({n.head, f.At(len(HeadBase), len(HeadHalfWidth)),
                                f.At(len(HeadBase), -len(HeadHalfWidth))}));
  } else {
    for (double side : {-1.0, 1.0}) {
      const double across = side * len(VorBarsApart);
      n.parts.push_back(
          StrokeBand(f.At(-len(VorTailStart), across), f.At(len(HeadBase), across), band));
      n.parts.push_back(StrokeBand(f.At(-len(VorTailStart), across),
                                   f.At(-len(VorTail), side * len(VorTailHalfWidth)), band));
    }
    n.parts.push_back(
        QPolygon({n.head, f.At(len(HeadBase), len(VorHeadHalfWidth)), f.At(len(VorNotch), 0),
                  f.At(len(HeadBase), -len(VorHeadHalfWidth))}));
  }
  return n;
}

namespace {

void DrawRmiNeedle(Canvas& canvas, const RmiNeedle& n, QColor colour) {
  // A dark edge sets each needle apart from the card and from the other.
  canvas.SetPenColor(palette::Black);
  canvas.SetBrushColor(colour);
  for (const QPolygon& part : n.parts)
    if (!part.isEmpty()) canvas.Polygon(part);
}

}  // namespace

namespace {

// With realism the needles stand where they have settled (SimState::Shown).
bool ShownRealism(const SimState& state) {
  // Until Shown is valid, the directions come from the bearings even with realism on.
  return state.Realism == 1 && state.Shown.valid;
}
int ShownDirection(double degrees) {
  return ReduceAngle(RoundHalfEven(degrees));
}

void DrawAdfNeedle(SimState& state, InstrumentPanel& form, int d) {
  Canvas& canvas = form.Image5->canvas();
  UseLayoutPen(canvas, form.LayoutWidth());
  canvas.SetPenColor(palette::Yellow);
  const AdfNeedle n = AdfNeedleAt(state.Tables, state.DialCenterX, state.DialCenterY, d);
  canvas.MoveTo(n.barbA.x(), n.barbA.y());
  canvas.LineTo(n.head.x(), n.head.y());
  canvas.LineTo(n.tail.x(), n.tail.y());
  canvas.MoveTo(n.head.x(), n.head.y());
  canvas.LineTo(n.barbB.x(), n.barbB.y());
}

}  // namespace

void DrawAdfIndicator(SimState& state, InstrumentPanel& form, int card, int bearing) {
  const bool flag = AdfFlagDue(state);
  // The shown position goes before the flag: under realism the needle is drawn where the
  // simulation has it even with no station received, and the parked direction applies only
  // otherwise.
  const int d = ShownRealism(state) ? ShownDirection(state.Shown.adfNeedle)
                : flag              ? ParkedNeedleDirection
                                    : AdfNeedleDirection(bearing, state.Heading);
  AdfShown& shown = form.Dials->AdfContents;
  // At a ratio of 1.5 a layout pixel's edge can fall inside a device pixel, so a restored
  // rectangle could differ from the full drawing along its border.
  const qreal ratio = form.Image5->image().devicePixelRatio();
  // The same card, no flag before or now, nothing else drawn on the dial
  // since, and whole device pixels under the layout's: only the needle moves.
  const bool needleOnly = !shown.wholeOnly && shown.valid && !shown.flag && !flag &&
                          shown.card == card && shown.drawings == form.Image5->Drawings() &&
                          ratio == std::floor(ratio);
  // The dial would come out the same, so the record and DialFlagShown stay as they are.
  if (needleOnly && shown.needle == d) return;

  if (needleOnly) {
    const int width = static_cast<int>(std::ceil(LayoutLineWidth(form.LayoutWidth(), ratio)));
    const int cx = state.DialCenterX, cy = state.DialCenterY;
    const QRect changed = (AdfNeedleRect(state.Tables, cx, cy, shown.needle, width) |
                           AdfNeedleRect(state.Tables, cx, cy, d, width)) &
                          form.Image5->rect();
    // Restoring the card over both needle positions erases the old needle, so it must come before
    // the new one is drawn.
    DrawNavCardWithin(state, form, form.Dials->AdfFaces, card, changed);
    DrawAdfNeedle(state, form, d);
    form.Image5->Changed(changed);
    shown.repainted = changed;
  } else {
    DrawNavCard(state, form, form.Dials->AdfFaces, card);
    form.RadialLetter->setVisible(true);
    DrawAdfNeedle(state, form, d);
    if (flag) {
      Canvas& canvas = form.Image5->canvas();
      DrawWarningFlag(canvas, form.Image5->size(), "ADF",
                      LayoutLineWidth(form.LayoutWidth(), canvas.Ratio()));
    }
    form.Image5->Changed();
    shown.repainted = form.Image5->rect();
  }
  state.DialFlagShown = flag ? AdfFlagShown : 0;
  shown.valid = true;
  shown.card = card;
  shown.needle = d;
  shown.flag = flag;
  // Read after the drawing above; otherwise the next call would take this call's own strokes for
  // somebody else's and draw the whole dial again.
  shown.drawings = form.Image5->Drawings();
}

// AdfContents is not updated here: this drawing moves the dial's count on, so the next
// DrawAdfIndicator finds a mismatch and redraws everything.
void DrawRmiIndicator(SimState& state, InstrumentPanel& form, int heading) {
  const bool vorMode = state.NavMode == 4;
  DrawNavCard(state, form, vorMode ? form.Dials->RmiVorFaces : form.Dials->RmiAdfFaces, heading);
  // The radial knob's letter goes with the knob.
  form.RadialLetter->setVisible(vorMode);

  const bool adfFlag = AdfFlagDue(state);
  const bool navFlag = VorFlagDue(state);
  const int cx = state.DialCenterX, cy = state.DialCenterY;
  const bool realism = ShownRealism(state);
  // Both needles are set against the heading the card was drawn at, so card and needle agree. With
  // bearing 30 and heading 100 the needle stands at 110, and the card reads 210 under it, which is
  // 30 + 180 whatever the heading.
  const RmiNeedle adf = RmiNeedleAt(RmiNeedleKind::Adf, cx, cy,
                                    realism   ? ShownDirection(state.Shown.adfNeedle)
                                    : adfFlag ? ParkedNeedleDirection
                                              : AdfNeedleDirection(state.AdfBearing, heading));
  const RmiNeedle vor = RmiNeedleAt(RmiNeedleKind::Vor, cx, cy,
                                    realism   ? ShownDirection(state.Shown.vorNeedle)
                                    : navFlag ? ParkedNeedleDirection
                                              : AdfNeedleDirection(state.VorBearing, heading));
  Canvas& canvas = form.Image5->canvas();
  if (vorMode) {
    DrawRmiNeedle(canvas, adf, palette::Yellow);
    DrawRmiNeedle(canvas, vor, palette::Lime);
  } else {
    DrawRmiNeedle(canvas, vor, palette::Lime);
    DrawRmiNeedle(canvas, adf, palette::Yellow);
  }

  const double lineWidth = LayoutLineWidth(form.LayoutWidth(), canvas.Ratio());
  if (adfFlag) DrawWarningFlag(canvas, form.Image5->size(), "ADF", lineWidth);
  if (navFlag)
    DrawWarningFlagAt(canvas, RightWarningFlagRect(form.Image5->size()), "NAV", lineWidth);
  // The two flags are combined because both can be due at once.
  state.DialFlagShown = (adfFlag ? AdfFlagShown : 0) | (navFlag ? NavFlagShown : 0);
  form.Image5->Changed();
}
