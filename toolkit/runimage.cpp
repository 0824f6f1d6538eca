/*
 * Stores a sparse picture as runs of pixels and writes it back over a 32-bit image. Start, Add in
 * row order and then Finish build one shared pixel array and a row index into the runs. Copying
 * and composing go through the same clipping loop and differ only in what they do with each
 * clipped stretch.
 */
#include "toolkit/runimage.h"

#include <algorithm>
#include <cstring>

namespace {

// Each of the four bytes of x times a / 255, rounded as Qt rounds them.
inline QRgb ByteMul(QRgb x, uint a) {
  // Two channels are multiplied at once, each in its own 16 bits, which 255 * 255 = 65025 still
  // fits. For a channel of 255 and a = 128: 32640 + 127 + 128 = 32895, which shifted right by 8
  // gives 128.
  uint t = (x & 0xff00ff) * a;
  t = (t + ((t >> 8) & 0xff00ff) + 0x800080) >> 8;
  t &= 0xff00ff;
  x = ((x >> 8) & 0xff00ff) * a;
  x = x + ((x >> 8) & 0xff00ff) + 0x800080;
  x &= 0xff00ff00;
  return x | t;
}

// A premultiplied pixel over another.
inline QRgb SourceOver(QRgb source, QRgb destination) {
  const uint alpha = qAlpha(source);
  if (alpha == 255) return source;
  return source + ByteMul(destination, 255 - alpha);
}

}  // namespace

void RunImage::Start(int height) {
  Clear();
  rowRun_.assign(std::max(height, 0) + 1, 0);
}

void RunImage::Add(int y, int x, const QRgb* pixels, int length) {
  // Rows without runs between the last one and this one start here too.
  for (int row = lastRow_ + 1; row <= y; ++row) rowRun_[row] = runs_.size();
  if (runs_.empty())
    for (int row = 0; row <= y; ++row) rowRun_[row] = 0;
  lastRow_ = y;
  runs_.push_back({x, length, pixels_.size()});
  pixels_.insert(pixels_.end(), pixels, pixels + length);
}

void RunImage::Finish() {
  // The entry past the last row is set too, since a row ends where the next begins: with height 4
  // and two runs on row 1, rowRun_ becomes 0, 0, 2, 2, 2.
  for (std::size_t row = runs_.empty() ? 0 : lastRow_ + 1; row < rowRun_.size(); ++row)
    rowRun_[row] = runs_.size();
  runs_.shrink_to_fit();
  pixels_.shrink_to_fit();
}

void RunImage::Clear() {
  runs_.clear();
  rowRun_.clear();
  pixels_.clear();
  lastRow_ = 0;
}

template <class Write>
void RunImage::Each(QImage& target, const QRect& within, Write write) const {
  const QRect r = within & QRect(0, 0, target.width(), std::min(target.height(), Height()));
  if (r.isEmpty() || runs_.empty()) return;
  for (int y = r.top(); y <= r.bottom(); ++y) {
    const std::size_t first = rowRun_[y], last = rowRun_[y + 1];
    if (first == last) continue;
    auto* line = reinterpret_cast<QRgb*>(target.scanLine(y));
    for (std::size_t i = first; i < last; ++i) {
      const Run& run = runs_[i];
      const int left = std::max(run.x, r.left());
      const int right = std::min(run.x + run.length, r.right() + 1);
      // A run at x = 10 clipped to start at 12 skips its first two stored pixels.
      if (left < right) write(line + left, pixels_.data() + run.pixel + (left - run.x), right - left);
    }
  }
}

void RunImage::CopyTo(QImage& target, const QRect& within) const {
  Each(target, within, [](QRgb* to, const QRgb* from, int n) {
    std::memcpy(to, from, n * sizeof(QRgb));
  });
}

void RunImage::ComposeOver(QImage& target, const QRect& within) const {
  Each(target, within, [](QRgb* to, const QRgb* from, int n) {
    for (int i = 0; i < n; ++i) to[i] = SourceOver(from[i], to[i]);
  });
}

std::size_t RunImage::Bytes() const {
  return runs_.size() * sizeof(Run) + rowRun_.size() * sizeof(std::size_t) +
         pixels_.size() * sizeof(QRgb);
}
