#include "sim/wind.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "toolkit/deviceimage.h"
#include "toolkit/fonts.h"
#include "toolkit/palette.h"

QPointF WindDrift(int32_t windFrom, int32_t windKt, int32_t throttle, int32_t running,
                  double factor) {
  if (running != 1 || throttle <= 0 || windKt <= 0) return {};
  const long double to = (windFrom + 180) * std::numbers::pi_v<long double> * (1.0L / 180);
  const long double step = windKt * (1.0L / 15) * 0.25L * factor;
  return {static_cast<double>(std::sin(to) * step), static_cast<double>(-std::cos(to) * step)};
}

int32_t StepWindDirection(int32_t from, int32_t step) {
  const int32_t turn = 360;
  return ((from + step) % turn + turn) % turn;
}

int32_t StepWindSpeed(int32_t kt, int32_t step) {
  return std::clamp(kt + step, 0, MaxWindSpeedKt);
}

QString WindCaption(int32_t from, int32_t kt) {
  if (kt <= 0) return QStringLiteral("Vent nul");
  return QStringLiteral("Vent du %1° / %2 kt").arg(from, 3, 10, QChar('0')).arg(kt);
}

QString WindMarkText(int32_t from, int32_t kt) {
  return QStringLiteral("%1°/%2 kt").arg(from, 3, 10, QChar('0')).arg(kt);
}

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
