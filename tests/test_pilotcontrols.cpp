// The pilot's controls, driven as the student drives them: keys through the
// window (the key preview sees them before the focused button), the throttle,
// pause, VMC/IMC and clicks on the chart.

#include <gtest/gtest.h>

#include <ostream>

#include <QtTest/QTest>

#include "fixtures.h"
#include "simulator/pilotcontrols.h"
#include "simulator/tick.h"

namespace {

// Drives the simulator through a real shown window, so a keystroke takes the same route as the
// student's. BitBtn4 gets the focus because a bare access letter presses its button while a button
// has the focus; pending events are then processed so showing and focusing have taken effect
// before the first key.
struct ShownSimulator : SimulatorFixture {
  ShownSimulator() {
    f().show();
    f().BitBtn4->setFocus();
    QApplication::processEvents();
  }
  // The window handle is null until the native window exists, so this is valid only after the
  // constructor's show().
  QWindow* window() { return f().windowHandle(); }
  void Type(char c) { QTest::keyClick(window(), c); }
  // For keys that have no character, such as the arrows, and for strokes with modifiers; the char
  // overload keeps upper and lower case distinct.
  void Type(Qt::Key key, Qt::KeyboardModifiers m = Qt::NoModifier) {
    QTest::keyClick(window(), key, m);
  }
};

// One stroke and the signed step it makes on the heading marker.
struct MarkerKey {
  const char* name;
  char key;
  int change;
};
// gtest finds this by argument-dependent lookup and prints the case name on failure instead of the
// struct's raw bytes.
void PrintTo(const MarkerKey& c, std::ostream* os) {
  *os << c.name;
}

class MarkerKeys : public ::testing::TestWithParam<MarkerKey> {};

// Type() sends a press and a release, yet a character key steps only once: '7' takes 100 to 95,
// not 90. The arrows differ, see the next test.
TEST_P(MarkerKeys, StepTheHeadingMarkerOncePerStroke) {
  ShownSimulator sim;
  sim.s().HeadingMarker = 100;
  sim.Type(GetParam().key);
  EXPECT_EQ(sim.s().HeadingMarker, 100 + GetParam().change);
}

INSTANTIATE_TEST_SUITE_P(Keys, MarkerKeys,
                         ::testing::Values(MarkerKey{"Six", '6', 1}, MarkerKey{"Four", '4', -1},
                                           MarkerKey{"Nine", '9', 5}, MarkerKey{"Seven", '7', -5},
                                           MarkerKey{"LowerP", 'p', 5}, MarkerKey{"UpperP", 'P', 5},
                                           MarkerKey{"LowerM", 'm', -5},
                                           MarkerKey{"UpperM", 'M', -5}),
                         [](const auto& info) { return std::string(info.param.name); });

// Each half of the stroke counts: Right goes 100, 101 on press, 102 on release. Up likewise moves
// the lever two notches, from 8 to 6, and the throttle is 8 minus the position, hence 2.
TEST(PilotKeys, AnArrowStrokeActsOnPressAndOnRelease) {
  ShownSimulator sim;
  sim.s().HeadingMarker = 100;
  sim.Type(Qt::Key_Right);
  EXPECT_EQ(sim.s().HeadingMarker, 102);
  sim.Type(Qt::Key_Left);
  EXPECT_EQ(sim.s().HeadingMarker, 100);
  sim.Type(Qt::Key_Up);
  EXPECT_EQ(sim.f().TrackBar1->Position(), 6);
  EXPECT_EQ(sim.s().Throttle, 2);
}

// The first press and release give 102, the three repeated pairs add one each for 105, and the
// final real release adds the last one for 106. A repeated release must add nothing, or the pairs
// would count double.
TEST(PilotKeys, AutoRepeatActsOncePerRepeatedPressAndOnceOnTheRelease) {
  ShownSimulator sim;
  sim.s().HeadingMarker = 100;
  QTest::keyPress(sim.window(), Qt::Key_Right);
  QTest::sendKeyEvent(QTest::Release, sim.window(), Qt::Key_Right, QString(), Qt::NoModifier);
  // A held key: press, then release(auto-repeat) + press(auto-repeat) pairs.
  for (int i = 0; i < 3; ++i) {
    // The last argument marks the event as auto-repeat. sendEvent delivers synchronously and takes
    // no ownership, so events on the stack are fine.
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Right, Qt::NoModifier, QString(), true);
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier, QString(), true);
    QApplication::sendEvent(sim.window(), &release);
    QApplication::sendEvent(sim.window(), &press);
  }
  EXPECT_EQ(sim.s().HeadingMarker, 105);
  QTest::keyRelease(sim.window(), Qt::Key_Right);
  EXPECT_EQ(sim.s().HeadingMarker, 106);
}

