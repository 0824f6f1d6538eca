#include "resources/pictures.h"

#include <QFile>
#include <QPainter>
#include <QRegularExpression>
#include <QSvgRenderer>
#include <QtConcurrent>

#include <algorithm>
#include <cstring>
#include <utility>

#include "toolkit/deviceimage.h"

namespace pictures {
namespace {

// The aircraft symbols "acft0" to "acft24" are one drawing, turned clockwise
// by 15 degrees per step about the centre of its frame.
struct Source {
  QString path;
  double turn = 0;
};

Source Find(const QString& name) {
  const QString key = name.toLower();
  static const QRegularExpression symbol("^acft(0|[1-9][0-9]?)$");
  if (auto m = symbol.match(key); m.hasMatch()) {
    const int n = m.captured(1).toInt();
    if (n <= 24) return {":/pictures/acft.svg", 15.0 * n};
  }
  return {":/pictures/" + key + ".svg", 0};
}

// Draws the picture over `size` layout pixels of the target, whose top-left
// corner lies at `at` in the picture's layout pixels.
void Paint(const Source& source, QImage& target, QSize size, QPointF at = {}) {
  QSvgRenderer renderer(source.path);
  QPainter p(&target);
  if (!at.isNull()) p.translate(-at);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  if (source.turn != 0) {
    const QPointF centre(size.width() / 2.0, size.height() / 2.0);
    p.translate(centre);
    p.rotate(source.turn);
    p.translate(-centre);
  }
  renderer.render(&p, QRectF(0, 0, size.width(), size.height()));
}

}  // namespace

bool Exists(const QString& name) {
  return QFile::exists(Find(name).path);
}

QImage Render(const QString& name, QSize size) {
  QImage image = LayoutImage(size, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  Paint(Find(name), image, size);
  return image;
}

QImage RenderOpaque(const QString& name, QSize size, QColor background) {
  QImage image = LayoutImage(size, QImage::Format_RGB32);
  image.fill(background);
  Paint(Find(name), image, size);
  return image;
}

void RenderPart(const QString& name, QImage& target, QSize size, QPointF at) {
  Paint(Find(name), target, size, at);
}

BandedRender::~BandedRender() {
  for (QFuture<void>& band : bands) band.waitForFinished();
}

QImage BandedRender::Result() {
  for (QFuture<void>& band : bands) band.waitForFinished();
  bands.clear();
  return std::exchange(image, QImage());
}

BandedRender StartRenderOpaque(const QString& name, QSize size, QColor background, int bands) {
  BandedRender render;
  render.image = LayoutImage(size, QImage::Format_RGB32);
  render.image.fill(background);
  if (render.image.isNull()) return render;
  uchar* const bits = render.image.bits();
  const qsizetype stride = render.image.bytesPerLine();
  const int width = render.image.width(), height = render.image.height();
  const qreal ratio = render.image.devicePixelRatio();
  const Source source = Find(name);
  bands = std::clamp(bands, 1, height);
  if (bands == 1) {
    // Straight into the image's buffer, which the returned copies share.
    render.bands.push_back(QtConcurrent::run([=] {
      QImage whole(bits, width, height, stride, QImage::Format_RGB32);
      whole.setDevicePixelRatio(ratio);
      Paint(source, whole, size);
    }));
    return render;
  }
  // Each band is drawn with a margin above and below, which it does not
  // keep: the painter cuts a dashed outline into dashes differently near the
  // edge of its image, and a margin wider than any dashed shape keeps every
  // kept row as a whole render draws it.
  const int margin = height / 16;
  for (int k = 0; k < bands; ++k) {
    const int top = height * k / bands, rows = height * (k + 1) / bands - top;
    render.bands.push_back(QtConcurrent::run([=] {
      const int from = std::max(0, top - margin);
      const int to = std::min(height, top + rows + margin);
      QImage band(width, to - from, QImage::Format_RGB32);
      band.setDevicePixelRatio(ratio);
      band.fill(background);
      Paint(source, band, size, QPointF(0, from / ratio));
      for (int y = top; y < top + rows; ++y)
        std::memcpy(bits + y * stride, band.constScanLine(y - from), width * 4);
    }));
  }
  return render;
}

std::function<QImage(QSize)> ButtonGlyph(QStyle::StandardPixmap glyph) {
  const char* name = glyph == QStyle::SP_DialogOkButton     ? "glyphe_ok"
                     : glyph == QStyle::SP_DialogHelpButton ? "glyphe_aide"
                                                            : "glyphe_abandon";
  return [name](QSize size) { return Render(name, size); };
}

}  // namespace pictures
