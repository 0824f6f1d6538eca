// The two pictures kept as the pixels they change: dial faces over their
// picture, and the overlay's layer over the map. Each, written whole or a
// rectangle at a time, must give the pixels of the whole image it stands for.

#include <gtest/gtest.h>

#include <QPainter>

#include <random>

#include "instruments/dialfaces.h"
#include "toolkit/runimage.h"
#include "toolkit/sparselayer.h"

namespace {

// Draws the same shapes twice, once into a sparse store and once into a full QImage, and compares
// the results pixel by pixel. Background supplies a backdrop whose colour changes with position,
// so a pixel written to the wrong place tends to show. DrawPicture feeds both sides of the layer
// test, and RandomRects supplies the partial areas. Inside a rectangle the store's output must
// equal the reference, and outside it the target must keep what it held. The RunImage test builds
// its runs by hand from a random picture.
QImage Background(QSize size) {
  QImage image(size, QImage::Format_RGB32);
  for (int y = 0; y < size.height(); ++y)
    for (int x = 0; x < size.width(); ++x) image.setPixel(x, y, qRgb(x * 7 % 256, y * 5 % 256, 90));
  return image;
}

// Smoothed shapes and text: pixels of every opacity, not only clear or solid.
void DrawPicture(Canvas& canvas) {
  QPainter& p = canvas.RawPainter();
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(QColor(200, 30, 30), 3));
  p.drawLine(QPointF(5, 7), QPointF(190, 140));
  p.setBrush(QColor(20, 160, 40, 140));
  p.drawEllipse(QRectF(60.3, 20.7, 70, 45));
  p.setPen(Qt::black);
  p.drawText(QPointF(20, 120), "Secteur FROM");
}

// Corners start as far out as -10 and go up to the width or height itself, so some rectangles
// overhang the image and some can miss it altogether. The fixed seed lets a failure be repeated.
std::vector<QRect> RandomRects(QSize size, uint32_t seed, int count) {
  std::mt19937 random(seed);
  auto uniform = [&random](int lo, int hi) {
    return std::uniform_int_distribution<int>(lo, hi)(random);
  };
  std::vector<QRect> rects;
  for (int i = 0; i < count; ++i)
    rects.emplace_back(uniform(-10, size.width()), uniform(-10, size.height()), uniform(1, 80),
                       uniform(1, 80));
  return rects;
}

TEST(SparseLayer, ComposesAsQPainterComposesTheWholePicture) {
  const QSize size(200, 150);
  SparseLayer layer;
  layer.Draw(size, 1, 0, DrawPicture);
  QImage picture(size, QImage::Format_ARGB32_Premultiplied);
  picture.fill(Qt::transparent);
  {
    // The inner block destroys the canvas, and with it the painting, before the picture is read.
    Canvas canvas(&picture);
    DrawPicture(canvas);
  }
  QImage expected = Background(size);
  // The painter is a temporary that ends with this statement, so nothing is still painting on the
  // image when it is compared.
  QPainter(&expected).drawImage(0, 0, picture);
  QImage composed = Background(size);
  layer.ComposeOver(composed);
  EXPECT_TRUE(composed == expected);
  // A few runs of pixels, not a picture's worth.
  EXPECT_LT(layer.Bytes(), picture.sizeInBytes() / 4);
}

TEST(SparseLayer, AnyRectangleComposedComesOutAsTheWhole) {
  const QSize size(200, 150);
  SparseLayer layer;
  layer.Draw(size, 1, 16, DrawPicture);  // in bands of 16 rows
  const QImage background = Background(size);
  QImage whole = background;
  layer.ComposeOver(whole);
  for (const QRect& r : RandomRects(size, 7, 40)) {
    QImage part = background;
    layer.ComposeOver(part, r);
    // A rectangle that misses the image becomes empty here and contains no pixel, so the whole
    // part must then still equal the background.
    const QRect inside = r & part.rect();
    for (int y = 0; y < size.height(); ++y)
      for (int x = 0; x < size.width(); ++x) {
        const QRgb want = inside.contains(x, y) ? whole.pixel(x, y) : background.pixel(x, y);
        ASSERT_EQ(part.pixel(x, y), want) << r.x() << "," << r.y() << " at " << x << "," << y;
      }
  }
}

