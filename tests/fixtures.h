#pragma once
// A simulator window of its own for each test, laid out for a chosen screen.

#include <memory>

#include "instruments/dialtables.h"
#include "sim/simstate.h"
#include "simulator/form1.h"

struct SimulatorFixture {
  explicit SimulatorFixture(QSize screen = {1024, 768}) {
    state = std::make_unique<SimState>();
    form = std::make_unique<TForm1>(*state, screen);
    form->FormCreate();
    state->TickSuspended = 0;
  }
  ~SimulatorFixture() {
    form.reset();
    state.reset();
  }
  SimState& s() { return *state; }
  TForm1& f() { return *form; }

  std::unique_ptr<SimState> state;
  std::unique_ptr<TForm1> form;
};

// Full throttle eastwards from `at` (map pixels), the ground track shown.
inline void FlyEastWithTheTrackShown(SimState& s, TForm1& f, QPointF at) {
  s.TrackShown = 1;
  s.AircraftX = at.x();
  s.AircraftY = at.y();
  s.Heading = s.HeadingMarker = 90;
  f.TrackBar1->SetPosition(0);
  f.TrackBar1Change();
}

// The dial tables built for a dial of the given half-width.
inline DialTables TablesFor(int dialCenterX) {
  SimState s;
  s.DialCenterX = dialCenterX;
  BuildDialTables(s);
  return s.Tables;
}
