// The windows follow their screen's device pixel ratio: when it changes, every
// image is made again at the new ratio, once, and the simulator then shows
// what one built at that ratio shows, the flight kept as it was.

#include <gtest/gtest.h>

#include <QWindow>
#include <QtTest/QTest>

#include <memory>
#include <vector>

#include "fixtures.h"
#include "shell/form3.h"
#include "shell/startup.h"
#include "simulator/form1.h"
#include "toolkit/deviceimage.h"
#include "toolkit/ratiowatch.h"

namespace {

// The images' ratio set for a test and given back after it.
struct RatioForTheTest {
  explicit RatioForTheTest(double ratio) { SetPixelRatio(ratio); }
  ~RatioForTheTest() { SetPixelRatio(1); }
};

TEST(FollowingThePixelRatio, TheSimulatorShowsWhatOneBuiltAtTheNewRatioShows) {
  RatioForTheTest restore(1);
  SimState s;
  ProgramWindows windows;
  windows.form3 = std::make_unique<TForm3>(QSize(1024, 768));
  windows.form3->FormCreate();
  windows.form1 = std::make_unique<TForm1>(s, QSize(1024, 768));
  ASSERT_TRUE(windows.form1->FormCreate());
  s.TickSuspended = 0;
  s.AircraftX = 300;
  s.AircraftY = 180;
  s.Heading = 130;
  s.HeadingMarker = 150;
  s.Obs = 40;
  for (int tick = 0; tick < 3; ++tick) windows.form1->Timer1Timer();
  const double before = s.AircraftX;

  FollowPixelRatio(windows, 2);
  // The flight as the student left it.
  EXPECT_EQ(s.AircraftX, before);
  EXPECT_EQ(PixelRatio(), 2);
  const double x = s.AircraftX, y = s.AircraftY;

  SetPixelRatio(2);
  SimulatorFixture reference({1024, 768});
  SimState& r = reference.s();
  r.AircraftX = x;
  r.AircraftY = y;
  r.Heading = s.Heading;
  r.HeadingMarker = s.HeadingMarker;
  r.Obs = s.Obs;
  r.TurnDirection = s.TurnDirection;
  r.ForceRedraw = 1;
  windows.form1->Timer1Timer();
  reference.f().Timer1Timer();

  ASSERT_EQ(s.Heading, r.Heading);
  TForm1& rebuilt = *windows.form1;
  TForm1& fresh = reference.f();
  const std::vector<ImageControl* TForm1::*> controls = {&TForm1::Image8, &TForm1::Image4,
                                                         &TForm1::Image5, &TForm1::Image7,
                                                         &TForm1::Image1};
  for (ImageControl* TForm1::*control : controls) {
    const QImage a = (rebuilt.*control)->image();
    const QImage b = (fresh.*control)->image();
    EXPECT_EQ(a.devicePixelRatio(), 2) << (rebuilt.*control)->objectName().toStdString();
    EXPECT_TRUE(a == b) << "control at " << (rebuilt.*control)->x() << ","
                        << (rebuilt.*control)->y();
  }
  for (const QImage& symbol : rebuilt.MapImages.symbols) EXPECT_EQ(symbol.devicePixelRatio(), 2);
  EXPECT_EQ(rebuilt.MapImages.background.devicePixelRatio(), 2);
}

TEST(FollowingThePixelRatio, TheStartScreensPicturesAreMadeAgainAtTheNewRatio) {
  RatioForTheTest restore(1);
  SimState s;
  ProgramWindows windows;
  windows.form3 = std::make_unique<TForm3>(QSize(1024, 768));
  windows.form3->FormCreate();
  windows.form3->FormShow();
  windows.form1 = std::make_unique<TForm1>(s, QSize(1024, 768));
  ASSERT_TRUE(windows.form1->FormCreate());
  FollowPixelRatio(windows, 1.5);
  for (ImageControl* picture : {windows.form3->Image1, windows.form3->Image4,
                                windows.form3->Image7, windows.form3->Image5}) {
    EXPECT_EQ(picture->Picture().devicePixelRatio(), 1.5);
    EXPECT_EQ(picture->Picture().size(), DeviceSize(picture->size(), 1.5));
  }
}

TEST(PixelRatioWatch, ReportsAWindowWhoseRatioDiffersFromTheImagesOnce) {
  RatioForTheTest restore(2);  // the images made for a finer screen than this one
  std::vector<double> reported;
  PixelRatioWatch watch([&](double ratio) {
    reported.push_back(ratio);
    SetPixelRatio(ratio);  // the images made again at it
  });
  QWidget window;
  watch.Watch(&window);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  // Further exposures and screen changes at the same ratio report nothing.
  window.hide();
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  emit window.windowHandle()->screenChanged(window.windowHandle()->screen());
  ASSERT_EQ(reported.size(), 1u);
  EXPECT_EQ(reported[0], window.windowHandle()->devicePixelRatio());
}

}  // namespace