TEST(DialFaces, AFaceWrittenWithinARectangleIsTheWholeFaceThere) {
  const QSize size(120, 120);
  DialFaces faces;
  faces.SetPicture(Background(size));
  for (int k = 0; k < DialFaces::Count; ++k) {
    {
      Canvas canvas(&faces.Edit(k));
      canvas.SetPenColor(Qt::white);
      canvas.SetPenWidth(2);
      canvas.SetAntialias(true);
      for (int j = 0; j < 36; ++j) {
        canvas.MoveTo(60, 60);
        // Adding k moves the line ends, so faces differ: for j = 8, face 0 ends at (66, 18) and
        // face 1 at (67, 18).
        canvas.LineTo(60 + (j * 7 + k) % 50, 10 + j);
      }
    }
    // Taken before Seal, so the comparison shows that sealing keeps every pixel.
    const QImage drawn = faces.Face(k);
    faces.Seal(k);
    ASSERT_TRUE(faces.Face(k) == drawn) << "face " << k;
  }
  // The picture once, and the rows of pixels the faces change.
  EXPECT_LT(faces.Bytes(), 4 * Background(size).sizeInBytes());
  QImage target = Background(size);
  // Background has blue 90 throughout, so black left in the target cannot pass for the face's
  // picture.
  target.fill(Qt::black);
  const QImage before = target;
  for (const QRect& r : RandomRects(size, 3, 30)) {
    // The mask keeps the index from going negative: x = -10 becomes 65526 before the remainder is
    // taken.
    const int k = (r.x() & 0xffff) % DialFaces::Count;
    QImage part = before;
    faces.CopyTo(part, k, r);
    const QImage face = faces.Face(k);
    const QRect inside = r & part.rect();
    for (int y = 0; y < size.height(); ++y)
      for (int x = 0; x < size.width(); ++x)
        ASSERT_EQ(part.pixel(x, y), inside.contains(x, y) ? face.pixel(x, y) : before.pixel(x, y))
            << "face " << k << " at " << x << "," << y;
  }
}

// The one run-length image both stores use: a picture with empty rows at
// its top, in its middle and at its bottom, and runs at both edges, written
// whole and within rectangles, copied and composed.
TEST(RunImage, WritesItsRunsAsTheWholePictureWouldBeWritten) {
  const int w = 41, h = 29;
  QImage picture(w, h, QImage::Format_ARGB32_Premultiplied);
  picture.fill(Qt::transparent);
  std::mt19937 random(7);
  for (int y = 2; y < h - 3; ++y) {
    if (y == 11 || y == 12) continue;  // empty rows within
    // Edge columns are always written, the others about one time in three. Even rows take a random
    // alpha, and alpha 0 premultiplies to a zero pixel, which counts as a gap.
    for (int x = 0; x < w; ++x)
      if (random() % 3 == 0 || x == 0 || x == w - 1)
        picture.setPixel(x, y, qPremultiply(qRgba(random() % 256, random() % 256, random() % 256,
                                                  y % 2 ? 255 : random() % 256)));
  }
  RunImage runs;
  runs.Start(h);
  for (int y = 0; y < h; ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
    // The body moves x itself, by one over a clear pixel or to the end of a run.
    for (int x = 0; x < w;) {
      if (line[x] == 0) {
        ++x;
        continue;
      }
      // The end is exclusive: pixels 4, 5 and 6 give x = 4, end = 7 and a length of 3.
      int end = x + 1;
      while (end < w && line[end] != 0) ++end;
      runs.Add(y, x, line + x, end - x);
      x = end;
    }
  }
  runs.Finish();
  QImage background(w, h, QImage::Format_RGB32);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) background.setPixel(x, y, qRgb(x * 6, y * 8, 90));

  // Two references: composed blends by opacity, while copied overwrites with the stored
  // premultiplied colour wherever the picture is not zero.
  QImage composed = background.copy(), copied = background.copy();
  QPainter(&composed).drawImage(0, 0, picture);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      if (picture.pixel(x, y) != 0) copied.setPixel(x, y, picture.pixel(x, y));

  struct Part {
    const char* name;
    QRect within;
  };
  // The last part overhangs: of its 40 x 40 pixels only columns 30 to 40 and rows 20 to 28 exist.
  for (Part part : {Part{"Whole", QRect(0, 0, w, h)}, {"TopEmptyRows", QRect(3, 0, 20, 2)},
                    {"AcrossTheEmptyMiddle", QRect(0, 10, w, 4)}, {"LeftEdge", QRect(0, 0, 1, h)},
                    {"RightEdge", QRect(w - 2, 5, 2, 9)}, {"Inside", QRect(7, 4, 13, 17)},
                    {"Beyond", QRect(30, 20, 40, 40)}}) {
    QImage over = background.copy(), copy = background.copy();
    runs.ComposeOver(over, part.within);
    runs.CopyTo(copy, part.within);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        const bool in = part.within.contains(x, y);
        ASSERT_EQ(over.pixel(x, y), (in ? composed : background).pixel(x, y))
            << part.name << " " << x << "," << y;
        ASSERT_EQ(copy.pixel(x, y), (in ? copied : background).pixel(x, y))
            << part.name << " " << x << "," << y;
      }
  }
}

}  // namespace
