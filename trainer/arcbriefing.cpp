/*
 * Lays a two-line text box over the chart where it hides least of the arc. Show fills and measures
 * the labels, samples the arc and its entry as window points, then picks a corner from those. The
 * box is built on the first Show and reused after it; until then the queries answer false or
 * empty.
 */
#include "trainer/arcbriefing.h"

#include <QStringList>

#include <algorithm>
#include <cmath>

#include "exercises/arcexercise.h"
#include "exercises/chart.h"
#include "nav/beacons.h"
#include "sim/arith.h"
#include "simulator/form1.h"
#include "toolkit/controls.h"
#include "toolkit/fonts.h"
#include "toolkit/palette.h"
#include "trainer/stationpixels.h"

namespace {

// In the simulator's design pixels: the lines' height, the box's padding
// and its distance from the chart's edges.
constexpr int LineHeight = 12;
constexpr int Padding = 3;
constexpr int Margin = 6;

// QRectF counts points on its edges as inside, so a point just touching the box is covered.
int Covered(const QRect& box, const QPolygonF& points) {
  return static_cast<int>(std::count_if(points.begin(), points.end(),
                                        [&](QPointF p) { return QRectF(box).contains(p); }));
}

}  // namespace

QRect ArcBriefingPlace(QSize box, QRect shown, const QPolygonF& avoid, int margin,
                       const std::vector<QRect>& obstacles) {
  // QRect's right() and bottom() name the last pixel inside, hence the + 1 below. With 632 pixels
  // shown, a margin of 6 and a box 200 wide, inner.right() is 625 and left is 426, so the box
  // fills 426 to 625.
  const QRect inner = shown.adjusted(margin, margin, -margin, -margin);
  const int left = inner.left(), right = inner.right() + 1 - box.width();
  const int top = inner.top(), bottom = inner.bottom() + 1 - box.height();
  QRect best;
  int fewest = 0;
  for (const QPoint corner :
       {QPoint(left, top), QPoint(left, bottom), QPoint(right, top), QPoint(right, bottom)}) {
    QRect c(corner, box);
    const bool fromTop = corner.y() == top;
    // Obstacles are taken in list order, each tested against the box as already moved.
    for (const QRect& o : obstacles)
      if (c.intersects(o))
        c.moveTop(fromTop ? o.bottom() + 1 + margin : o.top() - margin - box.height());
    // A box pushed out of the inset area, or too large for it, drops out of the choice.
    if (!inner.contains(c)) continue;
    const int covered = Covered(c, avoid);
    // The strict comparison keeps the earlier corner on a tie.
    if (best.isNull() || covered < fewest) {
      best = c;
      fewest = covered;
    }
  }
  // With no corner left the box goes top-left, whatever it then covers.
  return best.isNull() ? QRect(inner.topLeft(), box) : best;
}

QPolygonF ArcPointsInSight(const Exercise& e, QPointF station, int layoutWidth,
                           const std::function<QPointF(QPointF)>& toWindow) {
  const ArcTask& a = e.arc;
  const double side = a.direction == ArcDirection::Clockwise ? 1 : -1;
  const double sweep = ArcSweep(a.fromRadial, a.toRadial, a.direction);
  auto at = [&](QPointF nm) { return toWindow(MapPixelFromStation(station, nm, layoutWidth)); };
  QPolygonF points{toWindow(station)};
  // Whole degrees only: a sweep of 40.5 gives 41 points, at 0 to 40.
  for (double d = 0; d <= sweep; d += 1)
    points << at(OnRadial(a.fromRadial + side * d, a.radiusNm));
  // Only the start's distance is used; the entry is taken to lie along the first radial.
  const double from = std::hypot(e.start.x(), e.start.y());
  for (double t = 0; t <= 1; t += 0.05)
    points << at(OnRadial(a.fromRadial, from + t * (a.radiusNm - from)));
  return points;
}

ArcBriefing::ArcBriefing(TForm1& form) : form_(form) {}

void ArcBriefing::Show(const Exercise& e, const MapView& view) {
  const ScaleRatio r = form_.Ratio();
  // The QPointer turns null if the window deletes the box, and its child labels are then made anew
  // with it.
  if (!box_) {
    box_ = new Panel(form_.Client(), palette::White, false);
    for (Label*& line : lines_) {
      line = new Label(box_, QString());
      line->SetDesignFont(SerifFace, PixelsToPoints(r(LineHeight)));
      line->SetFontColor(palette::Black);
    }
  }
  const QStringList text = ArcHelpText(e).split(QLatin1Char('\n'));
  int width = 0;
  // A missing line of text blanks its label, so nothing stays from the arc before.
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    lines_[i]->SetCaption(static_cast<qsizetype>(i) < text.size() ? text[static_cast<qsizetype>(i)]
                                                                  : QString());
    lines_[i]->move(r(Padding), r(Padding) + static_cast<int>(i) * lines_[i]->height());
    width = std::max(width, lines_[i]->width());
  }
  const QSize size(width + 2 * r(Padding),
                   2 * r(Padding) + static_cast<int>(lines_.size()) * lines_[0]->height());
  // The shown chart: from the window's top to the instrument panel.
  const QRect shown(0, 0, form_.LayoutWidth(), r(InstrumentPanelDesignTop));
  // ToView answers in the chart image's coordinates; the image's position turns that into the
  // window's.
  const QPointF image = form_.Image8->pos();
  const QPolygonF avoid = ArcPointsInSight(e, StationPixel(form_, e.station), form_.LayoutWidth(),
                                           [&](QPointF p) { return view.ToView(p) + image; });
  // The zoom buttons count as one rectangle, gaps included.
  const std::vector<QRect> obstacles{
      form_.AbandonButton->geometry(),
      form_.ZoomButtons[0]->geometry().united(form_.ZoomButtons[2]->geometry())};
  box_->setGeometry(ArcBriefingPlace(size, shown, avoid, r(Margin), obstacles));
  box_->raise();
  box_->show();
}

void ArcBriefing::Hide() {
  if (box_) box_->hide();
}

bool ArcBriefing::Shown() const {
  return box_ && box_->isVisible();
}

QRect ArcBriefing::Geometry() const {
  return box_ ? box_->geometry() : QRect();
}

QString ArcBriefing::Text() const {
  if (!box_) return {};
  return lines_[0]->Caption() + QLatin1Char('\n') + lines_[1]->Caption();
}
