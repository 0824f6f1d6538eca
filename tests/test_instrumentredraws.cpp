// When the right-hand instrument is redrawn: after the configuration panel
// changes the instrument while the aircraft is at rest, after a heading change
// under the ADF needle, and at once when the OBS keys step the radial. Each
// case is driven as the student drives it and checked against a fresh drawing
// of what the dial must show.

#include <gtest/gtest.h>

#include <QtTest/QTest>

#include "config/param.h"
#include "fixtures.h"
#include "instruments/adfindicator.h"
#include "instruments/vorindicator.h"

namespace {

struct Simulator : SimulatorFixture {
  Simulator() {
    param = std::make_unique<Tparam>(s(), f());
    param->FormCreate();
    f().show();
    f().BitBtn4->setFocus();
    QApplication::processEvents();
    // The tests run the ticks: a timer tick of its own between a key and its
    // check (on a slow machine, under the sanitizers) would serve the key's
    // flags first.
    f().Timer1->stop();
  }
  ~Simulator() { param.reset(); }
  QWindow* window() { return f().windowHandle(); }
  void Ticks(int n) {
    for (int i = 0; i < n; ++i) f().Timer1Timer();
  }
  QImage Dial() { return f().Image5->image().copy(); }
  // What the dial must show now, drawn afresh; the dial is then drawn back.
  QImage Expected() {
    const QImage shown = Dial();
    if (s().NavMode == 1)
      DrawVorIndicator(s(), f(), s().Obs, s().VorBearing);
    else
      DrawAdfIndicator(s(), f(), 0, s().AdfBearing);
    const QImage expected = Dial();
    f().Image5->canvas().Draw(0, 0, shown);
    return expected;
  }

  std::unique_ptr<Tparam> param;
};

struct ModeSwitch {
  const char* name;
  int from, to;
};

class PanelModeAtRest : public ::testing::TestWithParam<ModeSwitch> {};

// Throttle 0 and the turn settled: neither the heading, the bearings nor the
// OBS change, so only the panel's mode change can bring the new instrument.
TEST_P(PanelModeAtRest, TheNextTickDrawsTheChosenInstrument) {
  Simulator sim;
  Tparam& panel = *sim.param;
  if (GetParam().from == 2) panel.BitBtn5->click();
  sim.Ticks(5);
  ASSERT_EQ(sim.s().NavMode, GetParam().from);
  ASSERT_EQ(sim.s().Throttle, 0);
  ASSERT_EQ(sim.s().TurnDirection, 0);
  const QImage before = sim.Dial();

  (GetParam().to == 1 ? panel.BitBtn4 : panel.BitBtn5)->click();
  ASSERT_EQ(sim.s().NavMode, GetParam().to);
  ASSERT_EQ(sim.s().ModeChanged, 1);
  sim.Ticks(1);
  const QImage after = sim.Dial();
  EXPECT_FALSE(after == before);
  EXPECT_TRUE(after == sim.Expected());
  EXPECT_EQ(sim.s().ModeChanged, 0);
}

INSTANTIATE_TEST_SUITE_P(Switches, PanelModeAtRest,
                         ::testing::Values(ModeSwitch{"VorToAdf", 1, 2},
                                           ModeSwitch{"AdfToVor", 2, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

// The needle is drawn relative to the nose: turning at rest, with the
// bearing unchanged, must move it at every tick.
TEST(AdfNeedleTurning, EveryHeadingChangeRedrawsTheNeedle) {
  Simulator sim;
  sim.param->BitBtn5->click();
  sim.Ticks(5);
  ASSERT_EQ(sim.s().TurnDirection, 0);
  const int32_t bearing = sim.s().AdfBearing;
  QTest::keyClick(sim.window(), '9');  // the marker 5 degrees right
  sim.Ticks(1);                        // the indicator leaves the turn command
  for (int i = 0; i < 5; ++i) {
    const int32_t heading = sim.s().Heading;
    const QImage before = sim.Dial();
    sim.Ticks(1);
    ASSERT_NE(sim.s().Heading, heading) << i;
    ASSERT_EQ(sim.s().AdfBearing, bearing) << i;
    EXPECT_FALSE(sim.Dial() == before) << i;
    EXPECT_TRUE(sim.Dial() == sim.Expected()) << i;
  }
}

struct ObsKey {
  const char* name;
  char key;
  int from, to;
};

class ObsKeys : public ::testing::TestWithParam<ObsKey> {};

TEST_P(ObsKeys, StepTheRadialByTwoAndRedrawTheIndicatorAtOnce) {
  Simulator sim;
  sim.s().Obs = GetParam().from;
  sim.Ticks(3);  // the dial shows the radial it starts from
  const QImage before = sim.Dial();
  QTest::keyClick(sim.window(), GetParam().key);
  EXPECT_EQ(sim.s().Obs, GetParam().to);
  EXPECT_EQ(sim.s().ForceRedraw, 1);  // the overlay follows at the next tick
  // No tick has run: the key's own redraw shows the new radial.
  EXPECT_FALSE(sim.Dial() == before);
  EXPECT_TRUE(sim.Dial() == sim.Expected());
}

INSTANTIATE_TEST_SUITE_P(
    Keys, ObsKeys,
    ::testing::Values(ObsKey{"UpperRUp", 'R', 100, 102}, ObsKey{"LowerRUp", 'r', 100, 102},
                      ObsKey{"UpperFDown", 'F', 100, 98}, ObsKey{"LowerFDown", 'f', 100, 98},
                      ObsKey{"RAcrossNorth", 'r', 359, 1}, ObsKey{"FAcrossNorth", 'F', 1, 359},
                      ObsKey{"RToThreeSixty", 'R', 358, 360},
                      ObsKey{"FFromThreeSixty", 'f', 360, 358}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ObsKeys, InTheAdfModeTheyStepTheRadialWithoutDrawing) {
  Simulator sim;
  sim.param->BitBtn5->click();
  sim.Ticks(3);
  sim.s().Obs = 100;
  const QImage before = sim.Dial();
  QTest::keyClick(sim.window(), 'R');
  QTest::keyClick(sim.window(), 'r');
  QTest::keyClick(sim.window(), 'f');
  EXPECT_EQ(sim.s().Obs, 102);
  EXPECT_TRUE(sim.Dial() == before);
}

}  // namespace
