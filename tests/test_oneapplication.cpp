// The start screen and the simulator as one application for the desktop: one
// taskbar entry, minimised and restored together, the start screen dead while
// the simulator is open; and what must let go when the simulator closes under
// a held knob or an open configuration panel. Driven with real events, the
// simulator shown as the program shows it.

#include <gtest/gtest.h>

#include <QTimer>
#include <QWindow>
#include <QtTest/QTest>

#include <functional>
#include <ostream>

#include "config/param.h"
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
    QTest::mouseMove(form3.windowHandle(), QPoint(1, 1));
  }

  void Later(int ms, std::function<void()> f) { QTimer::singleShot(ms, &context, std::move(f)); }

  // Enters by the start screen's button, runs whileOpen while the simulator
  // is open, and leaves by help unless whileOpen left; returns once it has
  // closed.
  void WhileOpen(std::function<void()> whileOpen) {
    Later(50, [this, whileOpen] {
      whileOpen();
      if (form1.isVisible()) form1.BitBtn2->click();
    });
    form3.BitBtn2Click();
    EXPECT_TRUE(QTest::qWaitFor([this] { return !session->IsOpen(); }, 10000));
  }

  // The desktop's taskbar lists the windows on screen that are transient for
  // no other window.
  int TaskbarEntries() const {
    int entries = 0;
    for (QWindow* w : QGuiApplication::topLevelWindows())
      if (w->isVisible() && !w->transientParent()) ++entries;
    return entries;
  }

  QPoint CentreOf(QWidget* control) { return control->mapTo(&form1, control->rect().center()); }

  SimState s;
  Taskbar taskbar;
  TForm3 form3;
  TForm1 form1;
  std::unique_ptr<SimulatorSession> session;
  Tparam* param = nullptr;
  QObject context;
};

TEST(OneApplication, EveryWindowIsTitledBalise) {
  Program p;
  EXPECT_EQ(p.form3.windowTitle(), "Balise");
  EXPECT_EQ(p.form1.windowTitle(), "Balise");
  EXPECT_EQ(p.param->windowTitle(), "Balise");
}

TEST(OneApplication, WhileTheSimulatorIsOpenTheTaskbarShowsOneEntryAndTheStartScreenIsDead) {
  Program p;
  int entries = 0;
  bool startEnabled = true, transient = false;
  p.WhileOpen([&] {
    entries = p.TaskbarEntries();
    startEnabled = p.form3.isEnabled();
    transient = p.form1.windowHandle()->transientParent() == p.form3.windowHandle();
  });
  EXPECT_EQ(entries, 1);
  EXPECT_TRUE(transient);
  // X11 desktops learn the parent only of a dialog's window.
  EXPECT_EQ(p.form1.windowType(), Qt::Dialog);
  EXPECT_FALSE(startEnabled);
  // Back on the start screen, it takes input again.
  EXPECT_TRUE(p.form3.isEnabled());
  EXPECT_EQ(p.TaskbarEntries(), 1);
}

TEST(OneApplication, RestoringTheStartScreenAfterMinimiseBringsTheSimulatorBackOverIt) {
  Program p;
  bool bothMinimised = false, simulatorBack = false, startEnabled = true;
  p.WhileOpen([&] {
    p.form1.BitBtn3->click();  // "_"
    bothMinimised = p.form1.isMinimized() && p.form3.isMinimized();
    p.form3.showNormal();  // the student clicks the taskbar entry
    simulatorBack = p.form1.isVisible() && !p.form1.isMinimized();
    startEnabled = p.form3.isEnabled();
  });
  EXPECT_TRUE(bothMinimised);
  EXPECT_TRUE(simulatorBack);
  EXPECT_FALSE(startEnabled);
  EXPECT_FALSE(p.form3.isMinimized());
}

// A knob held with the mouse while a key closes the simulator.
struct HeldKnob {
  const char* name;
  ImageControl* TForm1::*knob;
  Qt::MouseButton button;
  Qt::Key key;
  char text;
};
void PrintTo(const HeldKnob& c, std::ostream* os) {
  *os << c.name;
}

