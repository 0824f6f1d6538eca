#pragma once
// The way into the simulator window and its three ways out: it is shown
// "modally" over the start screen (the start screen takes no input meanwhile,
// the simulator's timer keeps running), with the desktop's taskbar hidden, and
// its quit, help and minimise buttons show the taskbar again. However the
// window closes (a key, the window manager), the taskbar comes back.

#include <QObject>

#include "sim/simstate.h"

class QEventLoop;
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

  // Steps of the start screen's ways in: hide the taskbar (or not), let the
  // tick run, show the simulator and return once it is closed.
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

  SimState& sim_;
  TForm1& form1_;
  Taskbar& taskbar_;
  QEventLoop* loop_ = nullptr;
};
