#include "shell/manualfigures.h"

#include <QFontMetricsF>
#include <QPainterPath>
#include <QPolygonF>
#include <QStringList>

#include <cmath>
#include <initializer_list>

#include "toolkit/fonts.h"

namespace manual {

namespace {
// Liberation Mono, which stands in for "Courier New", has a cell (ascent +
// descent) of 1.1328 em.
constexpr double kMonoCellPerEm = 1.1328;
}  // namespace

QFont MonoFont(double cell, bool bold, bool underline) {
  QFont font(MonoFace);
  font.setPixelSize(qRound(cell / kMonoCellPerEm));
  font.setBold(bold);
  font.setUnderline(underline);
  // Unhinted outlines keep the advances linear, so the layout made at the
  // page's scale holds at whatever scale the painter draws.
  font.setHintingPreference(QFont::PreferNoHinting);
  return font;
}

namespace {

// The figures' cells (ascent + descent) in page units.
constexpr double kLabelCell = 140;
constexpr double kDigitCell = 260;
constexpr QRgb kKeyYellow = qRgb(255, 255, 204);

// A filled arrowhead whose tip touches `tip`, pointing away from `from`.
void DrawArrowHead(QPainter& p, QPointF tip, QPointF from, double length, double halfWidth) {
  QPointF d = tip - from;
  d /= std::hypot(d.x(), d.y());
  const QPointF side(-d.y(), d.x());
  const QPointF base = tip - d * length;
  p.drawPolygon(QPolygonF({tip, base + side * halfWidth, base - side * halfWidth}));
}

}  // namespace

void DrawKeypad(QPainter& p, double pageWidth, double top) {
  const double pitch = kKeySide + kKeyGap;
  const double gridSide = 3 * kKeySide + 2 * kKeyGap;
  const double left = (pageWidth - gridSide) / 2;
  const double right = left + gridSide;
  const double middle = pageWidth / 2;
  const double gridTop = top + kKeypadLead;
  const double gridBottom = gridTop + gridSide;
  auto keyRect = [&](int row, int col) {
    return QRectF(left + col * pitch, gridTop + row * pitch, kKeySide, kKeySide);
  };

  const QFont digitFont = MonoFont(kDigitCell, true);
  const QFontMetricsF digitMetrics(digitFont);
  p.setFont(digitFont);
  p.setPen(QPen(QColor(kInk), 14));
  p.setBrush(QColor(kKeyYellow));
  const char* const digits[3] = {"789", "456", "123"};
  for (int row = 0; row < 3; ++row) {
    for (int col = 0; col < 3; ++col) {
      const QRectF key = keyRect(row, col);
      p.drawRect(key);
      const QString digit(QChar::fromLatin1(digits[row][col]));
      p.drawText(QPointF(key.center().x() - digitMetrics.horizontalAdvance(digit) / 2,
                         key.center().y() + digitMetrics.capHeight() / 2),
                 digit);
    }
  }

  const QFont labelFont = MonoFont(kLabelCell, false);
  const QFontMetricsF label(labelFont);
  const double cell = label.height();
  const QPen shaftPen(QColor(kInk), 16, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
  constexpr double kHead = 80, kHalfHead = 42, kReach = 240, kClearance = 40;
  auto write = [&](const QString& text, double x, double cellTop) {
    p.setFont(labelFont);
    p.setPen(QColor(kInk));
    p.drawText(QPointF(x, cellTop + label.ascent()), text);
  };
  // Writes one or two lines centred on cy, ending at `x` or starting there.
  auto writeBlock = [&](const QStringList& lines, double x, double cy, bool alignRight) {
    const double pitchY = cell * 1.05;
    double cellTop = cy - (cell + pitchY * (lines.size() - 1)) / 2;
    for (const QString& l : lines) {
      write(l, alignRight ? x - label.horizontalAdvance(l) : x, cellTop);
      cellTop += pitchY;
    }
  };
  // The shaft stops inside the arrowhead, so that its square end stays hidden.
  auto arrow = [&](QPolygonF path) {
    const QPointF tip = path.back();
    const QPointF from = path[path.size() - 2];
    QPointF d = tip - from;
    d /= std::hypot(d.x(), d.y());
    path.back() = tip - d * (kHead - 4);
    p.setPen(shaftPen);
    p.setBrush(Qt::NoBrush);
    p.drawPolyline(path);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(kInk));
    DrawArrowHead(p, tip, from, kHead, kHalfHead);
  };

  // Throttle, above and below the middle column.
  const QString faster = QString::fromUtf8("accélération");
  const QString slower = QString::fromUtf8("décélération");
  write(faster, middle - label.horizontalAdvance(faster) / 2, top);
  arrow({QPointF(middle, top + cell + kClearance), QPointF(middle, gridTop)});
  const double slowerTop = gridBottom + kKeypadLead - cell;
  write(slower, middle - label.horizontalAdvance(slower) / 2, slowerTop);
  arrow({QPointF(middle, slowerTop - kClearance), QPointF(middle, gridBottom)});

  // Heading marker: fast steps on the top row, fine steps on the middle row.
  const char* const pace[2] = {"rapide", "fin"};
  for (int row = 0; row < 2; ++row) {
    const double cy = keyRect(row, 0).center().y();
    writeBlock({"gauche", pace[row]}, left - kReach - kClearance, cy, true);
    arrow({QPointF(left - kReach, cy), QPointF(left, cy)});
    writeBlock({"droite", pace[row]}, right + kReach + kClearance, cy, false);
    arrow({QPointF(right + kReach, cy), QPointF(right, cy)});
  }

  // Pause: the label stands beside the unlabelled 3; its leader climbs beside
  // the grid and runs along the gap under the middle row into the 5.
  const double bottomRow = keyRect(2, 2).center().y();
  const double underMiddle = gridTop + pitch + kKeySide + kKeyGap / 2;
  const double elbowX = right + kKeyGap * 0.75;
  writeBlock({"Pause"}, right + kReach + kClearance, bottomRow, false);
  arrow({QPointF(right + kReach, bottomRow), QPointF(elbowX, bottomRow),
         QPointF(elbowX, underMiddle), QPointF(middle, underMiddle),
         QPointF(middle, gridTop + pitch + kKeySide)});
}

void DrawAircraft(QPainter& p, QPointF corner) {
  auto polygon = [](std::initializer_list<QPointF> points) { return QPolygonF(points); };
  p.save();
  p.translate(corner);
  p.scale(kAircraftScale, kAircraftScale);
  p.translate(-kAircraftLeft, -kAircraftTop);
  p.rotate(-3);  // a gentle climb

  const QPen outline(QColor(kInk), 6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
  const QColor white(255, 255, 255), red(210, 30, 30), blue(30, 60, 160), glass(150, 205, 240);
  const QColor tyre(48, 48, 48), metal(150, 150, 150);

  // Landing gear first: the fuselage covers the top of the legs.
  p.setPen(QPen(tyre, 12, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(80, 50), QPointF(28, 178));
  p.drawLine(QPointF(395, 35), QPointF(400, 152));
  p.setPen(outline);
  p.setBrush(tyre);
  p.drawEllipse(QPointF(25, 192), 40, 40);
  p.drawEllipse(QPointF(400, 168), 34, 34);
  p.setBrush(metal);
  p.drawEllipse(QPointF(25, 192), 14, 14);
  p.drawEllipse(QPointF(400, 168), 12, 12);

  p.setBrush(white);
  p.drawPolygon(polygon({{-390, -80}, {-475, -270}, {-540, -270}, {-532, -50}}));
  QPainterPath body;
  body.moveTo(430, -55);
  body.lineTo(290, -75);
  body.lineTo(190, -185);
  body.lineTo(-90, -185);
  body.lineTo(-170, -125);
  body.lineTo(-470, -75);
  body.lineTo(-495, -45);
  body.lineTo(-495, -30);
  body.lineTo(-200, 20);
  body.cubicTo(-50, 55, 150, 72, 320, 62);
  body.lineTo(430, 45);
  body.closeSubpath();
  p.drawPath(body);
  p.drawPolygon(polygon({{-360, -55}, {-540, -60}, {-545, -45}, {-360, -40}}));

  p.setPen(Qt::NoPen);
  p.setBrush(red);
  p.drawPolygon(polygon({{-467, -252}, {-539, -252}, {-538, -232}, {-458, -232}}));
  p.drawPolygon(
      polygon({{428, -14}, {-150, -42}, {-450, -64}, {-450, -52}, {-150, -28}, {428, 2}}));
  p.setBrush(blue);
  p.drawPolygon(polygon({{428, 7}, {-150, -23}, {-450, -47}, {-450, -42}, {-150, -16}, {428, 14}}));

  p.setPen(QPen(QColor(kInk), 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.setBrush(glass);
  p.drawPolygon(polygon({{286, -78}, {192, -180}, {168, -180}, {168, -82}}));
  p.drawPolygon(polygon({{154, -180}, {34, -180}, {34, -92}, {154, -84}}));
  p.drawPolygon(polygon({{18, -180}, {-82, -180}, {-155, -128}, {18, -96}}));
  p.drawLine(QPointF(161, -78), QPointF(161, 58));
  p.drawLine(QPointF(26, -88), QPointF(26, 48));

  // The wing rests on the cabin roof; the strut braces it from the lower fuselage.
  p.setPen(outline);
  p.setBrush(white);
  QPainterPath wing;
  wing.moveTo(240, -200);
  wing.cubicTo(240, -216, 226, -224, 204, -224);
  wing.lineTo(-120, -212);
  wing.lineTo(-120, -185);
  wing.lineTo(216, -185);
  wing.cubicTo(230, -186, 240, -192, 240, -200);
  p.drawPath(wing);
  p.setPen(QPen(metal, 10, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(92, 42), QPointF(22, -183));

  p.setPen(outline);
  p.setBrush(red);
  p.drawEllipse(QPointF(455, -5), 32, 30);
  p.setBrush(QColor(64, 64, 64));
  p.drawRoundedRect(QRectF(480, -210, 14, 410), 7, 7);
  p.restore();
}

}  // namespace manual