class KnobHeldWhileTheSimulatorCloses : public ::testing::TestWithParam<HeldKnob> {};

TEST_P(KnobHeldWhileTheSimulatorCloses, LetsGoSoThatNothingTurnsUnseen) {
  const HeldKnob& c = GetParam();
  Program p;
  p.s.HeadingMarker = p.s.Heading = 90;
  p.s.Obs = 90;
  bool held = false;
  p.WhileOpen([&] {
    // The ticks below are run by hand: a tick of the timer while the knob is
    // held would step it, as it should, on a slow machine.
    p.form1.Timer1->stop();
    QTest::mousePress(p.form1.windowHandle(), c.button, {}, p.CentreOf(p.form1.*c.knob));
    held = p.s.MarkerFastUp == 1 || p.s.MarkerFastDown == 1 || p.s.ObsFastUp == 1 ||
           p.s.ObsFastDown == 1;
    if (c.text)
      QTest::keyClick(p.form1.windowHandle(), c.text);
    else
      QTest::keyClick(p.form1.windowHandle(), c.key);
  });
  ASSERT_TRUE(held);
  ASSERT_FALSE(p.form1.isVisible());
  ASSERT_EQ(p.s.TickSuspended, 0);  // the tick runs on behind the start screen
  for (int tick = 0; tick < 10; ++tick) p.form1.Timer1Timer();
  EXPECT_EQ(p.s.HeadingMarker, 90);
  EXPECT_EQ(p.s.Heading, 90);
  EXPECT_EQ(p.s.Obs, 90);
  for (uint8_t flag : {p.s.MarkerFastUp, p.s.MarkerFastDown, p.s.ObsFastUp, p.s.ObsFastDown})
    EXPECT_NE(flag, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, KnobHeldWhileTheSimulatorCloses,
    ::testing::Values(
        HeldKnob{"MarkerByEscape", &TForm1::Image15, Qt::RightButton, Qt::Key_Escape, 0},
        HeldKnob{"MarkerByQuestionMark", &TForm1::Image15, Qt::LeftButton, Qt::Key_Question, '?'},
        HeldKnob{"ObsByComma", &TForm1::Image14, Qt::RightButton, Qt::Key_Comma, ','},
        HeldKnob{"ObsByEscape", &TForm1::Image14, Qt::LeftButton, Qt::Key_Escape, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ClosingTheSimulator, FromTheWindowManagerWithThePanelOpenLeavesAsEscapeDoes) {
  Program p;
  bool panelOpen = false, panelEnded = false, rescued = false;
  // Should the panel's loop survive, this ends it so that the test fails
  // instead of hanging.
  p.Later(3000, [&] {
    rescued = p.param->isVisibleTo(&p.form1);
    if (rescued) p.param->Close();
  });
  p.WhileOpen([&] {
    p.form1.BitBtn4->click();  // "Co&nfig.": the panel opens over the simulator
    panelOpen = p.param->isVisible();
    p.form1.windowHandle()->close();  // Alt+F4 or the desktop's close
    panelEnded = !p.param->isVisibleTo(&p.form1);
  });
  EXPECT_TRUE(panelOpen);
  EXPECT_TRUE(panelEnded);
  EXPECT_FALSE(rescued);
  EXPECT_FALSE(p.form1.isVisible());
  EXPECT_FALSE(p.param->isVisible());
  EXPECT_FALSE(p.session->IsOpen());
  EXPECT_FALSE(p.taskbar.Hidden());
  EXPECT_EQ(p.s.TickSuspended, 0);
  EXPECT_TRUE(p.form3.isEnabled());

  // Every way in works again.
  bool openAgain = false;
  p.WhileOpen([&] { openAgain = p.form1.isVisible() && p.session->IsOpen(); });
  EXPECT_TRUE(openAgain);
}

}  // namespace
