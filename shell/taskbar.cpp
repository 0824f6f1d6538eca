#include "shell/taskbar.h"

#ifdef Q_OS_WIN
#include <windows.h>

namespace {

// Looked up again before every use: the shell may have restarted meanwhile.
// Class names compare without regard to case.
uintptr_t FindTaskbar() {
  return reinterpret_cast<uintptr_t>(FindWindowW(L"shell_traywnd", nullptr));
}

void ShowTaskbarWindow(uintptr_t window, bool show) {
  if (window) ShowWindow(reinterpret_cast<HWND>(window), show ? SW_SHOWNA : SW_HIDE);
}

}  // namespace
#endif

Taskbar::~Taskbar() {
  if (hidden_) Show();
}

void Taskbar::Hide() {
  SetHidden(true);
}

void Taskbar::Show() {
  SetHidden(false);
}

void Taskbar::SetHidden(bool hidden) {
  hidden_ = hidden;
#ifdef Q_OS_WIN
  sim_.TaskbarWindow = FindTaskbar();
  ShowTaskbarWindow(sim_.TaskbarWindow, !hidden);
#else
  sim_.TaskbarWindow = 0;
  FollowTaskbar();
#endif
}

void Taskbar::SetCoveringWindow(QWidget* window, QRect screen) {
  window_ = window;
  screen_ = screen;
}

void Taskbar::ShowCoveringWindow() {
  if (!window_) return;
#ifdef Q_OS_WIN
  window_->showNormal();
  window_->setGeometry(screen_);
#else
  if (hidden_) {
    window_->showFullScreen();
  } else {
    window_->showNormal();
    window_->setGeometry(screen_);
  }
#endif
}

// Only a window on screen changes state; a hidden one takes the right state
// when it is next shown.
void Taskbar::FollowTaskbar() {
  if (!window_ || !window_->isVisible() || window_->isMinimized()) return;
  if (hidden_ && !window_->isFullScreen()) window_->showFullScreen();
  if (!hidden_ && window_->isFullScreen()) {
    window_->showNormal();
    window_->setGeometry(screen_);
  }
}
