#include "instruments/standbycompass.h"

#include <QPainter>

#include <algorithm>
#include <cstdlib>

#include "toolkit/controls.h"
#include "toolkit/deviceimage.h"
#include "toolkit/fonts.h"
#include "toolkit/palette.h"

namespace {

// The window shows about seventy degrees of the rose, a caption either side
// of the heading whatever it is.
constexpr int ShownDegrees = 70;

int Reduced(int degrees) {
  return (degrees % 360 + 360) % 360;
}

}  // namespace

int StandbyCompassGeometry::WindowLeft(int heading) const {
  return StripX(Reduced(heading)) - LubberX();
}

int StandbyCompassGeometry::GraduationX(int degrees, int heading) const {
  // The graduation's offset from the heading, -180..179, so the nearest place.
  const int offset = Reduced(degrees - heading + 180) - 180;
  return LubberX() - offset * pixelsPerDegree;
}

StandbyCompassGeometry StandbyCompassGeometryFor(QSize window) {
  StandbyCompassGeometry g;
  g.width = window.width();
  g.height = window.height();
  g.pixelsPerDegree = std::max(2, (g.width + ShownDegrees / 2) / ShownDegrees);
  g.marginDegrees = g.width / (2 * g.pixelsPerDegree) + 2;
  return g;
}

const char* StandbyCompassCaption(int degrees) {
  static const char* const Captions[] = {"N", "3",  "6",  "E", "12", "15",
                                         "S", "21", "24", "W", "30", "33"};
  const int d = Reduced(degrees);
  return d % 30 == 0 ? Captions[d / 30] : "";
}

void StandbyCompass::Build(ImageControl* control) {
  control_ = control;
  geometry_ = StandbyCompassGeometryFor(control->size());
  const StandbyCompassGeometry& g = geometry_;
  shownHeading_ = -1;

  // Graduations every 5 degrees, longer every 10, captions every 30 above
  // them; the lower part of the window shows the marks' feet.
  strip_ = LayoutImage(QSize(g.StripWidth(), g.height), QImage::Format_RGB32);
  strip_.fill(palette::Black);
  {
    QPainter p(&strip_);
    const int line = std::max(1, g.pixelsPerDegree / 2);
    QFont font(SansFace);
    font.setPixelSize(std::max(7, g.height / 2));
    p.setFont(font);
    p.setPen(palette::White);
    const int captionBottom = g.height * 11 / 20;
    for (int d = -g.marginDegrees; d <= 360 + g.marginDegrees; ++d) {
      if (Reduced(d) % 5 != 0) continue;
      const int x = g.StripX(d);
      const int top = Reduced(d) % 10 == 0 ? captionBottom : g.height * 3 / 4;
      p.fillRect(QRect(x - line / 2, top, line, g.height - top), palette::White);
      const QString caption = StandbyCompassCaption(d);
      if (!caption.isEmpty())
        p.drawText(QRect(x - g.height, 0, 2 * g.height, captionBottom),
                   Qt::AlignHCenter | Qt::AlignBottom, caption);
    }
  }

  // The lubber line stands across the whole window, as wide as a graduation
  // and edged in black, so that it stays apart from the white marks.
  lubber_ = LayoutImage(QSize(g.width, g.height), QImage::Format_ARGB32_Premultiplied);
  lubber_.fill(Qt::transparent);
  {
    QPainter p(&lubber_);
    const int w = std::max(1, g.pixelsPerDegree / 2);
    p.fillRect(QRect(g.LubberX() - w / 2 - 1, 0, w + 2, g.height), palette::Black);
    p.fillRect(QRect(g.LubberX() - w / 2, 0, w, g.height), palette::Yellow);
    p.setPen(QPen(palette::Gray, 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRect(0, 0, g.width - 1, g.height - 1));
  }
  control->hide();
}

void StandbyCompass::Draw(int heading) {
  Canvas& canvas = control_->canvas();
  QPainter& p = canvas.RawPainter();
  const qreal ratio = strip_.devicePixelRatio();
  const int left = geometry_.WindowLeft(heading);
  p.setCompositionMode(QPainter::CompositionMode_Source);
  p.drawImage(QRectF(0, 0, geometry_.width, geometry_.height), strip_,
              QRectF(left * ratio, 0, geometry_.width * ratio, geometry_.height * ratio));
  p.setCompositionMode(QPainter::CompositionMode_SourceOver);
  p.drawImage(QPointF(0, 0), lubber_);
  shownHeading_ = Reduced(heading);
  control_->Changed();
}

void StandbyCompass::Show(bool due, int heading) {
  if (!control_) return;
  if (!due) {
    if (!control_->isHidden()) control_->hide();
    shownHeading_ = -1;
    return;
  }
  if (shownHeading_ != Reduced(heading)) Draw(heading);
  if (control_->isHidden()) control_->show();
}
