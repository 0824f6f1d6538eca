/*
 * Decides whether the program must start again at another QT_SCALE_FACTOR, and does so in place.
 * The screen's logical size times its ratio gives back device pixels, from which the fitted factor
 * follows; a difference above 1% from the factor in force triggers the new start.
 */
#include "shell/screenscale.h"

#include <QGuiApplication>
#include <QLocale>
#include <QScreen>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

double FactorInForce() {
  bool ok = false;
  const double factor = qEnvironmentVariable("QT_SCALE_FACTOR").toDouble(&ok);
  return ok && factor > 0 ? factor : 1.0;
}

QString Number(double value) {
  return QLocale(QLocale::French).toString(value, 'g', 3);
}

}  // namespace

// With factor 2, ratio 2 and a 640x360 logical screen, the device has 1280x720 pixels; the
// smallest of 2, 1280/640 and 720/480 is 1.5, so the result is 1.5. An empty screen or a ratio of
// zero or less leaves the factor alone.
double FittedScaleFactor(double factor, double ratio, QSize logicalScreen) {
  if (ratio <= 0 || logicalScreen.isEmpty()) return factor;
  const double deviceWidth = logicalScreen.width() * ratio;
  const double deviceHeight = logicalScreen.height() * ratio;
  double fitted = std::min({ratio, deviceWidth / DesignScreen.width(),
                            deviceHeight / DesignScreen.height()});
  fitted = std::max(fitted, 1.0);
  // The ratio may hold more than the factor, so the factor is scaled in proportion rather than
  // replaced by the fitted ratio.
  return std::max(factor * fitted / ratio, 1.0);
}

QString ScaleFactorLine(double asked, double fitted, QSize logicalScreen) {
  if (fitted > asked)
    return QString("Balise\u00a0: Qt dessine mal les fenêtres à une échelle inférieure à 1 "
                   "(%1)\u00a0; échelle portée à %2.")
        .arg(Number(asked), Number(fitted));
  return QString("Balise\u00a0: à l'échelle %1, l'écran ne compte que %2 x %3 pixels logiques, "
                 "moins que les %4 x %5 des fenêtres\u00a0; échelle ramenée à %6.")
      .arg(Number(asked))
      .arg(logicalScreen.width())
      .arg(logicalScreen.height())
      .arg(DesignScreen.width())
      .arg(DesignScreen.height())
      .arg(Number(fitted));
}

void RestartWithFittedScaleFactor(char** args, const std::function<void()>& end) {
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (!screen) return;
  const double asked = FactorInForce();
  const QSize logical = screen->geometry().size();
  const double fitted = FittedScaleFactor(asked, screen->devicePixelRatio(), logical);
  // The same factor within rounding: the fitted start itself, which must not
  // start again.
  if (std::abs(fitted - asked) <= 0.01 * asked) return;
  std::fprintf(stderr, "%s\n", qPrintable(ScaleFactorLine(asked, fitted, logical)));
  std::fflush(stderr);
  end();
  // Set before execv, which hands the current environment on; if execv fails, the caller's next
  // application object reads it too.
  qputenv("QT_SCALE_FACTOR", QByteArray::number(fitted, 'g', 8));
  ::execv("/proc/self/exe", args);
}
