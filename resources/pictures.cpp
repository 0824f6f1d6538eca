#include "resources/pictures.h"

#include <QFile>
#include <QPainter>
#include <QRegularExpression>
#include <QSvgRenderer>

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

// Draws the picture over `size` layout pixels of the target.
void Paint(const Source& source, QImage& target, QSize size) {
  QSvgRenderer renderer(source.path);
  QPainter p(&target);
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

}  // namespace pictures
