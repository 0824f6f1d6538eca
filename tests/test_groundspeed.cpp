// The aircraft's speed over the ground: the same nautical miles per second on
// every screen, measured with the DME's own scale, and on the reference
// layout exactly the quarter pixel per throttle step and tick it always was.

#include <gtest/gtest.h>

#include "fixtures.h"
#include "nav/bearing.h"
#include "sim/arith.h"
#include "simulator/tick.h"

namespace {

TEST(GroundSpeed, TheLayoutFactorIsOneOnTheReferenceLayout) {
  EXPECT_EQ(LayoutFactor(1024), 1.0);
  EXPECT_EQ(LayoutFactor(2048), 2.0);
  EXPECT_EQ(LayoutFactor(1440), 1.40625);
}

TEST(GroundSpeed, TheStepGrowsWithTheLayoutFactor) {
  SimState s;
  s.Heading = 0;
  s.Throttle = 8;
  s.Running = 1;
  s.AircraftX = 100;
  s.AircraftY = 100;
  MoveAircraft(s, LayoutFactor(2880));
  // 2 pixels of the reference layout are 5.625 of a 2880-wide one.
  EXPECT_DOUBLE_EQ(s.AircraftY, 100 - 5.625);
  EXPECT_DOUBLE_EQ(s.AircraftX, 100);
}

struct Screen {
  const char* name;
  QSize size;
  int layoutWidth;
};

class GroundSpeedOnScreens : public ::testing::TestWithParam<Screen> {};

// East at full throttle through the real tick: 100 ticks of 150 ms are 15 s,
// and at 0.15 NM a tick the aircraft covers 15 NM on the DME's scale whatever
// the screen (2 pixels a tick on the reference layout, where a pixel is
// 0.075 NM).
TEST_P(GroundSpeedOnScreens, FullThrottleFliesOneNauticalMileASecond) {
  SimulatorFixture fx(GetParam().size);
  SimState& s = fx.s();
  TForm1& f = fx.f();
  ASSERT_EQ(f.LayoutWidth(), GetParam().layoutWidth);
  s.Heading = s.HeadingMarker = 90;
  s.TurnDirection = 0;
  f.TrackBar1->SetPosition(0);
  s.Throttle = 8;
  s.AircraftX = f.Image8->width() / 4;
  const double startX = s.AircraftX, startY = s.AircraftY;
  constexpr int Ticks = 100;
  for (int i = 0; i < Ticks; ++i) f.Timer1Timer();
  ASSERT_EQ(s.Heading, 90);
  EXPECT_NEAR(s.AircraftY, startY, 1e-9);
  const long double miles = (s.AircraftX - startX) * NauticalMilesPerPixel(f.LayoutWidth());
  const long double seconds = Ticks * 0.150L;
  EXPECT_NEAR(static_cast<double>(miles / seconds), 1.0, 1e-9);
  // The DME window agrees: 15 NM from where it started.
  EXPECT_EQ(FormatDmeDistance(static_cast<int>(s.AircraftX), 0, static_cast<int>(startX), 0,
                              "112.90", 1, f.LayoutWidth()),
            "15");
}

INSTANTIATE_TEST_SUITE_P(Screens, GroundSpeedOnScreens,
                         ::testing::Values(Screen{"Reference1024x768", {1024, 768}, 1024},
                                           Screen{"Square1280x1024", {1280, 1024}, 1280},
                                           Screen{"Wide1920x1080", {1920, 1080}, 1440},
                                           Screen{"Wide3840x2160", {3840, 2160}, 2880}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(GroundSpeed, OnTheReferenceLayoutTheTickStepIsTheQuarterPixel) {
  SimulatorFixture fx({1024, 768});
  SimState& s = fx.s();
  s.Heading = s.HeadingMarker = 0;
  s.TurnDirection = 0;
  fx.f().TrackBar1->SetPosition(0);
  s.Throttle = 8;
  const double startY = s.AircraftY, startX = s.AircraftX;
  fx.f().Timer1Timer();
  EXPECT_EQ(s.AircraftY, startY - 2);
  EXPECT_EQ(s.AircraftX, startX);
}

}  // namespace