// The lever has eight steps, so the last two of ten '8' strokes change nothing. From 7, ten '2'
// strokes likewise stop at 0 instead of going negative.
TEST(PilotKeys, ThrottleKeysStopAtTheEnds) {
  ShownSimulator sim;
  for (int i = 0; i < 10; ++i) sim.Type('8');
  EXPECT_EQ(sim.f().TrackBar1->Position(), 0);
  EXPECT_EQ(sim.s().Throttle, 8);
  sim.Type('2');
  EXPECT_EQ(sim.s().Throttle, 7);
  for (int i = 0; i < 10; ++i) sim.Type('2');
  EXPECT_EQ(sim.s().Throttle, 0);
}

TEST(PilotKeys, AnyCharacterResynchronisesTheThrottle) {
  ShownSimulator sim;
  sim.f().TrackBar1->SetPosition(3);
  EXPECT_EQ(sim.s().Throttle, 0);  // moving it from code does not notify
  // The letter moves no lever; handling it rereads position 3, and 8 - 3 gives throttle 5.
  sim.Type('o');
  EXPECT_EQ(sim.s().Throttle, 5);
}

// Key and button toggle the same Running flag, but only the click recolours the caption: black
// when it resumes, red when it pauses. The first click here therefore resumes what the key paused.
TEST(PilotKeys, FiveTogglesThePauseWithoutTouchingTheButtonColour) {
  ShownSimulator sim;
  const QColor before = sim.f().BitBtn5->FontColor();
  sim.Type('5');
  EXPECT_EQ(sim.s().Running, 0);
  EXPECT_EQ(sim.f().BitBtn5->FontColor(), before);
  sim.f().BitBtn5->click();
  EXPECT_EQ(sim.s().Running, 1);
  EXPECT_EQ(sim.f().BitBtn5->FontColor(), QColor(0, 0, 0));
  sim.f().BitBtn5->click();
  EXPECT_EQ(sim.f().BitBtn5->FontColor(), QColor(255, 0, 0));
}

TEST(PilotKeys, CloseKeysHideTheWindowAndLeaveTheTickRunning) {
  for (char key : {'?', ',', '\x1b'}) {
    // A fresh simulator for each key, since the previous stroke hid its window.
    ShownSimulator sim;
    if (key == '\x1b')
      sim.Type(Qt::Key_Escape);
    else
      sim.Type(key);
    EXPECT_FALSE(sim.f().isVisible()) << key;
    EXPECT_EQ(sim.s().TickSuspended, 0);
  }
}

// The access letter follows the caption: once 'v' has turned "&VMC" into "IM&C", it is 'c' that
// presses the same button to go back.
TEST(PilotKeys, BareAccessLettersPressTheirButtonsWhileAButtonHasTheFocus) {
  ShownSimulator sim;
  sim.Type('a');
  EXPECT_EQ(sim.s().Running, 0);
  sim.Type('v');
  EXPECT_EQ(sim.s().Conditions, 2);
  EXPECT_EQ(sim.f().BitBtn6->text(), "IM&C");
  sim.Type('c');
  EXPECT_EQ(sim.s().Conditions, 1);
  EXPECT_EQ(sim.f().BitBtn6->text(), "&VMC");
}

TEST(PilotKeys, AltAndTheLetterPressesTheButtonToo) {
  ShownSimulator sim;
  sim.Type(Qt::Key_A, Qt::AltModifier);
  EXPECT_EQ(sim.s().Running, 0);
}

TEST(PilotControls, MovingTheTrackBarSetsTheThrottleAndGivesTheFocusBack) {
  ShownSimulator sim;
  sim.f().TrackBar1->setFocus();
  // triggerAction acts like a user's move and notifies, unlike SetPosition. One step down takes
  // the lever from 8 to 7, so the throttle becomes 1.
  sim.f().TrackBar1->triggerAction(QAbstractSlider::SliderSingleStepSub);
  EXPECT_EQ(sim.f().TrackBar1->Position(), 7);
  EXPECT_EQ(sim.s().Throttle, 1);
  EXPECT_EQ(sim.f().focusWidget(), sim.f().BitBtn4);
}

