// The two radio boxes: stepping a standby text through its list, and the
// swaps, driven through the window as the student drives them.

#include <gtest/gtest.h>

#include <ostream>

#include <QtTest/QTest>

#include "fixtures.h"
#include "nav/beacons.h"
#include "nav/radios.h"
#include "outils/stepcyclic.h"
#include "simulator/radioboxes.h"
#include "simulator/tick.h"

namespace {

// One expected step: the text a box holds and the text StepCyclic must return for it.
struct StepCase {
  const char* from;
  const char* to;
};

TEST(StepCyclic, WalksTheNavListAndWraps) {
  // Each row starts where the one before ended, so the seven rows go once round the list; the last
  // is the wrap from "117.05" back to "111.65".
  const StepCase steps[] = {{"111.65", "112.90"}, {"112.90", "113.60"}, {"113.60", "114.10"},
                            {"114.10", "115.92"}, {"115.92", "116.02"}, {"116.02", "117.05"},
                            {"117.05", "111.65"}};
  for (const StepCase& c : steps) EXPECT_EQ(StepCyclic(c.from, NavFrequencies), c.to) << c.from;
}

TEST(StepCyclic, WalksTheAdfListAndWraps) {
  const StepCase steps[] = {{"277", "320"}, {"320", "347"}, {"347", "349"}, {"349", "362"},
                            {"362", "370"}, {"370", "434"}, {"434", "277"}};
  for (const StepCase& c : steps) EXPECT_EQ(StepCyclic(c.from, AdfFrequencies), c.to) << c.from;
}

// Matching is on the exact text, not on the number: "112.9" is not "112.90", and a leading zero, a
// trailing space or a newline is enough to miss. A miss gives the text back instead of jumping to
// the first entry.
TEST(StepCyclic, LeavesATextInNoListUnchanged) {
  for (const char* text : {"", "367", "112.9", "0277", "277 ", "434\n"}) {
    EXPECT_EQ(StepCyclic(text, AdfFrequencies), text) << text;
    EXPECT_EQ(StepCyclic(text, NavFrequencies), text) << text;
  }
  // An entry of the other list is in no list of this box.
  EXPECT_EQ(StepCyclic("434", NavFrequencies), "434");
}

TEST(StepCyclic, TakesTheEntryAfterTheFirstEqualOne) {
  // "a" stands at positions 0 and 2; the first match decides, so the step gives "b" and not "c".
  const std::array<const char*, 7> repeated{"a", "b", "a", "c", "d", "e", "f"};
  EXPECT_EQ(StepCyclic("a", repeated), "b");
  // "x" is both first and last. Taken as the last entry it wraps to position 0, which is "x"
  // again; a plain search from the front would have given "b".
  const std::array<const char*, 7> lastAlsoFirst{"x", "b", "c", "d", "e", "f", "x"};
  EXPECT_EQ(StepCyclic("x", lastAlsoFirst), "x");  // the wrap is tested first
}

// Shows the window and drives it with real key and mouse events sent to the window itself, so Qt's
// own delivery to the focused or clicked control is tested too. The tests start from NAV 112.90 /
// 114.10 and ADF 434 / 370, active before standby.
struct ShownRadios : ::testing::Test {
  ShownRadios() {
    f.show();
    f.BitBtn4->setFocus();
    QApplication::processEvents();
  }
  QWindow* window() { return f.windowHandle(); }
  void Type(char c) { QTest::keyClick(window(), c); }
  // The mouse events go to the window, so a control's centre has to be given in the form's
  // coordinates.
  QPoint CentreOf(const QWidget* w) { return w->mapTo(&f, w->rect().center()); }
  void Click(const QWidget* w, Qt::MouseButton b) {
    QTest::mouseClick(window(), b, {}, CentreOf(w));
  }
  QString NavActive() { return f.Label1->Caption(); }
  QString NavStandby() { return f.Label2->Caption(); }
  QString AdfActive() { return f.Label3->Caption(); }
  QString AdfStandby() { return f.Label4->Caption(); }

