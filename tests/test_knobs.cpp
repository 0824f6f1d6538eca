// The instrument knobs: the mouse raises and lowers the repeat flags, the tick
// steps the heading marker and the selected radial while a flag is held, and
// the OBS steps wrap once, keeping 360.

#include <gtest/gtest.h>

#include <ostream>

#include <QtTest/QTest>

#include "instruments/knobs.h"
#include "instruments/vorindicator.h"
#include "simulator/tick.h"
#include "tests/fixtures.h"

namespace {

// Drives the knobs with synthetic mouse events on a shown window and follows them through the
// state. A press sets a flag to 1, and a release or a pointer move off the knob sets the knob's
// flags to 2; SimulationTick steps the value while a flag is 1. The tests at the end skip the
// mouse: they raise marker flags on a bare SimState, or call the OBS step functions directly,
// which also need the form because they may redraw the dial.
struct ShownSimulator : SimulatorFixture {
  ShownSimulator() {
    // Showing the form creates its native window; before that windowHandle() would be null and
    // MoveOver would have no target.
    f().show();
    QApplication::processEvents();
  }
  // Moves the pointer over a point of a control through the window, so that
  // the event reaches whatever lies under it.
  void MoveOver(QWidget* control, QPoint p) {
    QTest::mouseMove(f().windowHandle(), control->mapTo(&f(), p));
  }
};

using FlagField = uint8_t SimState::*;

const FlagField MarkerFlags[] = {&SimState::MarkerFastUp, &SimState::MarkerFastDown,
                                 &SimState::MarkerFineUp, &SimState::MarkerFineDown};
const FlagField ObsFlags[] = {&SimState::ObsFastUp, &SimState::ObsFastDown, &SimState::ObsFineUp,
                              &SimState::ObsFineDown};

void ExpectFlags(const SimState& s, const FlagField (&flags)[4], uint8_t value) {
  for (FlagField f : flags) EXPECT_EQ(s.*f, value);
}

struct PressCase {
  const char* name;
  // A pointer to member, because the table of cases is built before a form exists; each test
  // applies it to its own form.
  ImageControl* TForm1::*control;
  Qt::MouseButton button;
  FlagField raised;
};
void PrintTo(const PressCase& c, std::ostream* os) {
  *os << c.name;
}

class KnobPress : public ::testing::TestWithParam<PressCase> {};

TEST_P(KnobPress, RaisesOnlyTheFlagOfItsButton) {
  const PressCase& c = GetParam();
  ShownSimulator sim;
  SimState& s = sim.s();
  QTest::mousePress(sim.f().*c.control, c.button, {}, QPoint(2, 2));
  // All eight flags are checked, so a press that also raised a neighbour would fail. For the
  // middle button raised is null, equals none of them, and every flag must stay 0.
  for (const auto* flags : {&MarkerFlags, &ObsFlags})
    for (FlagField f : *flags) EXPECT_EQ(s.*f, f == c.raised ? 1 : 0);
  QTest::mouseRelease(sim.f().*c.control, c.button, {}, QPoint(2, 2));
}

INSTANTIATE_TEST_SUITE_P(
    Knobs, KnobPress,
    ::testing::Values(
        PressCase{"MarkerRimRight", &TForm1::Image11, Qt::RightButton, &SimState::MarkerFineUp},
        PressCase{"MarkerRimLeft", &TForm1::Image11, Qt::LeftButton, &SimState::MarkerFineDown},
        PressCase{"MarkerCentreRight", &TForm1::Image15, Qt::RightButton, &SimState::MarkerFastUp},
        PressCase{"MarkerCentreLeft", &TForm1::Image15, Qt::LeftButton, &SimState::MarkerFastDown},
        PressCase{"ObsRimRight", &TForm1::Image10, Qt::RightButton, &SimState::ObsFineUp},
        PressCase{"ObsRimLeft", &TForm1::Image10, Qt::LeftButton, &SimState::ObsFineDown},
        PressCase{"ObsCentreRight", &TForm1::Image14, Qt::RightButton, &SimState::ObsFastUp},
        PressCase{"ObsCentreLeft", &TForm1::Image14, Qt::LeftButton, &SimState::ObsFastDown},
        PressCase{"MiddleRaisesNothing", &TForm1::Image10, Qt::MiddleButton, nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

// QTest sends a press straight to the widget it is given, so the press tests would pass even with
// the centre hidden under the rim. childAt returns the topmost child and settles the stacking.
TEST(Knobs, TheCentreLiesAboveTheRim) {
  ShownSimulator sim;
  const QPoint centre = sim.f().Image14->geometry().center();
  EXPECT_EQ(sim.f().Panel1->childAt(centre), sim.f().Image14);
  EXPECT_EQ(sim.f().Panel1->childAt(sim.f().Image15->geometry().center()), sim.f().Image15);
}

TEST(Knobs, AReleaseClearsTheFourFlagsOfItsKnobOnly) {
  ShownSimulator sim;
  SimState& s = sim.s();
  QTest::mousePress(sim.f().Image15, Qt::RightButton, {}, QPoint(2, 2));
  QTest::mousePress(sim.f().Image14, Qt::LeftButton, {}, QPoint(2, 2));
  QTest::mouseRelease(sim.f().Image15, Qt::LeftButton, {}, QPoint(2, 2));  // the other button
  // The release came from a button that was not pressed, and still all four marker flags go to 2,
  // including those that were never raised.
  ExpectFlags(s, MarkerFlags, 2);
  EXPECT_EQ(s.ObsFastDown, 1);
  // The hold began on the centre, Image14; a release on the rim of the same knob ends it too.
  QTest::mouseRelease(sim.f().Image10, Qt::RightButton, {}, QPoint(2, 2));
  ExpectFlags(s, ObsFlags, 2);
}

TEST(Knobs, PointerMovesOverTheDialsAndThePanelEndAHold) {
  ShownSimulator sim;
  SimState& s = sim.s();
  TForm1& f = sim.f();
  auto holdBoth = [&] {
    s.MarkerFineUp = s.MarkerFastDown = 1;
    s.ObsFineDown = s.ObsFastUp = 1;
  };
  holdBoth();
  sim.MoveOver(f.Image4, {30, 100});
  ExpectFlags(s, MarkerFlags, 2);
  EXPECT_EQ(s.ObsFineDown, 1);
  holdBoth();
  sim.MoveOver(f.Image5, {100, 30});
  ExpectFlags(s, ObsFlags, 2);
  EXPECT_EQ(s.MarkerFineUp, 1);
  holdBoth();
  // Between the two dials lies the bare panel.
  const QPoint gap((f.Image4->geometry().right() + f.Image5->geometry().left()) / 2,
                   f.Image4->geometry().center().y());
  // The point must have no child under it, or the move would reach a control instead of the panel.
  ASSERT_EQ(f.Panel1->childAt(gap), nullptr);
  sim.MoveOver(f.Panel1, gap);
  ExpectFlags(s, MarkerFlags, 2);
  ExpectFlags(s, ObsFlags, 2);
}

TEST(Knobs, BothButtonsOnTheObsRimCancelEachOther) {
  ShownSimulator sim;
  SimState& s = sim.s();
  s.Obs = 40;
  QTest::mousePress(sim.f().Image10, Qt::RightButton, {}, QPoint(2, 2));
  QTest::mousePress(sim.f().Image10, Qt::LeftButton, {}, QPoint(2, 2));
  EXPECT_EQ(s.ObsFineUp, 1);
  EXPECT_EQ(s.ObsFineDown, 1);
  SimulationTick(s, sim.f());
  EXPECT_EQ(s.Obs, 40);
  s.Obs = 359;
  SimulationTick(s, sim.f());  // up to 360, then down to 359
  EXPECT_EQ(s.Obs, 359);
  // This case shows the order of the steps: up first gives 360 + 1 = 361, so 1, then 0. Down first
  // would go to 359 and back to 360.
  s.Obs = 360;
  SimulationTick(s, sim.f());  // up to 1, then down to 0
  EXPECT_EQ(s.Obs, 0);
  QTest::mouseRelease(sim.f().Image10, Qt::LeftButton, {}, QPoint(2, 2));
  QTest::mouseRelease(sim.f().Image10, Qt::RightButton, {}, QPoint(2, 2));
}

TEST(Knobs, AHeldKnobStepsOncePerTickUntilReleased) {
  ShownSimulator sim;
  SimState& s = sim.s();
  QTest::mousePress(sim.f().Image14, Qt::RightButton, {}, QPoint(2, 2));
  for (int i = 0; i < 3; ++i) SimulationTick(s, sim.f());
  EXPECT_EQ(s.Obs, 15);
  EXPECT_EQ(s.ForceRedraw, 1);  // set after the tick cleared it: the next tick redraws the map
  QTest::mouseRelease(sim.f().Image14, Qt::RightButton, {}, QPoint(2, 2));
  SimulationTick(s, sim.f());
  EXPECT_EQ(s.Obs, 15);

  s.HeadingMarker = 3;
  QTest::mousePress(sim.f().Image11, Qt::LeftButton, {}, QPoint(2, 2));
  // Five fine steps pass through 2, 1, 0, 359 and 358: 0 is kept, and the wrap comes on the step
  // below it.
  for (int i = 0; i < 5; ++i) SimulationTick(s, sim.f());
  EXPECT_EQ(s.HeadingMarker, 358);
  QTest::mouseRelease(sim.f().Image11, Qt::LeftButton, {}, QPoint(2, 2));
  SimulationTick(s, sim.f());
  EXPECT_EQ(s.HeadingMarker, 358);
}

TEST(Knobs, APressBetweenTwoTicksChangesNothing) {
  ShownSimulator sim;
  // The release turns the flag from 1 to 2 before a tick has seen it, so the press is lost.
  QTest::mouseClick(sim.f().Image15, Qt::RightButton, {}, QPoint(2, 2));
  SimulationTick(sim.s(), sim.f());
  EXPECT_EQ(sim.s().HeadingMarker, 0);
}

struct MarkerCase {
  int marker;
  FlagField held;
  int expected;
};

// A fast step is 7 and a fine one 1. 358 + 7 = 365 becomes 5, and 3 - 7 = -4 becomes 356, but 353
// + 7 = 360 stays as it is.
TEST(Knobs, HeldMarkerStepsWrapOnce) {
  const MarkerCase cases[] = {
      {358, &SimState::MarkerFastUp, 5},   {353, &SimState::MarkerFastUp, 360},
      {3, &SimState::MarkerFastDown, 356}, {0, &SimState::MarkerFineDown, 359},
      {360, &SimState::MarkerFineUp, 1},   {100, &SimState::MarkerFineUp, 101}};
  for (const MarkerCase& c : cases) {
    SimState s;
    s.HeadingMarker = c.marker;
    s.*c.held = 1;
    ApplyHeldMarkerKnob(s);
    EXPECT_EQ(s.HeadingMarker, c.expected) << c.marker;
  }
}

TEST(Knobs, ReleasedFlagsStepNothing) {
  SimState s;
  s.HeadingMarker = 100;
  // A released flag is 2, not 0, so the step must test for 1. Testing for non-zero would give 100
  // + 7 - 1 = 106.
  s.MarkerFastUp = s.MarkerFineDown = 2;
  ApplyHeldMarkerKnob(s);
  EXPECT_EQ(s.HeadingMarker, 100);
}

struct ObsCase {
  int obs, up, down, expected;  // a step up by `up` or down by `down`
};

TEST(ObsSteps, WrapOnceKeeping360) {
  SimulatorFixture sim;
  // With the ADF shown the steps leave the dial alone, yet each must still set ForceRedraw.
  sim.s().NavMode = 2;
  const ObsCase cases[] = {{358, 5, 0, 3}, {355, 5, 0, 360}, {360, 1, 0, 1},  {2, 0, 5, 357},
                           {5, 0, 5, 0},   {0, 0, 1, 359},   {100, 2, 0, 102}};
  for (const ObsCase& c : cases) {
    SimState& s = sim.s();
    s.Obs = c.obs;
    s.ForceRedraw = 0;
    if (c.up) StepObsUp(s, sim.f(), c.up);
    if (c.down) StepObsDown(s, sim.f(), c.down);
    EXPECT_EQ(s.Obs, c.expected) << c.obs;
    EXPECT_EQ(s.ForceRedraw, 1);
  }
}

TEST(ObsSteps, RedrawTheVorIndicatorAtOnceOnlyWhenItIsShown) {
  SimulatorFixture sim;
  SimState& s = sim.s();
  TForm1& f = sim.f();
  s.VorBearing = 30;
  const QImage before = f.Image5->image().copy();
  StepObsUp(s, f, 2);
  const QImage stepped = f.Image5->image().copy();
  EXPECT_NE(stepped, before);
  // Drawing afresh with OBS 2 and bearing 30 must change nothing, which proves that the step had
  // already drawn the new radial.
  DrawVorIndicator(s, f, 2, 30);
  EXPECT_EQ(f.Image5->image(), stepped);

  s.NavMode = 2;
  StepObsDown(s, f, 2);
  EXPECT_EQ(s.Obs, 0);
  EXPECT_EQ(f.Image5->image(), stepped);
}

}  // namespace