TEST(PilotControls, ImcHidesTheAircraftSomewhereNewWithTheThrottleClosed) {
  ShownSimulator sim;
  SimState& s = sim.s();
  // Opens the throttle first, so that its closing by IMC can be seen.
  sim.Type('8');
  sim.f().BitBtn6->click();
  EXPECT_EQ(s.Conditions, 2);
  EXPECT_EQ(s.Throttle, 0);
  EXPECT_EQ(sim.f().TrackBar1->Position(), 8);
  EXPECT_GE(s.AircraftX, 0);
  EXPECT_LT(s.AircraftX, 1024);
  EXPECT_GE(s.AircraftY, 0);
  EXPECT_LT(s.AircraftY, 660);
  EXPECT_EQ(s.AircraftX, std::floor(s.AircraftX));
  EXPECT_GE(s.HeadingMarker, 0);
  EXPECT_LE(s.HeadingMarker, 358);
  EXPECT_EQ(s.Heading, s.HeadingMarker);
  EXPECT_EQ(s.ForceRedraw, 0);

  // Going back to VMC must reveal the aircraft where it was hidden, so the position stays and only
  // a redraw is requested.
  const double x = s.AircraftX;
  sim.f().BitBtn6->click();
  EXPECT_EQ(s.Conditions, 1);
  EXPECT_EQ(s.AircraftX, x);
  EXPECT_EQ(s.ForceRedraw, 1);
}

TEST(PilotControls, ImcPlacesTheAircraftAllOverTheMap) {
  ShownSimulator sim;
  // The starting extremes lie outside the map, so the first sample replaces both. Reading after
  // the second click is fine because VMC keeps the position IMC drew.
  double minX = 1e9, maxX = -1;
  for (int i = 0; i < 40; ++i) {
    sim.f().BitBtn6->click();
    sim.f().BitBtn6->click();
    QTest::qWait(2);  // a new seed from the clock
    minX = std::min(minX, sim.s().AircraftX);
    maxX = std::max(maxX, sim.s().AircraftX);
  }
  EXPECT_LT(minX, 400);
  EXPECT_GT(maxX, 600);
}

// The chart the screen shows lies between the screen's top and the instrument
// panel's; the rest of the map image is above the screen or under the panel.
class ImcOnEveryScreen : public ::testing::TestWithParam<QSize> {};

TEST_P(ImcOnEveryScreen, HidesTheWholeSymbolWithinTheChartTheScreenShows) {
  SimulatorFixture sim(GetParam());
  SimState& s = sim.s();
  TForm1& f = sim.f();
  const QPoint mapOnScreen = f.Image8->mapTo(&f, QPoint(0, 0));
  // The visible part in the chart's own coordinates. With the chart at y = -100 and the panel's
  // top at 400, rows 100 to 499 show.
  const QRect visible(0, -mapOnScreen.y(), f.Image8->width(),
                      f.Panel1->mapTo(&f, QPoint(0, 0)).y());
  // Both checks make sure the visible strip really lies on the chart; otherwise the containment
  // checks below would mean nothing.
  ASSERT_GT(mapOnScreen.y(), -f.Image8->height());
  ASSERT_LT(visible.bottom(), f.Image8->height());
  const QSize symbol = f.Image9->size();
  // Start at the opposite ends so that the first symbol replaces both.
  int highest = visible.bottom(), lowest = visible.top();
  for (int i = 0; i < 60; ++i) {
    f.BitBtn6Click();  // IMC
    // The tick turns the aircraft's position into SymbolLeft and SymbolTop, so it must run before
    // they are read.
    SimulationTick(s, f);
    const QRect shown(s.SymbolLeft, s.SymbolTop, symbol.width(), symbol.height());
    EXPECT_TRUE(visible.contains(shown)) << s.AircraftX << "," << s.AircraftY;
    // Nor under a control over the chart (the VMC/IMC button, the symbol's
    // placeholder): a Ctrl+click anywhere on the symbol reaches the chart.
    // Points closer than the smallest control's side find any of them.
    const int step = std::max(1, f.BitBtn6->height() / 2);
    // The loops run one step past the edge and the point is clamped back, so the last row and
    // column are always tested. From 0 to 65 by 12, the samples end 60, then 72 clamped to 65.
    for (int y = shown.top(); y <= shown.bottom() + step; y += step)
      for (int x = shown.left(); x <= shown.right() + step; x += step) {
        const QPoint at(std::min(x, shown.right()), std::min(y, shown.bottom()));
        ASSERT_EQ(f.Client()->childAt(f.Image8->mapTo(f.Client(), at)), f.Image8)
            << "symbol at " << s.AircraftX << "," << s.AircraftY << ", point " << at.x() << ","
            << at.y();
      }
    highest = std::min(highest, shown.top());
    lowest = std::max(lowest, shown.bottom());
    // The button toggles, so without this the next round's first click would leave IMC instead of
    // entering it.
    f.BitBtn6Click();  // VMC
    QTest::qWait(2);   // a new seed from the clock
  }
  // Drawn over the whole visible chart, not a corner of it.
  EXPECT_LT(highest, visible.top() + visible.height() / 3);
  EXPECT_GT(lowest, visible.bottom() - visible.height() / 3);
}

INSTANTIATE_TEST_SUITE_P(Screens, ImcOnEveryScreen,
                         ::testing::Values(QSize(800, 600), QSize(1280, 1024), QSize(1920, 1080)),
                         [](const auto& info) {
                           return "S" + std::to_string(info.param.width()) + "x" +
                                  std::to_string(info.param.height());
                         });

