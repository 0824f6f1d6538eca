// The ways into the simulator and out of it, driven as the student drives
// them: what happens while it is open is scheduled beforehand on timers, and
// a way in is followed until the simulator has closed again. The ways that
// end the program are run inside the application's own event loop, which
// they end.

#include <gtest/gtest.h>

#include <QTimer>
#include <QtTest/QTest>

#include <functional>
#include <ostream>
#include <utility>
#include <vector>

#include "config/param.h"
#include "config/windpanel.h"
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
    param = new Tparam(s, form1);  // owned by form1
    param->FormCreate();
    form3.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&form3));
    // The pointer starts in a corner, wherever an earlier test left it.
    QTest::mouseMove(form3.windowHandle(), QPoint(1, 1));
  }

  // Runs f on the event loop after ms milliseconds, unless the test is over.
  void Later(int ms, std::function<void()> f) { QTimer::singleShot(ms, &context, std::move(f)); }

  // Takes a way in and runs the events until the simulator has closed again
  // (the timers set beforehand close it); one left open fails.
  void UntilClosed(const std::function<void()>& wayIn) {
    wayIn();
    EXPECT_TRUE(QTest::qWaitFor([this] { return !session->IsOpen(); }, 10000));
  }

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
  Tparam* param = nullptr;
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
  p.UntilClosed([&] { GetParam().enter(p); });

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

const std::vector<WayIn> WaysInWithTheTaskbarHiddenList{
    WayIn{"EnterButton", [](Program& p) { p.form3.BitBtn2->click(); }},
    WayIn{"EnterKey", [](Program& p) { QTest::keyClick(p.form3.windowHandle(), Qt::Key_Return); }},
    WayIn{"AccessKeyA",
          [](Program& p) { QTest::keyClick(p.form3.windowHandle(), Qt::Key_A, Qt::AltModifier); }},
    WayIn{"LitGo", [](Program& p) {
            QTest::mouseMove(p.form3.windowHandle(), p.GoCentre());  // lights it
            QTest::mouseClick(p.form3.windowHandle(), Qt::LeftButton, {}, p.GoCentre());
          }}};

