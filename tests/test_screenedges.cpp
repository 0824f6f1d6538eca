// What the student sees at the screen's edges: the simulator and the start
// screen share one layout width, so that nothing jumps between them, and the
// instrument panel's grey runs to the bottom of a screen taller than 4:3.

#include <gtest/gtest.h>

#include <QApplication>

#include "fixtures.h"
#include "shell/form3.h"
#include "toolkit/palette.h"

namespace {

struct Screen {
  const char* name;
  QSize size;
};
void PrintTo(const Screen& c, std::ostream* os) {
  *os << c.name;
}

class OnEveryScreen : public ::testing::TestWithParam<Screen> {};

TEST_P(OnEveryScreen, TheStartScreenAndTheSimulatorShareTheirLayoutsEdges) {
  SimulatorFixture sim(GetParam().size);
  TForm3 start(GetParam().size);
  start.FormCreate();
  EXPECT_EQ(start.Client()->geometry().left(), sim.f().Client()->geometry().left());
  EXPECT_EQ(start.LayoutWidth(), sim.f().LayoutWidth());
  EXPECT_EQ(start.LayoutWidth(), TForm1::LayoutWidthOn(GetParam().size));
  // Every control of the start screen still lies on the screen.
  const QRect layout = start.Client()->rect();
  for (QWidget* w : start.Client()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
    EXPECT_TRUE(layout.contains(w->geometry())) << w->metaObject()->className();
}

INSTANTIATE_TEST_SUITE_P(
    Screens, OnEveryScreen,
    ::testing::Values(Screen{"S1024x768", {1024, 768}}, Screen{"S1280x1024", {1280, 1024}},
                      Screen{"S1366x768", {1366, 768}}, Screen{"S1920x1080", {1920, 1080}},
                      Screen{"S1920x1200", {1920, 1200}}, Screen{"S3840x2160", {3840, 2160}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TallScreen, ThePanelsGreyRunsToTheBottomOfA1280By1024Screen) {
  SimulatorFixture sim({1280, 1024});
  TForm1& f = sim.f();
  // The panel ends above the screen's foot there.
  ASSERT_LT(f.Panel1->geometry().bottom(), 1023);
  const QImage shot = f.grab().toImage();
  for (int x : {0, 640, 1279})
    for (int y : {f.Panel1->geometry().bottom() + 1, 1023})
      EXPECT_EQ(shot.pixelColor(x, y), palette::Gray) << x << "," << y;
}

}  // namespace
