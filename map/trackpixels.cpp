#include "map/trackpixels.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// The values of x for which k x + m lies in [low, high], narrowing [lo, hi].
void Within(double k, double m, double low, double high, double& lo, double& hi) {
  if (k == 0) {
    if (m < low || m > high) hi = -std::numeric_limits<double>::infinity();
    return;
  }
  double a = (low - m) / k, b = (high - m) / k;
  if (a > b) std::swap(a, b);
  lo = std::max(lo, a);
  hi = std::min(hi, b);
}

}  // namespace

void TrackPixels::Reset(QSize device) {
  size_ = device;
  rows_.assign(static_cast<std::size_t>(std::max(0, device.height())), {});
}

void TrackPixels::AddRun(int y, int x0, int x1) {
  std::vector<Run>& row = rows_[static_cast<std::size_t>(y)];
  // The first run that overlaps or touches the new one; those after it that
  // do too are merged with it.
  auto first =
      std::lower_bound(row.begin(), row.end(), x0, [](const Run& r, int x) { return r.x1 < x; });
  auto last = first;
  while (last != row.end() && last->x0 <= x1) {
    x0 = std::min(x0, last->x0);
    x1 = std::max(x1, last->x1);
    ++last;
  }
  if (first == last) {
    row.insert(first, {x0, x1});
  } else {
    *first = {x0, x1};
    row.erase(first + 1, last);
  }
}

QRect TrackPixels::AddSegment(QPointF a, QPointF b, double width) {
  const double r = width / 2;
  const double dx = b.x() - a.x(), dy = b.y() - a.y();
  const double length2 = dx * dx + dy * dy, length = std::sqrt(length2);
  const double inf = std::numeric_limits<double>::infinity();
  // Rows whose centres lie within r of the segment.
  const int top = std::max(0, static_cast<int>(std::ceil(std::min(a.y(), b.y()) - r - 0.5)));
  const int bottom =
      std::min(size_.height() - 1, static_cast<int>(std::floor(std::max(a.y(), b.y()) + r - 0.5)));
  QRect inked;
  for (int y = top; y <= bottom; ++y) {
    const double yc = y + 0.5;
    double lo = inf, hi = -inf;
    // The round ends, open discs.
    for (const QPointF& p : {a, b}) {
      const double h2 = r * r - (yc - p.y()) * (yc - p.y());
      if (h2 <= 0) continue;
      const double h = std::sqrt(h2);
      lo = std::min(lo, p.x() - h);
      hi = std::max(hi, p.x() + h);
    }
    if (length2 > 0) {
      // Along the segment (0 <= t <= 1), and within r of its line: -r up to,
      // but not including, r.
      double bandLo = -inf, bandHi = inf;
      Within(dx / length2, (dy * (yc - a.y()) - dx * a.x()) / length2, 0, 1, bandLo, bandHi);
      const double k = -dy / length, m = (dx * (yc - a.y()) + dy * a.x()) / length;
      Within(k, m, -r, r, bandLo, bandHi);
      // A pixel centre exactly r from the line, on the far side, stays out.
      if (bandLo <= bandHi) {
        const int first = static_cast<int>(std::ceil(bandLo - 0.5));
        const int last = static_cast<int>(std::floor(bandHi - 0.5));
        int from = first, to = last;
        if (k != 0) {
          if (k * (first + 0.5) + m >= r) ++from;
          if (k * (last + 0.5) + m >= r) --to;
        } else if (m >= r) {
          from = 1, to = 0;
        }
        if (from <= to) {
          lo = std::min(lo, from + 0.5);
          hi = std::max(hi, to + 0.5);
        }
      }
    }
    const int x0 = std::max(0, static_cast<int>(std::ceil(lo - 0.5)));
    const int x1 = std::min(size_.width() - 1, static_cast<int>(std::floor(hi - 0.5)));
    if (x0 > x1) continue;
    AddRun(y, x0, x1 + 1);
    inked |= QRect(x0, y, x1 - x0 + 1, 1);
  }
  return inked;
}

bool TrackPixels::Inked(QPoint at) const {
  if (at.y() < 0 || at.y() >= static_cast<int>(rows_.size())) return false;
  for (const Run& run : rows_[static_cast<std::size_t>(at.y())])
    if (at.x() >= run.x0 && at.x() < run.x1) return true;
  return false;
}

void TrackPixels::ComposeOver(QImage& target, const QRect& device, QRgb ink, QPoint offset) const {
  const QRect r = device.intersected(QRect(-offset, size_)).intersected(target.rect());
  for (int y = r.top(); y <= r.bottom(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(target.scanLine(y));
    for (const Run& run : rows_[static_cast<std::size_t>(y + offset.y())]) {
      const int x0 = std::max(run.x0 - offset.x(), r.left());
      const int x1 = std::min(run.x1 - offset.x(), r.right() + 1);
      if (x0 < x1) std::fill(line + x0, line + x1, ink);
    }
  }
}

std::size_t TrackPixels::Bytes() const {
  std::size_t n = rows_.capacity() * sizeof(std::vector<Run>);
  for (const auto& row : rows_) n += row.capacity() * sizeof(Run);
  return n;
}