INSTANTIATE_TEST_SUITE_P(Ways, WaysInWithTheTaskbarHidden,
                         ::testing::ValuesIn(WaysInWithTheTaskbarHiddenList),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(WaysIn, TheUnlitGoUnderARestingPointerEntersWithTheTaskbarUntouched) {
  Program p;
  QWindow* window = p.form3.windowHandle();
  // In by the lit button and back by help: the button is out again under
  // the pointer, which has not moved.
  p.Later(50, [&p] { p.form1.BitBtn2->click(); });
  p.UntilClosed([&] {
    QTest::mouseMove(window, p.GoCentre());
    QTest::mouseClick(window, Qt::LeftButton, {}, p.GoCentre());
  });
  ASSERT_FALSE(p.form3.Image6->isHidden());

  Program::Open open;
  p.LookLater(50, open);
  p.Later(100, [&p] { p.form1.BitBtn2->click(); });
  p.UntilClosed([&] { QTest::mouseClick(window, Qt::LeftButton, {}, p.GoCentre()); });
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
  p.UntilClosed([&p] { p.form3.BitBtn2Click(); });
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
  p.UntilClosed([&p] { p.form3.BitBtn2Click(); });
  const double left = p.s.AircraftX;
  EXPECT_GT(AfterAWhile(p), left);
}

TEST(LeavingTheSimulator, AfterHelpTheAircraftWaitsWhereItWasAndFliesOnWhenEnteredAgain) {
  Program p;
  p.Later(200, [&p] { p.form1.BitBtn2->click(); });
  FlyEast(p);
  p.UntilClosed([&p] { p.form3.BitBtn2Click(); });
  const double left = p.s.AircraftX;
  EXPECT_GT(left, 100);  // it flew while open
  EXPECT_EQ(AfterAWhile(p), left);

  p.Later(400, [&p] { p.form1.BitBtn2->click(); });
  p.UntilClosed([&p] { p.form3.BitBtn2Click(); });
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
  p.UntilClosed([&p] { p.form3.BitBtn2Click(); });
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

// The panels that may be open over the simulator when it closes.
enum class Panels { None, Configuration, WindOverConfiguration };

const char* NameOf(Panels panels) {
  switch (panels) {
    case Panels::None:
      return "NoPanel";
    case Panels::Configuration:
      return "Configuration";
    default:
      return "WindOverConfiguration";
  }
}

void OpenPanels(Program& p, Panels panels) {
  if (panels == Panels::None) return;
  p.form1.BitBtn4->click();                                                // "Co&nfig."
  if (panels == Panels::WindOverConfiguration) p.param->Button7->click();  // "Vent (&W)"
}

bool ShownAsOpened(Program& p, Panels panels) {
  return p.param->isVisible() == (panels != Panels::None) &&
         p.param->Wind()->isVisible() == (panels == Panels::WindOverConfiguration);
}

// Shown, or left to be shown with the simulator when it comes back.
bool AnyPanelLeft(Program& p) {
  return p.param->isVisibleTo(&p.form1) || p.param->Wind()->isVisibleTo(&p.form1);
}

void Key(Program& p, char text) {
  QTest::keyClick(p.form1.windowHandle(), text);
}
void Escape(Program& p) {
  QTest::keyClick(p.form1.windowHandle(), Qt::Key_Escape);
}

// Escape as many times as it takes: each press closes the panel on top,
// then the simulator.
void EscapeUntilClosed(Program& p) {
  for (int i = 0; i < 3 && p.form1.isVisible(); ++i) Escape(p);
}

// A simulator key while a panel is open is the panel's, and closes nothing;
// once the student has closed the panels with Escape, it closes the simulator.
void KeyThroughThePanels(Program& p, char text) {
  const bool panels = AnyPanelLeft(p);
  Key(p, text);
  if (panels) {
    EXPECT_TRUE(p.form1.isVisible());
    EXPECT_TRUE(AnyPanelLeft(p));
    while (AnyPanelLeft(p) && p.form1.isVisible()) Escape(p);
    Key(p, text);
  }
}

struct SimulatorExit {
  std::string name;
  Panels panels;
  std::function<void(Program&)> leave;
  int32_t tickSuspended;  // afterwards: only help freezes the simulation
};
void PrintTo(const SimulatorExit& c, std::ostream* os) {
  *os << c.name;
}

std::vector<SimulatorExit> SimulatorExits() {
  struct Way {
    const char* name;
    std::function<void(Program&)> leave;
    int32_t tickSuspended;
  };
  const std::vector<Way> ways{
      {"Escape", EscapeUntilClosed, 0},
      {"QuestionMark", [](Program& p) { KeyThroughThePanels(p, '?'); }, 0},
      {"Comma", [](Program& p) { KeyThroughThePanels(p, ','); }, 0},
      {"WindowManagerClose", [](Program& p) { p.form1.windowHandle()->close(); }, 0},
      {"HelpButton", [](Program& p) { p.form1.BitBtn2->click(); }, 1},
      {"MinimiseAndRestore",
       [](Program& p) {
         const bool panels = AnyPanelLeft(p);
         MinimiseApplication();  // from the desktop, the panels still open
         EXPECT_TRUE(p.form1.isMinimized() && p.form3.isMinimized());
         p.form3.showNormal();  // back from the taskbar's entry
         EXPECT_TRUE(p.form1.isVisible() && !p.form1.isMinimized());
         EXPECT_EQ(AnyPanelLeft(p), panels);  // as the student left them
         EscapeUntilClosed(p);
       },
       0},
  };
  std::vector<SimulatorExit> exits;
  for (Panels panels : {Panels::None, Panels::Configuration, Panels::WindOverConfiguration})
    for (const Way& way : ways)
      exits.push_back(
          {std::string(way.name) + "With" + NameOf(panels), panels, way.leave, way.tickSuspended});
  return exits;
}

class WaysOutWithPanelsOpen : public ::testing::TestWithParam<SimulatorExit> {};

TEST_P(WaysOutWithPanelsOpen, LeaveTheProgramAsEscapeDoesAndEveryWayInWorksAgain) {
  const SimulatorExit& c = GetParam();
  Program p;
  bool opened = false, closed = false, rescued = false;
  p.Later(50, [&] {
    OpenPanels(p, c.panels);
    opened = ShownAsOpened(p, c.panels);
    c.leave(p);
    closed = !p.form1.isVisible();
  });
  // Should the simulator stay open, this closes it so that the test fails
  // rather than hangs.
  p.Later(5000, [&] {
    rescued = p.form1.isVisible();
    if (rescued) p.form1.close();
  });
  p.UntilClosed([&p] { p.form3.BitBtn2Click(); });
  ASSERT_TRUE(opened);
  EXPECT_TRUE(closed);
  EXPECT_FALSE(rescued);
  // As after Escape: no panel left to come back, the start screen taking
  // input, the taskbar shown, the simulator's keys its own again.
  EXPECT_FALSE(AnyPanelLeft(p));
  EXPECT_FALSE(p.session->IsOpen());
  EXPECT_TRUE(p.form3.isEnabled());
  EXPECT_FALSE(p.taskbar.Hidden());
  EXPECT_EQ(p.s.TickSuspended, c.tickSuspended);
  EXPECT_EQ(p.form1.Keys()->Override(), nullptr);

  // Every way in opens the simulator bare, its panel opens and closes, and
  // its own key closes it.
  for (const WayIn& in : WaysInWithTheTaskbarHiddenList) {
    bool bare = false, panelOpened = false, panelClosed = false;
    p.Later(50, [&] {
      bare = p.form1.isVisible() && p.session->IsOpen() && !AnyPanelLeft(p) && !p.form3.isEnabled();
      p.form1.BitBtn4->click();
      panelOpened = p.param->isVisible();
      Escape(p);
      panelClosed = !p.param->isVisible() && p.form1.isVisible();
      Key(p, '?');
    });
    p.UntilClosed([&] { in.enter(p); });
    EXPECT_TRUE(bare) << in.name;
    EXPECT_TRUE(panelOpened) << in.name;
    EXPECT_TRUE(panelClosed) << in.name;
    EXPECT_FALSE(p.form1.isVisible()) << in.name;
    EXPECT_TRUE(p.form3.isEnabled()) << in.name;
  }
  EXPECT_FALSE(rescued);
}

INSTANTIATE_TEST_SUITE_P(Ways, WaysOutWithPanelsOpen, ::testing::ValuesIn(SimulatorExits()),
                         [](const auto& info) { return info.param.name; });

}  // namespace

// The start screen's pictures are given back while the simulator covers it,
// and are the same pixels when the student comes back, whichever way in.
TEST(LeavingTheSimulator, TheStartScreensPicturesAreReleasedWhileOpenAndTheSameAfter) {
  const std::pair<const char*, std::function<void(Program&)>> ways[] = {
      {"EnterButton", [](Program& p) { p.form3.BitBtn2->click(); }},
      {"LitGo", [](Program& p) { p.form3.Image5Click(); }},
  };
  for (const auto& [name, wayIn] : ways) {
    SCOPED_TRACE(name);
    Program p;
    TForm3& f = p.form3;
    const std::vector<ImageControl*> pictures = {f.Image1, f.Image4, f.Image5, f.Image6, f.Image7};
    std::vector<QImage> before;
    for (ImageControl* c : pictures) before.push_back(c->Picture().copy());
    int heldWhileOpen = -1;
    p.Later(100, [&] {
      heldWhileOpen = 0;
      for (ImageControl* c : pictures) heldWhileOpen += !c->Picture().isNull();
      p.form1.BitBtn2->click();
    });
    p.UntilClosed([&] { wayIn(p); });
    EXPECT_EQ(heldWhileOpen, 0);
    for (size_t i = 0; i < pictures.size(); ++i) EXPECT_EQ(pictures[i]->Picture(), before[i]) << i;
  }
}
