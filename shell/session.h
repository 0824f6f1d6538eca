#pragma once
// The way into the simulator window and its three ways out: it is shown
// modally over the start screen (the start screen takes no input meanwhile,
// the simulator's timer keeps running), with the desktop's taskbar hidden, and
// its quit, help and minimise buttons show the taskbar again. However the
// window closes (a key, the window manager), the taskbar comes back. The
// showing has no event loop of its own: a way in returns at once, and
// onClosed runs when the simulator has closed, so that no way out has a loop
// to unwind.
//
// For the desktop the two windows are one application: the simulator is
// transient for the start screen, so the taskbar shows one entry and the
// window manager minimises and restores them together; restoring the start
// screen while the simulator is open brings the simulator back over it.

#include <QObject>
#include <QPointer>
#include <QWidget>

#include <functional>

#include "sim/simstate.h"

class TForm1;
class Taskbar;

// The normal end of the program: every event loop is left, the windows are
// destroyed by their owners, and the exit code is 0.
void EndProgram();

// Minimises every window of the program that is on screen.
void MinimiseApplication();

class SimulatorSession : public QObject {
 public:
  SimulatorSession(SimState& state, TForm1& form1, Taskbar& taskbar);
  ~SimulatorSession() override;

  // The window the ways in start from: the simulator becomes transient for
  // it, and it takes no input while the simulator is open.
  void SetStartScreen(QWidget* start);
  // True from a way in until the simulator has closed.
  bool IsOpen() const { return open_; }
  // Open and shown, not minimised: the start screen beneath is not seen.
  bool Covering() const;
  // Runs each time the simulator has closed, the start screen taking input
  // again.
  std::function<void()> onClosed;

  // Steps of the start screen's ways in: hide the taskbar (or not), let the
  // tick run and show the simulator. A way in while it is open does nothing.
  void EnterWithTaskbarHidden();
  void EnterWithoutTouchingTaskbar();

  // The simulator's own buttons.
  void BitBtn1Click();  // quit: show the taskbar, end the program
  void BitBtn2Click();  // help: show the taskbar, freeze the tick, back to the start screen
  void BitBtn3Click();  // "_": show the taskbar, minimise the application

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void ShowModal();
  // The simulator has closed, by whichever way out.
  void Closed();
  // The start screen came back from the desktop while the simulator is open.
  void RestoreOverStartScreen();

  SimState& sim_;
  TForm1& form1_;
  Taskbar& taskbar_;
  bool open_ = false;
  QPointer<QWidget> start_;
};