// The controls on parts of their own, no window: a small chart whose left
// three quarters lie under a control leaves the aircraft only the strip on
// the right; a chart covered whole still gets a place on it.
struct BareControls {
  // Order matters: controls is declared last because it takes the state and the widgets, and so it
  // is also destroyed first. The host owns the three child widgets and deletes them. The close
  // callback captures this, so the object must stay where it was built.
  SimState state;
  QWidget host;
  TrackBar* lever = new TrackBar(&host, 0, 8);
  Button* pause = new Button(&host, "P&ause ");
  Button* conditions = new Button(&host, "&VMC");
  int closes = 0;
  PilotControls controls{state, {lever, pause, conditions, &host, [this] { ++closes; },
                                 [](int) {}, [] {}, {}}};
};

TEST(PilotControls, OnTheirOwnPartsTheyHideTheAircraftClearOfTheControls) {
  BareControls bare;
  const QSize symbol(21, 21);
  const QRect chart(0, 0, 200, 100);
  // A 21-pixel symbol reaches 10 pixels each side of its centre. Columns 0 to 149 are covered, so
  // the centre lies from 150 + 10 = 160 to 199 - 10 = 189, and vertically from 10 to 89.
  const ChartGeometry halfCovered{chart, symbol, {QRect(0, 0, 150, 100)}, 1024};
  for (int i = 0; i < 30; ++i) {
    bare.controls.ConditionsClicked(halfCovered);  // IMC
    ASSERT_EQ(bare.state.Conditions, 2);
    EXPECT_GE(bare.state.AircraftX, 160);
    EXPECT_LE(bare.state.AircraftX, 189);
    EXPECT_GE(bare.state.AircraftY, 10);
    EXPECT_LE(bare.state.AircraftY, 89);
    bare.controls.ConditionsClicked(halfCovered);  // VMC
    QTest::qWait(1);                               // a new seed from the clock
  }
  EXPECT_EQ(bare.conditions->text(), "&VMC");
  // No clear place exists here, so being under the control is accepted, but the whole symbol must
  // still fit on the chart.
  const ChartGeometry covered{chart, symbol, {chart}, 1024};
  bare.controls.ConditionsClicked(covered);
  EXPECT_TRUE(chart.adjusted(10, 10, -10, -10)
                  .contains(QPoint(bare.state.AircraftX, bare.state.AircraftY)));
  bare.controls.KeyPress(QChar(27));
  EXPECT_EQ(bare.closes, 1);
}

// The press already places the aircraft and asks for a redraw; the release then overrides it with
// its own point. The throttle opened beforehand stays at 1, unlike on entering IMC.
TEST(PilotControls, AClickOnTheChartPlacesTheAircraftWhereTheButtonIsReleased) {
  ShownSimulator sim;
  SimState& s = sim.s();
  sim.Type('8');
  QTest::mousePress(sim.f().Image8, Qt::LeftButton, {}, QPoint(100, 200));
  EXPECT_EQ(s.AircraftX, 100);
  EXPECT_EQ(s.AircraftY, 200);
  EXPECT_EQ(s.ForceRedraw, 1);
  QTest::mouseRelease(sim.f().Image8, Qt::LeftButton, {}, QPoint(300, 250));
  EXPECT_EQ(s.AircraftX, 300);
  EXPECT_EQ(s.AircraftY, 250);
  EXPECT_EQ(s.Throttle, 1);
}

// The symbol is placed by its top left corner, 33 pixels left of and above the aircraft: (100,
// 200) gives (67, 167). The right button places it as well.
TEST(PilotControls, AtThrottleZeroAClickPutsTheSymbolCentreThere) {
  ShownSimulator sim;
  QTest::mouseClick(sim.f().Image8, Qt::RightButton, {}, QPoint(100, 200));
  SimulationTick(sim.s(), sim.f());
  EXPECT_EQ(sim.s().SymbolLeft, 100 - 33);
  EXPECT_EQ(sim.s().SymbolTop, 200 - 33);
}

// The placeholder lies over the chart, so childAt finds it first and the click does not reach the
// chart: AircraftX stays 512.
TEST(PilotControls, TheInvisibleSymbolPlaceholderTakesTheClicksOverIt) {
  ShownSimulator sim;
  const QPoint inside = sim.f().Image9->geometry().center();
  QWidget* hit = sim.f().Client()->childAt(inside);
  EXPECT_EQ(hit, sim.f().Image9);
  QTest::mouseClick(sim.f().Image9, Qt::LeftButton, {}, QPoint(5, 5));
  EXPECT_EQ(sim.s().AircraftX, 512);
}

}  // namespace
