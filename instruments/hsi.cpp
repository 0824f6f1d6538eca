#include "instruments/hsi.h"

#include <QPainter>

#include <cmath>
#include <cstdlib>
#include <numbers>

#include "instruments/dialcards.h"
#include "instruments/dialpictures.h"
#include "instruments/dialtables.h"
#include "instruments/headingindicator.h"
#include "instruments/instrumentpanel.h"
#include "instruments/pointer.h"
#include "instruments/vorindicator.h"
#include "instruments/warningflag.h"
#include "resources/pictures.h"
#include "sim/arith.h"
#include "sim/motion.h"
#include "sim/simstate.h"
#include "toolkit/canvas.h"
#include "toolkit/controls.h"
#include "toolkit/deviceimage.h"
#include "toolkit/fonts.h"
#include "toolkit/layout.h"
#include "toolkit/palette.h"

namespace {

const char* const NumeralFont = SerifFace;

// Lengths along and across the course pointer, in fortieths of the dial's
// half-width, as the other dials measure their radii.
constexpr int HeadTip = 25, HeadBase = 19, HeadHalfWidth = 3;
constexpr int ShaftEnd = 14, TailEnd = 25;
constexpr int BarHalfLength = 9;
constexpr int TriangleBase = 10, TriangleApex = 13, TriangleHalfWidth = 3;

// A stroke several pixels wide as one filled band.
void DrawStroke(Canvas& canvas, const HsiStroke& s) {
  const QPolygon band = StrokeBand(s.from, s.to, s.width);
  if (!band.isEmpty()) canvas.Polygon(band);
}

}  // namespace

int HsiCourseDirection(int obs, int heading) {
  return ((obs - heading) % 360 + 360) % 360;
}

HsiReading ReadHsi(int obs, int bearing) {
  const VorReading r = ReadVor(obs, bearing);
  return {ClampDeviation(r.deviation), r.sense};
}

int HsiBarPixels(int cx, int deviation) {
  return (ClampDeviation(deviation) * cx * 26) / 480;
}

HsiGeometry HsiGeometryFor(int cx, int cy, int course, HsiReading reading, int lineWidth) {
  const PointerFrame f = PointerFrameFor(cx, cy, course);
  auto len = [cx](int fortieths) { return cx * fortieths / 40.0; };
  const int wide = 2 * lineWidth;
  const QPoint tip = f.At(len(HeadTip), 0);
  const QPoint left = f.At(len(HeadBase), -len(HeadHalfWidth));
  const QPoint right = f.At(len(HeadBase), len(HeadHalfWidth));
  const double bar = HsiBarPixels(cx, reading.deviation);

  HsiGeometry g{};
  g.head = {tip, left, right};
  g.shaft = {f.At(len(HeadBase), 0), f.At(len(ShaftEnd), 0), wide};
  g.tail = {f.At(-len(ShaftEnd), 0), f.At(-len(TailEnd), 0), wide};
  g.bar = {f.At(len(BarHalfLength), bar), f.At(-len(BarHalfLength), bar), wide};
  const double side = reading.sense == VorSense::To ? 1 : -1;
  g.triangle = {f.At(side * len(TriangleBase), -len(TriangleHalfWidth)),
                f.At(side * len(TriangleBase), len(TriangleHalfWidth)),
                f.At(side * len(TriangleApex), 0)};
  g.dots = {f.At(0, -HsiBarPixels(cx, 10)), f.At(0, -HsiBarPixels(cx, 5)),
            f.At(0, HsiBarPixels(cx, 5)), f.At(0, HsiBarPixels(cx, 10))};
  return g;
}

void DrawHsi(Canvas& canvas, const HsiPieces& pieces, const DialTables& tables, QPoint centre,
             const HsiInputs& in, std::optional<int> bar) {
  const int cx = centre.x(), cy = centre.y();
  // The heading card exactly as the heading indicator draws it.
  pieces.faces.CopyTo(canvas.Pixels(), FaceIndex(in.heading));
  canvas.SetFontName(NumeralFont);
  canvas.SetFontSize(pieces.numeralPoints);
  canvas.SetFontColor(palette::White);
  canvas.SetBrushStyle(Canvas::BrushStyle::Clear);
  for (int i = 0; i < 12; ++i) {
    const QPoint corner = NumeralCorner(
        Radius29(tables), cx, cy, CardNumeralDirection(i, in.heading), pieces.numeralHalfWidth);
    canvas.TextOut(corner.x(), corner.y(), NumeralText(3 * i));
  }

  DrawHeadingMarker(canvas, HeadingMarkerOutline(tables, cx, cy, MarkerDirection(in.markerOffset)),
                    pieces.layoutWidth);
  // The pointer's strokes are filled bands of their own width: sharp edges.
  canvas.SetPenWidth(1);
  canvas.SetAntialias(false);

  HsiReading reading = in.noStation ? HsiReading{0, VorSense::From} : ReadHsi(in.obs, in.bearing);
  if (bar) reading.deviation = ClampDeviation(*bar);
  const HsiGeometry g =
      HsiGeometryFor(cx, cy, HsiCourseDirection(in.obs, in.heading), reading, pieces.lineWidth);
  const int half = static_cast<int>(pieces.dot.deviceIndependentSize().width()) / 2;
  for (const QPoint& dot : g.dots) canvas.Draw(dot.x() - half, dot.y() - half, pieces.dot);
  canvas.SetBrushColor(palette::Yellow);
  canvas.Polygon(QPolygon({g.head[0], g.head[1], g.head[2]}));
  for (const HsiStroke* s : {&g.shaft, &g.tail, &g.bar}) DrawStroke(canvas, *s);
  if (!in.noStation) {
    canvas.SetPenColor(palette::Black);
    canvas.SetBrushColor(palette::White);
    canvas.Polygon(QPolygon({g.triangle[0], g.triangle[1], g.triangle[2]}));
  }

  canvas.Draw(pieces.aircraftLeft, pieces.aircraftTop, pieces.aircraft);
}

