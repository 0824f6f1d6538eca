// Build tool: renders the program's icon drawing into the PNG sizes of the
// desktop's icon theme, so that every size comes from the one SVG.
//
//   balise_icontool <drawing.svg> <output folder> <icon name> <size>...
//
// writes <output folder>/<size>x<size>/<icon name>.png for each size.

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <cstdio>

int main(int argc, char* argv[]) {
  QCoreApplication app(argc, argv);
  const QStringList args = app.arguments();
  if (args.size() < 5) {
    std::fprintf(stderr, "usage: %s drawing.svg folder name size...\n", argv[0]);
    return 2;
  }
  QSvgRenderer drawing(args[1]);
  if (!drawing.isValid()) {
    std::fprintf(stderr, "cannot read the drawing %s\n", qPrintable(args[1]));
    return 1;
  }
  for (qsizetype i = 4; i < args.size(); ++i) {
    bool ok = false;
    const int side = args[i].toInt(&ok);
    if (!ok || side <= 0) {
      std::fprintf(stderr, "not a size: %s\n", qPrintable(args[i]));
      return 2;
    }
    QImage icon(side, side, QImage::Format_ARGB32_Premultiplied);
    icon.fill(Qt::transparent);
    {
      QPainter painter(&icon);
      painter.setRenderHint(QPainter::Antialiasing);
      drawing.render(&painter, QRectF(0, 0, side, side));
    }
    const QString folder = QStringLiteral("%1/%2x%2").arg(args[2]).arg(side);
    const QString file = folder + '/' + args[3] + ".png";
    if (!QDir().mkpath(folder) || !icon.convertToFormat(QImage::Format_ARGB32).save(file, "PNG")) {
      std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
      return 1;
    }
  }
  return 0;
}
