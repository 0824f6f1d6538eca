#pragma once
// Follows the device pixel ratio of the windows' own screens. The images are
// made at one ratio (deviceimage); a window moved to a screen of another
// scale, or a screen whose scale the user changes, would show them blurred or
// too coarse. Qt 6.4 says so with a screen change of the window, a change of
// its screen's geometry or resolution, and a new exposure: at each, the
// window's ratio is compared with the images', and a difference reported
// once.

#include <QObject>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <vector>

class PixelRatioWatch : public QObject {
 public:
  // changed: called with the window's ratio when it differs from the images'
  // (PixelRatio()); it is expected to make the images again at that ratio.
  explicit PixelRatioWatch(std::function<void(double)> changed);

  // Watches a top-level window, from its first showing on.
  void Watch(QWidget* window);

  // Compares the watched window's ratio with the images' now.
  void Check(QWindow* window);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Attach(QWidget* window);
  void FollowScreen(QWindow* window, QScreen* screen);

  std::function<void(double)> changed_;
  std::vector<QPointer<QWidget>> pending_;  // watched, not yet shown
  bool checking_ = false;
};