  // Must stay declared before s and f: members are initialised in declaration order, and both
  // references are taken from it.
  SimulatorFixture fx;
  SimState& s = fx.s();
  TForm1& f = fx.f();
};

TEST_F(ShownRadios, ColonSwapsTheNavBoxAndForcesARepaint) {
  // No tick meanwhile: on a slow machine it could serve the flag first.
  s.TickSuspended = 1;
  Type(':');
  EXPECT_EQ(NavActive(), "114.10");
  EXPECT_EQ(NavStandby(), "112.90");
  EXPECT_EQ(s.ForceRedraw, 1);
}

TEST_F(ShownRadios, SemicolonSwapsTheAdfBoxAndForcesNothing) {
  Type(';');
  EXPECT_EQ(AdfActive(), "370");
  EXPECT_EQ(AdfStandby(), "434");
  EXPECT_EQ(s.ForceRedraw, 0);
}

TEST_F(ShownRadios, TheSwapButtonsActAsTheKeys) {
  Click(f.Button1, Qt::LeftButton);
  EXPECT_EQ(NavActive(), "114.10");
  EXPECT_EQ(s.ForceRedraw, 1);
  // Cleared by hand, so that the last check sees only what the ADF swap does.
  s.ForceRedraw = 0;
  Click(f.Button2, Qt::LeftButton);
  EXPECT_EQ(AdfActive(), "370");
  EXPECT_EQ(s.ForceRedraw, 0);
}

TEST_F(ShownRadios, SwappingTwiceRestoresBothBoxes) {
  Type(':');
  Type(':');
  Type(';');
  Type(';');
  EXPECT_EQ(NavActive(), "112.90");
  EXPECT_EQ(NavStandby(), "114.10");
  EXPECT_EQ(AdfActive(), "434");
  EXPECT_EQ(AdfStandby(), "370");
}

struct SelectorCase {
  const char* name;
  Qt::MouseButton button;
  bool steps;
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// SelectorCase.
void PrintTo(const SelectorCase& c, std::ostream* os) {
  *os << c.name;
}

class Selectors : public ShownRadios, public ::testing::WithParamInterface<SelectorCase> {};

TEST_P(Selectors, LeftAndRightStepForwardTheMiddleDoesNothing) {
  const SelectorCase& c = GetParam();
  // The last entry of the list tells the directions apart: forward wraps to "111.65", while a step
  // back would give "116.02". The ADF standby does the same from "370", with "434" forward and
  // "362" back.
  s.Radios.NavStandby = "117.05";
  // Writing the state does not touch the labels; this copies it to them before the click.
  ShowRadioFrequencies(s.Radios, f);
  Click(f.Image12, c.button);
  EXPECT_EQ(NavStandby(), c.steps ? "111.65" : "117.05");
  Click(f.Image6, c.button);
  EXPECT_EQ(AdfStandby(), c.steps ? "434" : "370");
  EXPECT_EQ(NavActive(), "112.90");
  EXPECT_EQ(AdfActive(), "434");
  EXPECT_EQ(s.ForceRedraw, 0);
}

// The case's name becomes the end of the test's name, so it must be unique and free of spaces and
// punctuation.
INSTANTIATE_TEST_SUITE_P(Buttons, Selectors,
                         ::testing::Values(SelectorCase{"Left", Qt::LeftButton, true},
                                           SelectorCase{"Right", Qt::RightButton, true},
                                           SelectorCase{"Middle", Qt::MiddleButton, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ShownRadios, EachPressOfADoubleClickStepsOnce) {
  s.Radios.NavStandby = "111.65";
  ShowRadioFrequencies(s.Radios, f);
  // Two steps, 111.65 to 112.90 to 113.60; a second press lost as a mere double click would stop
  // at 112.90.
  QTest::mouseDClick(window(), Qt::LeftButton, {}, CentreOf(f.Image12));
  EXPECT_EQ(NavStandby(), "113.60");
}

TEST_F(ShownRadios, AdfStepKeysStepTheAdfStandbyOnly) {
  // All four keys step forward, whatever the letter or its case; the first step also covers the
  // wrap from the end of the list.
  const char* expected[] = {"277", "320", "347", "349"};  // from "434"
  s.Radios.AdfStandby = "434";
  ShowRadioFrequencies(s.Radios, f);
  int i = 0;
  for (char key : {'i', 'I', 'k', 'K'}) {
    Type(key);
    EXPECT_EQ(AdfStandby(), expected[i++]) << key;
  }
  EXPECT_EQ(NavStandby(), "114.10");
  EXPECT_EQ(AdfActive(), "434");
}

TEST_F(ShownRadios, TheOtherKnobLettersDoNothing) {
  for (char key : {'o', 'O', 'l', 'L'}) Type(key);
  EXPECT_EQ(NavActive(), "112.90");
  EXPECT_EQ(NavStandby(), "114.10");
  EXPECT_EQ(AdfActive(), "434");
  EXPECT_EQ(AdfStandby(), "370");
  EXPECT_EQ(s.ForceRedraw, 0);
}

// The receivers tune the radios' state; the boxes only show it. A caption
// written over by anything else neither tunes a station nor stays.
TEST(RadioState, ACaptionWrittenOverTunesNothingAndTheNextTickShowsTheStateAgain) {
  SimulatorFixture fx;
  SimState& s = fx.s();
  TForm1& f = fx.f();
  // The bearing may change only through the tuning here, so the aircraft gets no throttle.
  s.Throttle = 0;
  s.AircraftX = MapFrameToPixelX(191, f.Image8->width()) + 50;  // east of "112.90"
  // Pixel y grows downwards, so minus 50 is north. With 50 pixels east as well, the aircraft lies
  // on the 045 bearing from the station, the value checked after the first tick.
  s.AircraftY = MapFrameToPixelY(97, f.Image8->height()) - 50;
  SimulationTick(s, f);
  ASSERT_EQ(s.VorBearing, 45);
  // Only the labels are written, not s.Radios. If the receivers read the captions, the next tick
  // would move the bearing away from 45.
  f.Label1->SetCaption("117.05");  // the VOR far to the west
  f.Label3->SetCaption("320");
  SimulationTick(s, f);
  EXPECT_EQ(s.VorBearing, 45);
  EXPECT_EQ(s.DialFlagShown, 0);
  EXPECT_EQ(f.Label1->Caption(), "112.90");
  EXPECT_EQ(f.Label3->Caption(), "434");
}

// No tick is run between the actions and the checks, so each action has to refresh the labels
// itself.
TEST(RadioState, EveryActionChangesTheStateAndTheBoxesShowItAtOnce) {
  SimulatorFixture fx;
  SimState& s = fx.s();
  TForm1& f = fx.f();
  f.Button1->click();
  f.FormKeyPress('i');  // 370, 434, 277
  f.FormKeyPress('k');
  // The swap comes after both steps, so the stepped "277" becomes active and the old active "434"
  // goes to standby.
  f.Button2->click();
  const RadioFrequencies expected{"114.10", "112.90", "277", "434"};
  EXPECT_EQ(s.Radios.NavActive, expected.NavActive);
  EXPECT_EQ(s.Radios.NavStandby, expected.NavStandby);
  EXPECT_EQ(s.Radios.AdfActive, expected.AdfActive);
  EXPECT_EQ(s.Radios.AdfStandby, expected.AdfStandby);
  EXPECT_EQ(f.Label1->Caption(), expected.NavActive);
  EXPECT_EQ(f.Label2->Caption(), expected.NavStandby);
  EXPECT_EQ(f.Label3->Caption(), expected.AdfActive);
  EXPECT_EQ(f.Label4->Caption(), expected.AdfStandby);
}

}  // namespace
