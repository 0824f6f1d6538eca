#include "shell/form4.h"

#include <QApplication>
#include <QElapsedTimer>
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
// How long the box may wait for the desktop to put it on screen, and then to
// settle it where it belongs.
constexpr int MapTimeoutMs = 250;
constexpr int SettleTimeoutMs = 500;

// Counts what the desktop tells a window, and ends a local event loop at
// the first event awaited: the window on screen (exposed), or the frame last
// committed shown (the update Qt delivers on the compositor's frame callback
// under Wayland, after a short timer elsewhere).
class WindowWatch : public QObject {
 public:
  WindowWatch(QWindow* window, QEventLoop* loop) : window_(window), loop_(loop) {
    window_->installEventFilter(this);
  }
  ~WindowWatch() override { window_->removeEventFilter(this); }

  int Exposes() const { return exposes_; }
  void AwaitExposed() { awaited_ = QEvent::Expose; }
  void AwaitUpdate() { awaited_ = QEvent::UpdateRequest; }

 protected:
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Expose) ++exposes_;
    if (e->type() == awaited_ && (awaited_ != QEvent::Expose || window_->isExposed()))
      loop_->quit();
    return false;
  }

 private:
  QWindow* window_;
  QEventLoop* loop_;
  int exposes_ = 0;
  QEvent::Type awaited_ = QEvent::None;
};

// Runs the loop until the watch ends it, or for at most ms.
void Await(QEventLoop& loop, int ms) {
  QTimer limit;
  limit.setSingleShot(true);
  QObject::connect(&limit, &QTimer::timeout, &loop, &QEventLoop::quit);
  limit.start(ms);
  loop.exec(QEventLoop::ExcludeUserInputEvents);
}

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
  QEventLoop wait;
  WindowWatch watch(windowHandle(), &wait);
  // Painting happens when the desktop exposes the window; wait for that
  // (briefly) so that the box is on screen before the long work blocks the
  // event loop.
  if (!windowHandle()->isExposed()) {
    watch.AwaitExposed();
    Await(wait, MapTimeoutMs);
  }
  repaint();
  // A compositor may still move or resize the box after its first frame
  // (sway centres a floating window then, and shows the old frame meanwhile
  // at the corner of the screen): each change is answered with a new frame,
  // and the box is whole where it belongs once a frame has been shown with no
  // change after it.
  watch.AwaitUpdate();
  QElapsedTimer settling;
  settling.start();
  for (int exposes = -1; exposes != watch.Exposes() && settling.elapsed() < SettleTimeoutMs;) {
    exposes = watch.Exposes();
    windowHandle()->requestUpdate();
    Await(wait, SettleTimeoutMs);
  }
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}
