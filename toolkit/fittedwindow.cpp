/*
 * Sizes a frameless window and its client area to one screen size, settled in the constructor.
 * FitToScreen() then places the client area, scales layout_ by the same ratio and covers the
 * screen.
 */
#include "toolkit/fittedwindow.h"

#include <QGuiApplication>
#include <QScreen>

#include "toolkit/palette.h"

namespace {

QSize ScreenOf(const QWidget* w) {
  const QScreen* screen = w->screen() ? w->screen() : QGuiApplication::primaryScreen();
  return screen->geometry().size();
}

void Fill(QWidget* w, QColor color) {
  w->setAutoFillBackground(true);
  QPalette pal = w->palette();
  pal.setColor(QPalette::Window, color);
  w->setPalette(pal);
}

}  // namespace

FittedWindow::FittedWindow(QSize screenSize, QColor clientColor) : screen_(screenSize) {
  setWindowFlag(Qt::FramelessWindowHint);
  Fill(this, palette::Backdrop);
  if (!screen_.isValid()) screen_ = ScreenOf(this);
  client_ = new QWidget(this);
  Fill(client_, clientColor);
}

void FittedWindow::FitToScreen(int designWidth, int visibleRows) {
  FitToScreen(FitRatio(screen_, designWidth, visibleRows), designWidth);
}

void FittedWindow::FitToScreen(ScaleRatio ratio, int designWidth) {
  ratio_ = ratio;
  const int width = ratio_(designWidth);
  // On a screen 1920 wide, a layout 1440 wide starts at x = 240. The height is the screen's,
  // whatever the ratio.
  client_->setGeometry((screen_.width() - width) / 2, 0, width, screen_.height());
  layout_.Scale(ratio_);
  CoverScreen();
}

void FittedWindow::CoverScreen() {
  setGeometry(QRect(QPoint(0, 0), screen_));
}
