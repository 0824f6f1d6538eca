#include "shell/form4.h"

#include <QApplication>
#include <QEventLoop>
#include <QScreen>
#include <QTimer>
#include <QWindow>

#include "toolkit/controls.h"
#include "toolkit/fonts.h"
#include "toolkit/palette.h"

namespace {

// The box measures 351 x 126 with its frame; its client area is that less a
// sizeable border of 4 pixels on each side and a title bar of 23.
constexpr QSize ClientSize(351 - 2 * 4, 126 - 2 * 4 - 23);
// How long the box may wait for the desktop to put it on screen.
constexpr int MapTimeoutMs = 250;

// Ends a local event loop once the watched window is on screen.
class ExposeWatch : public QObject {
 public:
  ExposeWatch(QWindow* window, QEventLoop* loop) : window_(window), loop_(loop) {
    window_->installEventFilter(this);
  }
  ~ExposeWatch() override { window_->removeEventFilter(this); }

 protected:
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Expose && window_->isExposed()) loop_->quit();
    return false;
  }

 private:
  QWindow* window_;
  QEventLoop* loop_;
};

}  // namespace

TForm4::TForm4() {
  setWindowTitle("Patientez svp... ");
  setFont(DesignFont(UiFace, PixelsToPoints(11)));
  resize(ClientSize);
  Label1 = new Label(this, "Chargement...");
  Label1->SetDesignFont(SerifFace, PixelsToPoints(48));
  Label1->SetFontColor(palette::Purple);
  Label1->move(32, 16);
}

void TForm4::ShowPainted() {
  if (QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) {
    // A Wayland window cannot place itself; one of a fixed size is a dialog
    // to the compositor, which floats it and centres it on the screen, where
    // an ordinary one may be tiled over the whole screen.
    setFixedSize(size());
  } else {
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    move(screen.center() - QPoint(width() / 2, height() / 2));
  }
  show();
  // Painting happens when the desktop exposes the window; wait for that
  // (briefly) so that the box is on screen before the long work blocks the
  // event loop.
  if (!windowHandle()->isExposed()) {
    QEventLoop wait;
    ExposeWatch watch(windowHandle(), &wait);
    QTimer::singleShot(MapTimeoutMs, &wait, &QEventLoop::quit);
    wait.exec(QEventLoop::ExcludeUserInputEvents);
  }
  repaint();
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}
