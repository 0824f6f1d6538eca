// The ways into the simulator and out of it, driven as the student drives
// them: the simulator is shown modally, so what happens while it is open is
// scheduled beforehand on timers that fire inside its loop. The ways that end
// the program are run inside the application's own event loop, which they end.

#include <gtest/gtest.h>

#include <QTimer>
#include <QtTest/QTest>

#include <functional>
#include <ostream>

#include "shell/form3.h"
#include "shell/session.h"
#include "shell/taskbar.h"
#include "simulator/form1.h"

namespace {

struct Program {
  Program() : taskbar(s), form3({1024, 768}), form1(s, {1024, 768}) {
    form3.FormCreate();
    form1.FormCreate();
    session = std::make_unique<SimulatorSession>(s, form1, taskbar);
    form3.SetSimulator(session.get());
    form3.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&form3));
    // The pointer starts in a corner, wherever an earlier test left it.
    QTest::mouseMove(form3.windowHandle(), QPoint(1, 1));
  }

  // Runs f on the event loop after ms milliseconds, unless the test is over.
  void Later(int ms, std::function<void()> f) { QTimer::singleShot(ms, &context, std::move(f)); }

  // Runs the application's event loop as the program does; a way out of the
  // program ends it with the exit code. A test that never ends it fails.
  int RunUntilTheProgramEnds() {
    Later(10000, [] { QCoreApplication::exit(-1); });
    return QCoreApplication::exec();
  }

  // What the simulator looks like while it is open.
  struct Open {
    bool visible = false, fullScreen = false, modal = false, taskbarHidden = false;
    int32_t tickSuspended = -1;
  };
  Open Look() {
    return {form1.isVisible(), form1.isFullScreen(), QApplication::activeModalWidget() == &form1,
            taskbar.Hidden(), s.TickSuspended};
  }
  void LookLater(int ms, Open& into) {
    Later(ms, [this, &into] { into = Look(); });
  }

  QPoint GoCentre() { return form3.Panel1->mapTo(&form3, form3.Image6->geometry().center()); }

  SimState s;
  Taskbar taskbar;
  TForm3 form3;
  TForm1 form1;
  std::unique_ptr<SimulatorSession> session;
  QObject context;
};

struct WayIn {
  const char* name;
  std::function<void(Program&)> enter;
};
void PrintTo(const WayIn& p, std::ostream* os) {
  *os << p.name;
}

class WaysInWithTheTaskbarHidden : public ::testing::TestWithParam<WayIn> {};

TEST_P(WaysInWithTheTaskbarHidden, OpenTheSimulatorModallyAndTheHelpButtonComesBack) {
  Program p;
  Program::Open open;
  p.LookLater(50, open);
  p.Later(100, [&p] { p.form1.BitBtn2->click(); });
  GetParam().enter(p);

  EXPECT_TRUE(open.visible);
  EXPECT_TRUE(open.modal);
  EXPECT_TRUE(open.taskbarHidden);
  EXPECT_TRUE(open.fullScreen);  // over the desktop's panels
  EXPECT_EQ(open.tickSuspended, 0);
  // Back on the start screen: taskbar shown, tick frozen.
  EXPECT_FALSE(p.form1.isVisible());
  EXPECT_FALSE(p.taskbar.Hidden());
  EXPECT_EQ(p.s.TickSuspended, 1);
  EXPECT_TRUE(p.form3.Image5->isHidden());
}

