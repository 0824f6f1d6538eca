#include "trainer/arcbriefing.h"

#include <QStringList>

#include <algorithm>

#include "exercises/arcexercise.h"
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

double Overlap(const QRect& a, const QRectF& b) {
  const QRectF i = QRectF(a).intersected(b);
  return i.isEmpty() ? 0 : i.width() * i.height();
}

}  // namespace

QRect ArcBriefingPlace(QSize box, QRect shown, QRectF avoid, int margin, int topRightBelow) {
  const QRect inner = shown.adjusted(margin, margin, -margin, -margin);
  const QRect corners[] = {
      QRect(inner.topLeft(), box),
      QRect(QPoint(inner.left(), inner.bottom() + 1 - box.height()), box),
      QRect(QPoint(inner.right() + 1 - box.width(), std::max(inner.top(), topRightBelow)), box),
      QRect(QPoint(inner.right() + 1 - box.width(), inner.bottom() + 1 - box.height()), box),
  };
  QRect best = corners[0];
  for (const QRect& c : corners)
    if (Overlap(c, avoid) < Overlap(best, avoid)) best = c;
  return best;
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
  const double nmPerPixel = static_cast<double>(NauticalMilesPerPixel(form_.LayoutWidth()));
  const double reach = (e.arc.radiusNm + ArcEntryMaxNm) / nmPerPixel;
  const QPointF station = StationPixel(form_, e.station) + form_.Image8->pos();
  const QRectF avoid(station - QPointF(reach, reach), QSizeF(2 * reach, 2 * reach));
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
