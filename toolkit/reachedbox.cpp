/*
 * Runs a dialog modally while one timer polls whether it has reached the user and a second, at the
 * limit, rejects it if it has not.
 */
#include "toolkit/reachedbox.h"

#include <QTimer>
#include <QWindow>

namespace {

constexpr int LookEveryMs = 100;

}  // namespace

bool ExecIfReached(QDialog& box, const std::function<bool()>& reached, int limitMs) {
  const auto hasReached = [&box, &reached] {
    if (reached) return reached();
    const QWindow* window = box.windowHandle();
    return window && window->isExposed() && window->isActive();
  };
  bool gaveUp = false;
  QTimer look;
  look.setInterval(LookEveryMs);
  QObject::connect(&look, &QTimer::timeout, &box, [&] {
    if (hasReached()) look.stop();
  });
  QTimer::singleShot(limitMs, &look, [&] {
    // A stopped poll means the box was reached earlier, so the limit no longer applies.
    if (!look.isActive()) return;
    look.stop();
    if (hasReached()) return;
    gaveUp = true;
    box.reject();
  });
  look.start();
  box.exec();
  return !gaveUp;
}
