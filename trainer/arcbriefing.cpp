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
#include "trainer/exerciserun.h"

namespace {

// In the simulator's design pixels: the lines' height, the box's padding
// and its distance from the chart's edges.
constexpr int LineHeight = 12;
constexpr int Padding = 3;
constexpr int Margin = 6;

int Covered(const QRect& box, const QPolygonF& points) {
  return static_cast<int>(std::count_if(points.begin(), points.end(),
                                        [&](QPointF p) { return QRectF(box).contains(p); }));
}

}  // namespace

QRect ArcBriefingPlace(QSize box, QRect shown, const QPolygonF& avoid, int margin,
                       int topRightBelow) {
  const QRect inner = shown.adjusted(margin, margin, -margin, -margin);
  const QRect corners[] = {
      QRect(inner.topLeft(), box),
      QRect(QPoint(inner.left(), inner.bottom() + 1 - box.height()), box),
      QRect(QPoint(inner.right() + 1 - box.width(), std::max(inner.top(), topRightBelow)), box),
      QRect(QPoint(inner.right() + 1 - box.width(), inner.bottom() + 1 - box.height()), box),
  };
  QRect best = corners[0];
  for (const QRect& c : corners)
    if (Covered(c, avoid) < Covered(best, avoid)) best = c;
  return best;
}

QPolygonF ArcPointsInSight(const Exercise& e, QPointF station, int layoutWidth,
                           const std::function<QPointF(QPointF)>& toWindow) {
  const ArcTask& a = e.arc;
  const double side = a.direction == ArcDirection::Clockwise ? 1 : -1;
  const double sweep = ArcSweep(a.fromRadial, a.toRadial, a.direction);
  auto at = [&](QPointF nm) { return toWindow(MapPixelFromStation(station, nm, layoutWidth)); };
  QPolygonF points{toWindow(station)};
  for (double d = 0; d <= sweep; d += 1)
    points << at(OnRadial(a.fromRadial + side * d, a.radiusNm));
  const double from = std::hypot(e.start.x(), e.start.y());
  for (double t = 0; t <= 1; t += 0.05)
    points << at(OnRadial(a.fromRadial, from + t * (a.radiusNm - from)));
  return points;
}

ArcBriefing::ArcBriefing(TForm1& form) : form_(form) {}

void ArcBriefing::Show(const Exercise& e) {
  const ScaleRatio r = form_.Ratio();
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
  const QPointF image = form_.Image8->pos();
  const QPolygonF avoid = ArcPointsInSight(e, StationPixel(form_, e.station), form_.LayoutWidth(),
                                           [&](QPointF p) { return p + image; });
  const QRect abandon = form_.AbandonButton->geometry();
  box_->setGeometry(ArcBriefingPlace(size, shown, avoid, r(Margin), abandon.bottom() + r(Margin)));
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
