#include "map/windmark.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>

#include "sim/wind.h"
#include "toolkit/deviceimage.h"
#include "toolkit/fonts.h"
#include "toolkit/palette.h"

void DrawWindMark(QImage& mapBackground, QImage& chartCorner, const QRect& corner, int32_t from,
                  int32_t kt, int fontPixels) {
  // r in layout pixels; the chart's own pixels may be finer.
  const qreal ratio = mapBackground.devicePixelRatio();
  const QRect r =
      corner.intersected(QRect(QPoint(0, 0), mapBackground.deviceIndependentSize().toSize()));
  if (r.isEmpty()) return;
  const QRect device = DeviceRect(r, ratio).toAlignedRect().intersected(mapBackground.rect());
  if (chartCorner.isNull() || chartCorner.size() != device.size())
    chartCorner = mapBackground.copy(device);
  QPainter p(&mapBackground);
  p.drawImage(QRectF(DeviceRect(device, 1 / ratio)), chartCorner, QRectF(chartCorner.rect()));
  if (kt <= 0) return;

  // A white box with a dark edge, like the station labels but in black ink.
  p.setRenderHint(QPainter::Antialiasing);
  const qreal edge = std::max(1.0, r.height() / 26.0);
  p.setPen(QPen(palette::Black, edge));
  p.setBrush(palette::White);
  p.drawRect(QRectF(r).adjusted(edge / 2, edge / 2, -edge / 2, -edge / 2));

  // The arrow points where the wind blows to, as a wind sock does.
  const qreal side = r.height();
  const QPointF centre(r.left() + side / 2, r.center().y() + 0.5);
  const qreal half = side * 0.36;
  p.save();
  p.translate(centre);
  p.rotate(from + 180);
  p.setPen(QPen(palette::Black, edge * 1.5, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(0, half), QPointF(0, -half * 0.4));
  QPainterPath head;
  head.moveTo(0, -half);
  head.lineTo(half * 0.5, -half * 0.2);
  head.lineTo(-half * 0.5, -half * 0.2);
  head.closeSubpath();
  p.fillPath(head, palette::Black);
  p.restore();

  QFont font(SerifFace);
  font.setPixelSize(std::max(1, fontPixels));
  p.setFont(font);
  p.setPen(palette::Black);
  const QRectF text(r.left() + side, r.top(), r.width() - side - edge * 2, r.height());
  p.drawText(text, Qt::AlignCenter, WindMarkText(from, kt));
}
