#pragma once
// Key preview for a window: every key reaches the window's handlers once,
// before the focused control, and then goes on to that control. Typed
// characters go to onKeyPress, key codes to onKeyDown / onKeyUp (the arrows as
// 37 left, 38 up, 39 right, 40 down). A release that keyboard auto-repeat
// reports between repeated presses is not passed on.
//
// Access keys: the letter marked by "&" in a button's caption presses that
// button with Alt, and also as a bare letter while a button has the focus.

#include <QObject>
#include <QPointer>
#include <QWidget>

#include <functional>

class QKeyEvent;

class KeyPreview : public QObject {
 public:
  // Watches the keys of root when it is a window; access keys are looked up
  // among root's buttons.
  explicit KeyPreview(QWidget* root);

  std::function<void(QChar)> onKeyPress;
  std::function<void(int)> onKeyDown;
  std::function<void(int)> onKeyUp;

  // While set and visible, keys go to this preview instead (a modal panel
  // shown inside the window).
  void SetOverride(KeyPreview* other) { override_ = other; }
  KeyPreview* Override() const { return override_; }

  // Presses the enabled, visible button of root whose access key is letter.
  bool PressAccessKey(QChar letter);

  // Handles one key event as the window would; false lets it go on.
  bool Handle(QKeyEvent* e);

  static int VirtualKey(int qtKey);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QWidget* root_;
  KeyPreview* override_ = nullptr;
};
