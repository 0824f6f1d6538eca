#include "toolkit/ratiowatch.h"

#include <QEvent>
#include <QScreen>
#include <QWindow>

#include "toolkit/deviceimage.h"

namespace {

constexpr const char* ScreenListener = "pixel-ratio-screen-listener";

}  // namespace

PixelRatioWatch::PixelRatioWatch(std::function<void(double)> changed)
    : changed_(std::move(changed)) {}

void PixelRatioWatch::Watch(QWidget* window) {
  if (window->windowHandle()) {
    Attach(window);
    return;
  }
  // The native window exists from the first showing.
  pending_.emplace_back(window);
  window->installEventFilter(this);
}

void PixelRatioWatch::Attach(QWidget* widget) {
  QWindow* window = widget->windowHandle();
  window->installEventFilter(this);
  connect(window, &QWindow::screenChanged, this, [this, window](QScreen* screen) {
    FollowScreen(window, screen);
    Check(window);
  });
  FollowScreen(window, window->screen());
}

void PixelRatioWatch::FollowScreen(QWindow* window, QScreen* screen) {
  // One listener per window, on the screen it is on now.
  delete window->findChild<QObject*>(ScreenListener, Qt::FindDirectChildrenOnly);
  if (!screen) return;
  auto* listener = new QObject(window);
  listener->setObjectName(ScreenListener);
  const auto check = [this, window] { Check(window); };
  // A scale changed on the same screen changes its logical geometry and
  // resolution.
  connect(screen, &QScreen::geometryChanged, listener, check);
  connect(screen, &QScreen::physicalDotsPerInchChanged, listener, check);
  connect(screen, &QScreen::logicalDotsPerInchChanged, listener, check);
}

void PixelRatioWatch::Check(QWindow* window) {
  // The images are made again inside changed_, which may show or expose
  // windows: one change is followed once.
  if (checking_ || !window) return;
  const double ratio = window->devicePixelRatio();
  if (ratio <= 0 || ratio == PixelRatio()) return;
  checking_ = true;
  changed_(ratio);
  checking_ = false;
}

bool PixelRatioWatch::eventFilter(QObject* watched, QEvent* event) {
  if (auto* widget = qobject_cast<QWidget*>(watched)) {
    if (event->type() == QEvent::Show && widget->windowHandle()) {
      widget->removeEventFilter(this);
      std::erase(pending_, QPointer<QWidget>(widget));
      Attach(widget);
      Check(widget->windowHandle());
    }
    return false;
  }
  if (event->type() == QEvent::Expose) Check(static_cast<QWindow*>(watched));
  return false;
}
