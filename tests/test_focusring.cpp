// The keyboard focus is seen on every control that takes it: a ring in the
// highlight colour just inside the control's edge, on the start screen, in
// the simulator (the small radio buttons over their dark boxes included) and
// in the panels, and nowhere once the focus has moved on.

#include <gtest/gtest.h>

#include <QApplication>
#include <QScrollArea>
#include <QtTest/QTest>

#include <functional>
#include <ostream>

#include "config/param.h"
#include "config/windpanel.h"
#include "fixtures.h"
#include "shell/form3.h"

namespace {

struct Windows : SimulatorFixture {
  Windows() : form3({1024, 768}) {
    form3.FormCreate();
    param = new Tparam(s(), f());  // owned by the simulator window
    param->FormCreate();
  }
  TForm3 form3;
  Tparam* param = nullptr;
};

struct Focusable {
  const char* name;
  std::function<QWidget*(Windows&)> control;
  int panels;  // shown with none, the configuration panel, or the wind panel over it
};
void PrintTo(const Focusable& c, std::ostream* os) {
  *os << c.name;
}

// The control's layout pixels on the window's grab.
QRect OnWindow(QWidget* control) {
  return QRect(control->mapTo(control->window(), QPoint(0, 0)), control->size());
}

// The share of the ring's pixels (the column one inside the right edge and
// the row one inside the bottom edge, which no neighbour covers) that are the
// highlight colour.
double RingShare(QWidget* control) {
  const QImage shot = control->window()->grab().toImage();
  const QRect r = OnWindow(control);
  const QColor ring = control->palette().color(QPalette::Active, QPalette::Highlight);
  const double dpr = shot.devicePixelRatio();
  int hits = 0, all = 0;
  auto count = [&](int x, int y) {
    ++all;
    if (QColor(shot.pixel(static_cast<int>((x + 0.5) * dpr), static_cast<int>((y + 0.5) * dpr))) ==
        ring)
      ++hits;
  };
  for (int y = r.top() + 2; y < r.bottom() - 1; ++y) count(r.right() - 1, y);
  for (int x = r.left() + 2; x < r.right() - 1; ++x) count(x, r.bottom() - 1);
  return static_cast<double>(hits) / all;
}

class FocusRingOn : public ::testing::TestWithParam<Focusable> {};

TEST_P(FocusRingOn, ShowsWhileTheControlHasTheFocusOnly) {
  Windows w;
  QWidget* control = GetParam().control(w);
  QWidget* window = control->window();
  window->show();
  window->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window->windowHandle()));
  if (GetParam().panels > 0) w.param->Open();
  if (GetParam().panels > 1) w.param->Button7->click();
  control->setFocus(Qt::TabFocusReason);
  QApplication::processEvents();
  ASSERT_TRUE(control->hasFocus());
  EXPECT_GT(RingShare(control), 0.95);

  // The focus elsewhere: no ring left behind.
  window->setFocus();
  QApplication::processEvents();
  EXPECT_LT(RingShare(control), 0.05);
}

INSTANTIATE_TEST_SUITE_P(
    Controls, FocusRingOn,
    ::testing::Values(
        Focusable{"StartScrollBox", [](Windows& w) -> QWidget* { return w.form3.ScrollBox1; }, 0},
        Focusable{"StartQuit", [](Windows& w) -> QWidget* { return w.form3.BitBtn1; }, 0},
        Focusable{"StartEnter", [](Windows& w) -> QWidget* { return w.form3.BitBtn2; }, 0},
        Focusable{"StartMinimise", [](Windows& w) -> QWidget* { return w.form3.Button1; }, 0},
        Focusable{"StartClose", [](Windows& w) -> QWidget* { return w.form3.Button2; }, 0},
        Focusable{"NavSwap", [](Windows& w) -> QWidget* { return w.f().Button1; }, 0},
        Focusable{"AdfSwap", [](Windows& w) -> QWidget* { return w.f().Button2; }, 0},
        Focusable{"Config", [](Windows& w) -> QWidget* { return w.f().BitBtn4; }, 0},
        Focusable{"Throttle", [](Windows& w) -> QWidget* { return w.f().TrackBar1; }, 0},
        Focusable{"Pause", [](Windows& w) -> QWidget* { return w.f().BitBtn5; }, 0},
        Focusable{"Vmc", [](Windows& w) -> QWidget* { return w.f().BitBtn6; }, 0},
        Focusable{"Help", [](Windows& w) -> QWidget* { return w.f().BitBtn2; }, 0},
        Focusable{"SimulatorMinimise", [](Windows& w) -> QWidget* { return w.f().BitBtn3; }, 0},
        Focusable{"PanelVor", [](Windows& w) -> QWidget* { return w.param->BitBtn4; }, 1},
        Focusable{"PanelOff", [](Windows& w) -> QWidget* { return w.param->BitBtn9; }, 1},
        Focusable{"WindStep", [](Windows& w) -> QWidget* { return w.param->Wind()->DirectionDown; },
                  2},
        Focusable{"WindOk", [](Windows& w) -> QWidget* { return w.param->Wind()->Ok; }, 2}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
