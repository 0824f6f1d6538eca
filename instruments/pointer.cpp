/*
 * Places pointer parts on a dial: PointerFrameFor takes two unit directions from a table, and At
 * scales and adds them as doubles, rounding only the final sum to whole pixels.
 */
#include "instruments/pointer.h"

#include <array>
#include <cmath>
#include <numbers>

#include "sim/arith.h"

namespace {

struct Direction {
  double sin, cos;
};

const std::array<Direction, 360>& Directions() {
  static const std::array<Direction, 360> table = [] {
    std::array<Direction, 360> t{};
    for (int i = 0; i < 360; ++i) {
      const double a = i * std::numbers::pi / 180;
      t[i] = {std::sin(a), std::cos(a)};
    }
    return t;
  }();
  return table;
}

}  // namespace

QPoint PointerFrame::At(double along, double across) const {
  return {RoundHalfEven(cx + along * ux + across * rx), RoundHalfEven(cy + along * uy + across * ry)};
}

PointerFrame PointerFrameFor(int cx, int cy, int direction) {
  // Adding 360 after the remainder brings negative directions into the table: -90 gives 270.
  const Direction d = Directions()[((direction % 360) + 360) % 360];
  // Up the pointer is the direction convention's (sin, -cos); its right is a
  // quarter turn clockwise.
  return {double(cx), double(cy), d.sin, -d.cos, d.cos, d.sin};
}

QPolygon StrokeBand(QPoint from, QPoint to, int width) {
  const double dx = to.x() - from.x(), dy = to.y() - from.y();
  const double length = std::hypot(dx, dy);
  if (length == 0) return {};
  // Drawn with a one-pixel outline, the band comes out at its full width: 5 puts the edges 2
  // pixels either side of the centre line.
  const double half = (width - 1) / 2.0;
  const QPoint side(RoundHalfEven(-dy / length * half), RoundHalfEven(dx / length * half));
  return QPolygon({from + side, to + side, to - side, from - side});
}
