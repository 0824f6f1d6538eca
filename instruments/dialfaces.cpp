/*
 * Stores ten variants of one picture as the picture itself plus, for each variant, the runs of
 * pixels that differ. Edit builds a whole image for the caller to draw on and Seal reduces it to
 * runs again; CopyTo and Face rebuild a face by laying the runs over the picture. SetPicture comes
 * first and drops earlier faces.
 */
#include "instruments/dialfaces.h"

#include <algorithm>
#include <cstring>

namespace {

// Pixels equal to the picture's between two runs of a face are taken into
// one run when the gap is this short: fewer runs cost less to copy.
constexpr int JoinedGap = 4;

}  // namespace

void DialFaces::SetPicture(const QImage& picture) {
  Clear();
  // Rows are read as QRgb below, so the format must hold four bytes a pixel.
  picture_ = picture.convertToFormat(QImage::Format_RGB32);
}

QImage& DialFaces::Edit(int k) {
  // A second Edit before Seal returns the drawing so far; after Seal it starts from the stored
  // runs, so earlier marks are kept.
  if (editing_[k].isNull()) editing_[k] = Face(k);
  return editing_[k];
}

// Needs a face opened by Edit(k), whose pixels it compares with the picture.
void DialFaces::Seal(int k) {
  QImage face = std::move(editing_[k]);
  editing_[k] = QImage();
  RunImage d;
  d.Start(picture_.height());
  const int width = picture_.width();
  for (int y = 0; y < picture_.height(); ++y) {
    const auto* row = reinterpret_cast<const QRgb*>(face.constScanLine(y));
    const auto* base = reinterpret_cast<const QRgb*>(picture_.constScanLine(y));
    if (std::memcmp(row, base, width * sizeof(QRgb)) == 0) continue;
    int x = 0;
    while (x < width) {
      if (row[x] == base[x]) {
        ++x;
        continue;
      }
      // A run ends after JoinedGap equal pixels in a row, or at the edge.
      int end = x + 1, equal = 0;
      // If pixels 5 and 8 differ and 6, 7 and 9 to 12 are equal, one run of 4 pixels from 5 is
      // stored and the scan resumes at 9.
      for (int i = end; i < width && equal < JoinedGap; ++i) {
        if (row[i] == base[i]) {
          ++equal;
        } else {
          equal = 0;
          end = i + 1;
        }
      }
      d.Add(y, x, row + x, end - x);
      x = end;
    }
  }
  d.Finish();
  differences_[k] = std::move(d);
}

void DialFaces::Clear() {
  picture_ = QImage();
  for (RunImage& d : differences_) d.Clear();
  for (QImage& face : editing_) face = QImage();
}

QImage DialFaces::Face(int k) const {
  if (!editing_[k].isNull()) return editing_[k];
  if (picture_.isNull()) return QImage();
  QImage face = picture_.copy();
  differences_[k].CopyTo(face, face.rect());
  return face;
}

void DialFaces::CopyTo(QImage& target, int k) const {
  Q_ASSERT(target.size() == picture_.size() && target.format() == picture_.format());
  // With equal strides one copy takes all rows, padding included.
  if (target.bytesPerLine() == picture_.bytesPerLine()) {
    std::memcpy(target.bits(), picture_.constBits(), picture_.sizeInBytes());
  } else {
    const std::size_t row = picture_.width() * sizeof(QRgb);
    for (int y = 0; y < picture_.height(); ++y)
      std::memcpy(target.scanLine(y), picture_.constScanLine(y), row);
  }
  differences_[k].CopyTo(target, target.rect());
}

void DialFaces::CopyTo(QImage& target, int k, const QRect& within) const {
  Q_ASSERT(target.size() == picture_.size() && target.format() == picture_.format());
  // Clipping keeps the row copies inside both images.
  const QRect r = within & picture_.rect();
  if (r.isEmpty()) return;
  const std::size_t row = r.width() * sizeof(QRgb);
  for (int y = r.top(); y <= r.bottom(); ++y)
    std::memcpy(reinterpret_cast<QRgb*>(target.scanLine(y)) + r.left(),
                reinterpret_cast<const QRgb*>(picture_.constScanLine(y)) + r.left(), row);
  differences_[k].CopyTo(target, r);
}

std::size_t DialFaces::Bytes() const {
  std::size_t bytes = picture_.sizeInBytes();
  for (const RunImage& d : differences_) bytes += d.Bytes();
  for (const QImage& face : editing_) bytes += face.sizeInBytes();
  return bytes;
}
