#pragma once
// The desktop's taskbar, hidden while the simulator covers the screen and
// shown again on every way out of it.
//
// On Windows it is the shell's own window, found by its class name before
// every use and hidden or shown. Other desktops give a program no such window:
// there the simulator window takes the full-screen state while the taskbar is
// meant to be hidden, which lifts it above the desktop's panels, and leaves it
// for a plain screen-covering window when they are meant to show.

#include <QPointer>
#include <QWidget>

#include "sim/simstate.h"

class Taskbar {
 public:
  explicit Taskbar(SimState& state) : sim_(state) {}
  // The program may end with the taskbar hidden (a key closed the
  // simulator, the event loop was left): it is shown again then.
  ~Taskbar();
  Taskbar(const Taskbar&) = delete;
  Taskbar& operator=(const Taskbar&) = delete;

  void Hide();
  void Show();
  bool Hidden() const { return hidden_; }

  // The window that covers the screen while the taskbar is hidden, and its
  // screen rectangle.
  void SetCoveringWindow(QWidget* window, QRect screen);
  // Shows the covering window over the screen, in the state the taskbar asks.
  void ShowCoveringWindow();

 private:
  void SetHidden(bool hidden);
  void FollowTaskbar();

  SimState& sim_;
  QPointer<QWidget> window_;
  QRect screen_;
  bool hidden_ = false;
};