INSTANTIATE_TEST_SUITE_P(
    Ways, WaysInWithTheTaskbarHidden,
    ::testing::Values(WayIn{"EnterButton", [](Program& p) { p.form3.BitBtn2->click(); }},
                      WayIn{"EnterKey",
                            [](Program& p) {
                              QTest::keyClick(p.form3.windowHandle(), Qt::Key_Return);
                            }},
                      WayIn{"AccessKeyA",
                            [](Program& p) {
                              QTest::keyClick(p.form3.windowHandle(), Qt::Key_A, Qt::AltModifier);
                            }},
                      WayIn{"LitGo",
                            [](Program& p) {
                              QTest::mouseMove(p.form3.windowHandle(), p.GoCentre());  // lights it
                              QTest::mouseClick(p.form3.windowHandle(), Qt::LeftButton, {},
                                                p.GoCentre());
                            }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(WaysIn, TheUnlitGoUnderARestingPointerEntersWithTheTaskbarUntouched) {
  Program p;
  QWindow* window = p.form3.windowHandle();
  // In by the lit button and back by help: the button is out again under
  // the pointer, which has not moved.
  p.Later(50, [&p] { p.form1.BitBtn2->click(); });
  QTest::mouseMove(window, p.GoCentre());
  QTest::mouseClick(window, Qt::LeftButton, {}, p.GoCentre());
  ASSERT_FALSE(p.form3.Image6->isHidden());

  Program::Open open;
  p.LookLater(50, open);
  p.Later(100, [&p] { p.form1.BitBtn2->click(); });
  QTest::mouseClick(window, Qt::LeftButton, {}, p.GoCentre());
  EXPECT_TRUE(open.visible);
  EXPECT_FALSE(open.taskbarHidden);
  EXPECT_FALSE(open.fullScreen);
  EXPECT_EQ(open.tickSuspended, 0);
  EXPECT_EQ(p.form1.geometry(), QRect(0, 0, 1024, 768));
}

struct ClosingKey {
  const char* name;
  Qt::Key key;
  char text;
};
void PrintTo(const ClosingKey& p, std::ostream* os) {
  *os << p.name;
}

class KeysThatCloseTheSimulator : public ::testing::TestWithParam<ClosingKey> {};

TEST_P(KeysThatCloseTheSimulator, ShowTheTaskbarAgainAndLeaveTheTickRunning) {
  Program p;
  p.Later(50, [&p] {
    QWindow* w = p.form1.windowHandle();
    if (GetParam().text)
      QTest::keyClick(w, GetParam().text);
    else
      QTest::keyClick(w, GetParam().key);
  });
  p.form3.BitBtn2Click();
  EXPECT_FALSE(p.form1.isVisible());
  EXPECT_FALSE(p.taskbar.Hidden());
  EXPECT_EQ(p.s.TickSuspended, 0);
  EXPECT_TRUE(p.form3.isVisible());  // the program goes on
}

INSTANTIATE_TEST_SUITE_P(Keys, KeysThatCloseTheSimulator,
                         ::testing::Values(ClosingKey{"QuestionMark", Qt::Key_Question, '?'},
                                           ClosingKey{"Comma", Qt::Key_Comma, ','},
                                           ClosingKey{"Escape", Qt::Key_Escape, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// Flying east at full throttle from the chart's left part: every tick moves
// the aircraft 2 pixels.
void FlyEast(Program& p) {
  p.form1.TrackBar1->SetPosition(0);
  p.s.Throttle = 8;
  p.s.Heading = 90;
  p.s.HeadingMarker = 90;
  p.s.AircraftX = 100;
}

double AfterAWhile(Program& p) {
  QTest::qWait(600);  // four ticks
  return p.s.AircraftX;
}

TEST(LeavingTheSimulator, AfterEscapeTheAircraftFliesOnUnseen) {
  Program p;
  p.Later(200, [&p] { QTest::keyClick(p.form1.windowHandle(), Qt::Key_Escape); });
  FlyEast(p);
  p.form3.BitBtn2Click();
  const double left = p.s.AircraftX;
  EXPECT_GT(AfterAWhile(p), left);
}

TEST(LeavingTheSimulator, AfterHelpTheAircraftWaitsWhereItWasAndFliesOnWhenEnteredAgain) {
  Program p;
  p.Later(200, [&p] { p.form1.BitBtn2->click(); });
  FlyEast(p);
  p.form3.BitBtn2Click();
  const double left = p.s.AircraftX;
  EXPECT_GT(left, 100);  // it flew while open
  EXPECT_EQ(AfterAWhile(p), left);

  p.Later(400, [&p] { p.form1.BitBtn2->click(); });
  p.form3.BitBtn2Click();
  // On from where it was, a few ticks further, not from the chart's centre.
  EXPECT_GT(p.s.AircraftX, left);
  EXPECT_LE(p.s.AircraftX, left + 2 * 4);
}

TEST(LeavingTheSimulator, MinimiseShowsTheTaskbarAndRestoringKeepsItShown) {
  Program p;
  bool minimisedBoth = false;
  Program::Open restored;
  p.Later(50, [&p] { p.form1.BitBtn3->click(); });
  p.Later(100, [&] {
    minimisedBoth = p.form1.isMinimized() && p.form3.isMinimized() && !p.taskbar.Hidden();
    p.form1.showNormal();  // the student restores it from the desktop
  });
  p.LookLater(150, restored);
  p.Later(200, [&p] { p.form1.BitBtn2->click(); });
  p.form3.BitBtn2Click();
  EXPECT_TRUE(minimisedBoth);
  EXPECT_TRUE(restored.visible);  // still open while minimised
  EXPECT_FALSE(restored.taskbarHidden);
  EXPECT_FALSE(restored.fullScreen);
  // Back by help: the start screen is the window the student comes back to.
  EXPECT_FALSE(p.form3.isMinimized());
}

TEST(LeavingTheSimulator, TheQuitButtonShowsTheTaskbarAndEndsTheProgramWithCodeZero) {
  Program p;
  bool hiddenWhileOpen = false;
  p.Later(0, [&p] { p.form3.BitBtn2Click(); });
  p.Later(100, [&] {
    hiddenWhileOpen = p.taskbar.Hidden();
    p.form1.BitBtn1->click();
  });
  EXPECT_EQ(p.RunUntilTheProgramEnds(), 0);
  EXPECT_TRUE(hiddenWhileOpen);
  EXPECT_FALSE(p.taskbar.Hidden());
}

struct WayOut {
  const char* name;
  std::function<void(Program&)> leave;
};
void PrintTo(const WayOut& p, std::ostream* os) {
  *os << p.name;
}

class WaysOutOfTheStartScreen : public ::testing::TestWithParam<WayOut> {};

TEST_P(WaysOutOfTheStartScreen, EndTheProgramWithCodeZero) {
  Program p;
  p.Later(0, [&p] { GetParam().leave(p); });
  EXPECT_EQ(p.RunUntilTheProgramEnds(), 0);
  EXPECT_FALSE(p.taskbar.Hidden());
  EXPECT_FALSE(p.form1.isVisible());
}

INSTANTIATE_TEST_SUITE_P(
    Ways, WaysOutOfTheStartScreen,
    ::testing::Values(WayOut{"Escape",
                             [](Program& p) {
                               QTest::keyClick(p.form3.windowHandle(), Qt::Key_Escape);
                             }},
                      WayOut{"QuitButton", [](Program& p) { p.form3.BitBtn1->click(); }},
                      WayOut{"AccessKeyQ",
                             [](Program& p) {
                               QTest::keyClick(p.form3.windowHandle(), Qt::Key_Q, Qt::AltModifier);
                             }},
                      WayOut{"CloseButton", [](Program& p) { p.form3.Button2->click(); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(StartScreenMinimise, TheUnderscoreButtonMinimisesTheStartScreen) {
  Program p;
  p.form3.Button1->click();
  EXPECT_TRUE(p.form3.isMinimized());
  EXPECT_FALSE(p.form1.isVisible());
}

}  // namespace
