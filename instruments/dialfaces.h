#pragma once
// Ten dial faces that differ from one picture only where their tick rings
// are. The picture is kept once; each face keeps only the rows of pixels in
// which it differs from it, so that the faces of a 4K dial take a few hundred
// kilobytes instead of ten pictures. Writing a face over a dial image gives
// exactly the pixels of the whole face: the picture, then its own pixels.

#include <QImage>
#include <QRect>
#include <QRgb>

#include <array>

#include "toolkit/runimage.h"

class DialFaces {
 public:
  static constexpr int Count = 10;

  // Starts the ten faces from the dial's picture, each the picture itself.
  void SetPicture(const QImage& picture);
  // Face k as a whole image to draw on, until Seal(k).
  QImage& Edit(int k);
  // Keeps of face k, as drawn since Edit(k), only what differs from the picture.
  void Seal(int k);
  // Forgets the picture and the faces.
  void Clear();

  bool IsNull() const { return picture_.isNull(); }
  // Face k, whole (a null image before the picture is set).
  QImage Face(int k) const;
  // Writes face k over `target`, an image of the picture's size and format:
  // whole, or within a rectangle of its device pixels.
  void CopyTo(QImage& target, int k) const;
  void CopyTo(QImage& target, int k, const QRect& within) const;
  // The memory the faces hold, in bytes.
  std::size_t Bytes() const;

 private:
  QImage picture_;
  // Each face's own pixels, where it differs from the picture.
  std::array<RunImage, Count> differences_;
  std::array<QImage, Count> editing_;
};
