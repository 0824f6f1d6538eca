#pragma once
// The program's start: the loading box while the windows are built in their
// order, then the start screen and the event loop.

#include <memory>

#include "sim/simstate.h"

class TForm1;
class TForm3;
class Tparam;
class Trainer;
class Taskbar;
class SimulatorSession;
class PixelRatioWatch;

// Application-wide settings every window relies on (style, fonts, the
// screen's device pixel ratio for the images); tests call it too.
void PrepareApplication();

// The windows of one run, each created once and kept until the program ends.
// They are destroyed in the reverse order of these members: the simulator
// (with the configuration panel inside it), the start screen, and last the
// taskbar, which comes back then if it was still hidden.
struct ProgramWindows {
  ProgramWindows();
  ~ProgramWindows();
  std::unique_ptr<Taskbar> taskbar;
  std::unique_ptr<TForm3> form3;
  std::unique_ptr<TForm1> form1;
  std::unique_ptr<SimulatorSession> session;
  Tparam* param = nullptr;  // owned by the simulator window, its Qt parent
  // The exercises over the simulator window, gone before it.
  std::unique_ptr<Trainer> trainer;
  // Follows the windows' device pixel ratio (FollowPixelRatio).
  std::unique_ptr<PixelRatioWatch> ratioWatch;
};

// The one place that makes every image of the program again, once, when the
// windows' device pixel ratio changes: a window moved to a screen of another
// scale, or the user changed the scale.
void FollowPixelRatio(ProgramWindows& windows, double ratio);

// Builds the windows under the hourglass, with the loading box on screen
// meanwhile. Returns nothing when another copy runs: the warning has been
// shown, and the program ends.
std::unique_ptr<ProgramWindows> StartProgram(SimState& state);

// The run once the application object exists: the windows, the start screen
// and the event loop. Returns the exit code, 0 on every way out.
int RunProgram();

// The whole run, the application object included. Returns the exit code,
// which is 0 on every way out.
int RunBalise(int argc, char* argv[]);