void BuildHsiPieces(SimState&, InstrumentPanel& form) {
  HsiPieces& p = form.Dials->Hsi;
  const QSize size = form.Image4->size();
  const int cx = size.width() / 2, cy = size.height() / 2;
  const QImage face = pictures::RenderOpaque("hsi", size, palette::Gray);
  const TickRadii r = GyroTickRadii(cx);
  p.faces.SetPicture(face);
  p.layoutWidth = form.LayoutWidth();
  const double lineWidth = LayoutLineWidth(p.layoutWidth, face.devicePixelRatio());
  for (int k = 0; k < 10; ++k) {
    DrawTickRing(p.faces.Edit(k), cx, cy, r, k, lineWidth);
    p.faces.Seal(k);
  }

  // Only the aircraft's own rectangle is kept, so that laying it over the
  // pointers costs little.
  const QImage aircraft = pictures::Render("hsi_avion", size);
  // Found in the picture's own pixels, kept from a whole layout pixel on.
  const qreal ratio = aircraft.devicePixelRatio();
  const QRect painted = PaintedRect(aircraft);
  const QRect layout = QRectF(painted.x() / ratio, painted.y() / ratio, painted.width() / ratio,
                              painted.height() / ratio)
                           .toAlignedRect();
  p.aircraft =
      aircraft.copy(DeviceRect(layout, ratio).toAlignedRect().intersected(aircraft.rect()));
  p.aircraftLeft = layout.left();
  p.aircraftTop = layout.top();

  p.lineWidth = std::max(1, cx / 50);
  const int d = 2 * p.lineWidth + 3;
  p.dot = LayoutImage(QSize(d, d), QImage::Format_ARGB32_Premultiplied);
  p.dot.fill(Qt::transparent);
  {
    QPainter painter(&p.dot);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(palette::Black, 1));
    painter.setBrush(palette::White);
    painter.drawEllipse(QRectF(0.5, 0.5, d - 1, d - 1));
  }

  p.numeralPoints = form.NumeralPoints();
  p.numeralHalfWidth = NumeralHalfWidth(form, *form.Image4);
}

int HsiCardHeading(SimState& state, int heading) {
  if (state.HsiCardFailed != 1) return heading;
  if (state.HsiFrozenHeading < 0) state.HsiFrozenHeading = heading;
  return state.HsiFrozenHeading;
}

QRect CardFailureFlagRect(QSize dial) {
  return RightWarningFlagRect(dial);
}

void DrawHsiIndicator(SimState& state, InstrumentPanel& form, int heading, int markerOffset) {
  Canvas& canvas = form.Image4->canvas();
  // Its bar and triangle come from the NAV box's VOR, as the VOR indicator's.
  const bool realism = state.Realism == 1 && state.Shown.valid;
  const bool flag = VorFlagDue(state) || (realism && state.Shown.inCone);
  // The course pointer, the bar and the heading marker are mounted on the
  // card: a stopped card carries them at its own false heading, so the pointer
  // still reads the selected course on the card and the bar the receiver's
  // deviation and TO/FROM, but neither points true to the aircraft.
  const int card = HsiCardHeading(state, heading);
  const int marker =
      state.HsiCardFailed == 1 ? ComputeMarkerOffset(card, state.HeadingMarker) : markerOffset;
  DrawHsi(canvas, form.Dials->Hsi, state.Tables, QPoint(state.DialCenterX, state.DialCenterY),
          {card, marker, state.Obs, state.VorBearing, flag},
          realism ? std::optional<int>(RoundHalfEven(state.Shown.vorBar)) : std::nullopt);
  const double edge = LayoutLineWidth(form.LayoutWidth(), canvas.Ratio());
  if (flag) DrawWarningFlag(canvas, form.Image4->size(), "NAV", edge);
  if (state.HsiCardFailed == 1)
    DrawWarningFlagAt(canvas, CardFailureFlagRect(form.Image4->size()), "H/S", edge);
  state.HsiFlagShown = flag ? NavFlagShown : 0;
  form.Image4->Changed();
}
