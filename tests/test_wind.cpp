// Wind: the drift a tick adds while the aircraft flies, the wind panel's
// steps, and the wind's mark in the chart's corner.

#include <gtest/gtest.h>
#include <QApplication>
#include <QTest>
#include <QTimer>

#include <cmath>
#include <functional>
#include <ostream>

#include "config/param.h"
#include "config/windpanel.h"
#include "fixtures.h"
#include "paneledges.h"
#include "panelfixture.h"
#include "sim/wind.h"
#include "simulator/tick.h"

namespace {

// 15 knots of wind drift the aircraft 0.25 pixel a tick, as 15 knots of
// airspeed (one throttle step) move it: 30 knots, half a pixel.
struct DriftCase {
  const char* name;
  int from, kt, throttle;
  double dx, dy;  // map pixels per tick; y grows southwards
};

class Drift : public testing::TestWithParam<DriftCase> {};

TEST_P(Drift, CarriesTheAircraftDownwindBySpeedOverFifteenQuarterPixels) {
  const DriftCase& c = GetParam();
  const QPointF d = WindDrift(c.from, c.kt, c.throttle, 1, 1.0);
  EXPECT_NEAR(d.x(), c.dx, 1e-12);
  EXPECT_NEAR(d.y(), c.dy, 1e-12);
}

const double Oblique = 0.5 * std::sqrt(0.5);  // 30 kt from 045: half a pixel south-west

INSTANTIATE_TEST_SUITE_P(
    Winds, Drift,
    testing::Values(DriftCase{"FromNorthAtFullThrottle", 0, 30, 8, 0, 0.5},
                    DriftCase{"FromNorthAtOneStep", 0, 30, 1, 0, 0.5},
                    DriftCase{"FromEastAtFullThrottle", 90, 30, 8, -0.5, 0},
                    DriftCase{"FromEastAtOneStep", 90, 30, 1, -0.5, 0},
                    DriftCase{"FromSouthAtFullThrottle", 180, 30, 8, 0, -0.5},
                    DriftCase{"FromSouthAtOneStep", 180, 30, 1, 0, -0.5},
                    DriftCase{"FromWestAtFullThrottle", 270, 60, 8, 1, 0},
                    DriftCase{"FromWestAtOneStep", 270, 60, 1, 1, 0},
                    DriftCase{"FromNorthEastAtFullThrottle", 45, 30, 8, -Oblique, Oblique},
                    DriftCase{"FromNorthEastAtOneStep", 45, 30, 1, -Oblique, Oblique}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Drift, NoneWhilePausedOrAtThrottleZeroOrWithoutWind) {
  EXPECT_EQ(WindDrift(270, 60, 8, 0, 1.0), QPointF());
  EXPECT_EQ(WindDrift(270, 60, 0, 1, 1.0), QPointF());
  EXPECT_EQ(WindDrift(270, 0, 8, 1, 1.0), QPointF());
}

TEST(Drift, GrowsWithTheLayoutFactorOfTheGroundSpeed) {
  const QPointF d = WindDrift(270, 15, 4, 1, 1.875);
  EXPECT_NEAR(d.x(), 0.25 * 1.875, 1e-12);
  EXPECT_NEAR(d.y(), 0, 1e-12);
}

TEST(Drift, TheTickAddsItToTheMotionAlongTheHeading) {
  SimulatorFixture fx;
  SimState& s = fx.s();
  SimulationTick(s, fx.f());
  s.Heading = s.HeadingMarker = 90;
  s.TurnDirection = 0;  // the marker is on the heading: no turn
  s.Throttle = 4;
  s.WindFrom = 0;
  s.WindSpeed = 15;
  const double x = s.AircraftX, y = s.AircraftY;
  for (int i = 0; i < 4; ++i) SimulationTick(s, fx.f());
  // East one pixel a tick with the throttle, south a quarter with the wind;
  // the nose still points east.
  EXPECT_NEAR(s.AircraftX, x + 4, 1e-9);
  EXPECT_NEAR(s.AircraftY, y + 1, 1e-9);
  EXPECT_EQ(s.Heading, 90);
}

// A 60 kt wind at throttle 1 (15 kt) carries the aircraft backwards into the
// edge behind it. Against the edge it stays, its heading as set, and slides
// along the edge with what the wind gives it along it.
struct EdgeCase {
  const char* name;
  int windFrom, heading;
  double startX, startY;  // fractions of the map's width and height
  double slideX, slideY;  // pixels a tick along the edge once held there
};
void PrintTo(const EdgeCase& c, std::ostream* os) {
  *os << c.name;
}

class WindIntoAnEdge : public testing::TestWithParam<EdgeCase> {};

TEST_P(WindIntoAnEdge, HoldsTheAircraftThereWithoutTurningIt) {
  const EdgeCase& c = GetParam();
  SimulatorFixture fx;
  SimState& s = fx.s();
  TForm1& f = fx.f();
  const int w = f.Image8->width(), h = f.Image8->height();
  s.AircraftX = c.startX * w;
  s.AircraftY = c.startY * h;
  s.Heading = s.HeadingMarker = c.heading;
  s.TurnDirection = 0;
  s.Throttle = 1;
  s.WindFrom = c.windFrom;
  s.WindSpeed = 60;
  SimulationTick(s, f);
  s.GyroRedraw = 0;
  QPointF held;
  for (int i = 0; i < 60; ++i) {
    const QPointF before(s.AircraftX, s.AircraftY);
    SimulationTick(s, f);
    EXPECT_EQ(s.Heading, c.heading) << "tick " << i;
    EXPECT_EQ(s.HeadingMarker, c.heading) << "tick " << i;
    EXPECT_EQ(s.GyroRedraw, 0) << "tick " << i;
    if (i == 59) held = QPointF(s.AircraftX, s.AircraftY) - before;
  }
  // On the edge the wind blows into, moving only along it.
  const bool onEdge = s.AircraftX == 0 || s.AircraftX == w || s.AircraftY == 0 || s.AircraftY == h;
  EXPECT_TRUE(onEdge) << s.AircraftX << "," << s.AircraftY;
  const double f1 = LayoutFactor(f.LayoutWidth());
  EXPECT_NEAR(held.x(), c.slideX * f1, 1e-9);
  EXPECT_NEAR(held.y(), c.slideY * f1, 1e-9);
}

// Blowing straight into an edge the aircraft stops there; blowing at 45
// degrees into it, the wind's pixel a tick gives sqrt(1/2) along it, and the
// aircraft's own quarter pixel, square to the edge, is held back by it.
const double Along = std::sqrt(0.5);

INSTANTIATE_TEST_SUITE_P(
    Edges, WindIntoAnEdge,
    testing::Values(EdgeCase{"NorthEdgeFlyingSouth", 180, 180, 0.5, 0.02, 0, 0},
                    EdgeCase{"SouthEdgeFlyingNorth", 0, 360, 0.5, 0.98, 0, 0},
                    EdgeCase{"WestEdgeFlyingEast", 90, 90, 0.01, 0.5, 0, 0},
                    EdgeCase{"EastEdgeFlyingWest", 270, 270, 0.99, 0.5, 0, 0},
                    EdgeCase{"NorthEdgeSlidingEast", 225, 180, 0.3, 0.02, Along, 0},
                    EdgeCase{"SouthEdgeSlidingWest", 45, 0, 0.7, 0.98, -Along, 0},
                    EdgeCase{"WestEdgeSlidingNorth", 135, 90, 0.01, 0.7, 0, -Along},
                    EdgeCase{"EastEdgeSlidingSouth", 315, 270, 0.99, 0.3, 0, Along}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(WindAtAnEdge, AWindWeakerThanTheAirspeedStillBouncesTheAircraftOffOnce) {
  SimulatorFixture fx;
  SimState& s = fx.s();
  // North at full throttle (120 kt) into the top edge, 30 kt from the west.
  s.AircraftX = 300;
  s.AircraftY = 1;
  s.Heading = s.HeadingMarker = 10;
  s.TurnDirection = 0;
  s.Throttle = 8;
  s.WindFrom = 270;
  s.WindSpeed = 30;
  SimulationTick(s, fx.f());
  EXPECT_EQ(s.AircraftY, 0);
  EXPECT_EQ(s.Heading, 170);
  EXPECT_EQ(s.HeadingMarker, 170);
  for (int i = 0; i < 5; ++i) SimulationTick(s, fx.f());
  EXPECT_EQ(s.Heading, 170);
  EXPECT_GT(s.AircraftY, 5);
}

TEST(WindSteps, TheDirectionWrapsWithinZeroTo350) {
  EXPECT_EQ(StepWindDirection(350, 10), 0);
  EXPECT_EQ(StepWindDirection(0, -10), 350);
  EXPECT_EQ(StepWindDirection(260, 10), 270);
}

TEST(WindSteps, TheSpeedStopsAtZeroAndSixty) {
  EXPECT_EQ(StepWindSpeed(60, 5), 60);
  EXPECT_EQ(StepWindSpeed(0, -5), 0);
  EXPECT_EQ(StepWindSpeed(15, 5), 20);
}

TEST(WindSteps, CaptionsInTheSystemsWords) {
  EXPECT_EQ(WindCaption(270, 20), "Vent du 270° / 20 kt");
  EXPECT_EQ(WindCaption(90, 5), "Vent du 090° / 5 kt");
  EXPECT_EQ(WindCaption(270, 0), "Vent nul");
  EXPECT_EQ(WindMarkText(270, 20), "270°/20 kt");
}

// The configuration panel with its wind panel open over it.
struct WindPanelFixture : PanelFixture {
  WindPanel& w() { return *param->Wind(); }

  // Opens the configuration panel, presses "Vent" and runs whileOpen while
  // the wind panel is open over it; closes both afterwards.
  void WhileOpen(const std::function<void()>& whileOpen) {
    f().BitBtn4->click();
    param->Button7->click();
    EXPECT_TRUE(w().isVisible());
    whileOpen();
    if (w().isVisible()) w().Close();
    param->Close();
    EXPECT_FALSE(w().isVisible());
  }
};

TEST(WindPanel, ButtonsStepTheWindAndTheCaptionFollows) {
  WindPanelFixture fx;
  fx.WhileOpen([&] {
    WindPanel& w = fx.w();
    for (int i = 0; i < 9; ++i) w.DirectionDown->click();  // 0 -> 270 through the wrap
    for (int i = 0; i < 4; ++i) w.SpeedUp->click();
    EXPECT_EQ(fx.s().WindFrom, 270);
    EXPECT_EQ(fx.s().WindSpeed, 20);
    EXPECT_EQ(w.CaptionLabel->Caption(), "Vent du 270° / 20 kt");
    w.DirectionUp->click();
    w.SpeedDown->click();
    EXPECT_EQ(w.CaptionLabel->Caption(), "Vent du 280° / 15 kt");
  });
  // The choice holds after the panels close.
  EXPECT_EQ(fx.s().WindFrom, 280);
  EXPECT_EQ(fx.s().WindSpeed, 15);
}

TEST(WindPanel, ArrowKeysStepItAndEscapeClosesItOverTheConfigurationPanel) {
  WindPanelFixture fx;
  bool paramStillOpen = false;
  fx.WhileOpen([&] {
    QTest::keyClick(fx.window(), Qt::Key_Left);
    QTest::keyClick(fx.window(), Qt::Key_Up);
    QTest::keyClick(fx.window(), Qt::Key_Up);
    EXPECT_EQ(fx.s().WindFrom, 350);
    EXPECT_EQ(fx.s().WindSpeed, 10);
    QTest::keyClick(fx.window(), Qt::Key_Escape);
    EXPECT_FALSE(fx.w().isVisible());
    paramStillOpen = fx.param->isVisible();
  });
  EXPECT_TRUE(paramStillOpen);
}

TEST(WindPanel, VentNulTakesTheWindAndItsMarkAway) {
  WindPanelFixture fx;
  const QImage chart = fx.f().MapImages.background.copy();
  fx.WhileOpen([&] {
    fx.w().SpeedUp->click();
    EXPECT_NE(fx.f().MapImages.background, chart);
    QTest::keyClick(fx.window(), Qt::Key_N, Qt::AltModifier);
    EXPECT_EQ(fx.s().WindSpeed, 0);
    EXPECT_EQ(fx.s().WindFrom, 0);
    EXPECT_EQ(fx.w().CaptionLabel->Caption(), "Vent nul");
  });
  EXPECT_EQ(fx.f().MapImages.background, chart);
}

TEST(WindMark, DrawnInTheCornerOnlyAndTheVentButtonTurnsRed) {
  WindPanelFixture fx;
  const QImage chart = fx.f().MapImages.background.copy();
  fx.WhileOpen([&] { fx.w().SpeedUp->click(); });
  const QImage& now = fx.f().MapImages.background;
  const QRect corner =
      WindMarkCorner(now.width(), fx.f().MapMarks().visibleMap.bottom() + 1, fx.f().Ratio());
  // The corner lies on the screen, above the instrument panel.
  EXPECT_TRUE(fx.f().MapMarks().visibleMap.contains(corner));
  int changedOutside = 0, changedInside = 0;
  for (int y = 0; y < now.height(); ++y)
    for (int x = 0; x < now.width(); ++x)
      if (now.pixel(x, y) != chart.pixel(x, y))
        ++(corner.contains(x, y) ? changedInside : changedOutside);
  EXPECT_EQ(changedOutside, 0);
  EXPECT_GT(changedInside, 0);
  fx.WhileOpen([&] {
    EXPECT_EQ(fx.param->Button7->palette().color(QPalette::Active, QPalette::ButtonText),
              QColor(255, 0, 0));
  });
}

TEST(WindPanel, ItsRaisedEdgeLiesOnItsOutermostPixels) {
  for (QSize screen : {QSize(1024, 768), QSize(1920, 1080)}) {
    SCOPED_TRACE(screen.width());
    OpenWindPanel fx(screen);
    ExpectRaisedEdgeOnTheOutermostDevicePixels(fx);
  }
}

TEST(WindPanel, EnterAfterTheArrowsIsStillOkAndClosesItWithTheWindSet) {
  WindPanelFixture fx;
  bool closed = false, paramStillOpen = false;
  fx.WhileOpen([&] {
    // The arrows are the panel's: they step the wind and leave the focus on OK.
    for (Qt::Key k : {Qt::Key_Right, Qt::Key_Right, Qt::Key_Up, Qt::Key_Left, Qt::Key_Down,
                      Qt::Key_Up, Qt::Key_Up})
      QTest::keyClick(fx.window(), k);
    EXPECT_TRUE(fx.w().Ok->hasFocus());
    QTest::keyClick(fx.window(), Qt::Key_Return);
    closed = !fx.w().isVisible();
    paramStillOpen = fx.param->isVisible();
  });
  EXPECT_TRUE(closed);
  EXPECT_TRUE(paramStillOpen);
  EXPECT_EQ(fx.s().WindFrom, 10);
  EXPECT_EQ(fx.s().WindSpeed, 10);
}

}  // namespace
