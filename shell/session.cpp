#include "shell/session.h"

#include <QApplication>
#include <QEvent>
#include <QPushButton>
#include <QWindow>
#include <QWindowStateChangeEvent>

#include "shell/taskbar.h"
#include "simulator/form1.h"

void EndProgram() {
  QCoreApplication::exit(0);
}

void MinimiseApplication() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->isVisible() && !w->isMinimized()) w->showMinimized();
}

namespace {

bool IsStateChangeOutOfMinimised(QEvent* event, const QWidget* w) {
  if (event->type() != QEvent::WindowStateChange) return false;
  const auto* change = static_cast<QWindowStateChangeEvent*>(event);
  return (change->oldState() & Qt::WindowMinimized) && !w->isMinimized();
}

}  // namespace

SimulatorSession::SimulatorSession(SimState& state, TForm1& form1, Taskbar& taskbar)
    : sim_(state), form1_(form1), taskbar_(taskbar) {
  taskbar_.SetCoveringWindow(&form1_, QRect(QPoint(0, 0), form1_.ScreenSize()));
  form1_.setWindowModality(Qt::ApplicationModal);
  form1_.installEventFilter(this);
  connect(form1_.BitBtn1, &QPushButton::clicked, this, &SimulatorSession::BitBtn1Click);
  connect(form1_.BitBtn2, &QPushButton::clicked, this, &SimulatorSession::BitBtn2Click);
  connect(form1_.BitBtn3, &QPushButton::clicked, this, &SimulatorSession::BitBtn3Click);
}

SimulatorSession::~SimulatorSession() {
  form1_.removeEventFilter(this);
  if (start_) start_->removeEventFilter(this);
}

void SimulatorSession::SetStartScreen(QWidget* start) {
  start_ = start;
  start->installEventFilter(this);
  // A dialog's type: the desktop is told a window's parent (WM_TRANSIENT_FOR
  // on X11) only for dialogs; a plain window stands alone in the taskbar.
  form1_.setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
  // Native windows now, so that the simulator's knows its parent before it is
  // first mapped.
  start->winId();
  form1_.winId();
  form1_.windowHandle()->setTransientParent(start->windowHandle());
}

void SimulatorSession::EnterWithTaskbarHidden() {
  taskbar_.Hide();
  sim_.TickSuspended = 0;
  ShowModal();
}

void SimulatorSession::EnterWithoutTouchingTaskbar() {
  sim_.TickSuspended = 0;
  ShowModal();
}

void SimulatorSession::ShowModal() {
  if (open_) return;
  // Open from the first moment: showing the window may run events, and a
  // way out taken meanwhile must find the simulator open.
  open_ = true;
  if (start_) {
    start_->setEnabled(false);
    // Again before each showing: the desktop reads it when the window maps.
    form1_.windowHandle()->setTransientParent(start_->windowHandle());
  }
  taskbar_.ShowCoveringWindow();
  form1_.activateWindow();
  if (!form1_.isVisible()) Closed();
}

bool SimulatorSession::Covering() const {
  return open_ && form1_.isVisible() && !form1_.isMinimized();
}

void SimulatorSession::Closed() {
  if (!open_) return;
  open_ = false;
  if (start_) start_->setEnabled(true);
  if (onClosed) onClosed();
}

void SimulatorSession::RestoreOverStartScreen() {
  if (form1_.isMinimized() || !form1_.isVisible()) taskbar_.ShowCoveringWindow();
  form1_.raise();
  form1_.activateWindow();
}

void SimulatorSession::BitBtn1Click() {
  taskbar_.Show();
  EndProgram();
}

void SimulatorSession::BitBtn2Click() {
  taskbar_.Show();
  sim_.TickSuspended = 1;
  form1_.close();
}

void SimulatorSession::BitBtn3Click() {
  taskbar_.Show();
  MinimiseApplication();
}

bool SimulatorSession::eventFilter(QObject* watched, QEvent* event) {
  if (watched == start_ && open_ && IsStateChangeOutOfMinimised(event, start_)) {
    RestoreOverStartScreen();
    return false;
  }
  // A spontaneous hide is the window being minimised: it is still open.
  if (watched == &form1_ && event->type() == QEvent::Hide && !event->spontaneous()) {
    if (taskbar_.Hidden()) taskbar_.Show();
    Closed();
  }
  return false;
}
