#pragma once
// The controls through which the student flies: keys, throttle, pause, the
// VMC/IMC exercise and a click on the chart. They change the state and the
// few parts of the window they are given; the next tick moves the aircraft
// and draws. The window owns them and its handlers forward here.

#include <QChar>
#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QSize>
#include <Qt>

#include <cstdint>
#include <functional>
#include <vector>

class Button;
class QWidget;
class TrackBar;
struct SimState;

// The window's parts the controls set, and what they ask of the window.
struct PilotParts {
  TrackBar* throttle = nullptr;      // its position is 8 minus the throttle
  Button* pause = nullptr;           // red while paused
  Button* conditions = nullptr;      // "&VMC" / "IM&C"
  QWidget* afterThrottle = nullptr;  // takes the focus back from the lever
  std::function<void()> close;       // back to the start screen
  // The radial knob turned by this many degrees (below 0: down).
  std::function<void(int)> turnObs;
  // The radio boxes show the frequencies again.
  std::function<void()> showFrequencies;
  // The time in milliseconds that seeds the hidden position and times the
  // estimate; the wall clock when unset.
  std::function<int64_t()> now;
};

// The chart as the VMC/IMC exercise sees it, in map pixels.
struct ChartGeometry {
  QRect visibleMap;                 // the part the screen shows
  QSize symbol;                     // the aircraft symbol's size
  std::vector<QRect> controlsOver;  // the window's controls that lie over it
  int layoutWidth = 0;              // for the estimate's miles
};

class PilotControls {
 public:
  PilotControls(SimState& state, PilotParts parts);

  void KeyPress(QChar key);
  // Both the press and the release of an arrow act.
  void KeyDown(int virtualKey);
  void ThrottleMoved();
  void PauseClicked();
  void ConditionsClicked(const ChartGeometry& chart);
  // A click on the chart puts the aircraft there (map pixels).
  void ChartClicked(QPointF at);
  // A Ctrl+click on the chart in IMC marks the estimate; true when it did.
  bool EstimateClick(QPointF at, Qt::KeyboardModifiers modifiers);
  // Takes the estimate's result off the chart at the next repaint.
  void DismissEstimateMarks();
  // Replaces the clock, so that two simulators given the same clock hide the
  // aircraft and time the estimate alike.
  void SetClock(std::function<int64_t()> now) { parts_.now = std::move(now); }

 private:
  int64_t Now() const;
  // Reads the throttle from the lever's position.
  void SyncThrottle();

  SimState& s_;
  PilotParts parts_;
};
