// "Où suis-je ?": the estimate's error on the DME's scale, its texts, and the
// exercise through the window's controls.

#include <gtest/gtest.h>
#include <QPainter>
#include <QTest>

#include "fixtures.h"
#include "nav/beacons.h"
#include "nav/bearing.h"
#include "sim/arith.h"
#include "sim/estimate.h"
#include "simulator/tick.h"

namespace {

TEST(EstimateError, OnTheDmeScaleOfPointTwelveNmPerMapFrameUnit) {
  // 100 pixels across a 1024-wide map are 62.5 MapFrame units.
  EXPECT_NEAR(EstimateErrorNm({0, 0}, {60, 80}, 1024), 7.5, 1e-12);
  EXPECT_NEAR(EstimateErrorNm({0, 0}, {60, 80}, 2048), 3.75, 1e-12);
  EXPECT_EQ(EstimateErrorNm({5, 5}, {5, 5}, 1024), 0);
}

TEST(EstimateText, FrenchWithOneDecimal) {
  EXPECT_EQ(EstimateErrorText(3.2), "Écart\u00a0: 3,2 NM");
  EXPECT_EQ(EstimateErrorText(3.24), "Écart\u00a0: 3,2 NM");
  EXPECT_EQ(EstimateSummaryText(3, 2.4), "3 essais, écart moyen 2,4 NM");
  EXPECT_EQ(EstimateSummaryText(1, 9.0), "1 essai, écart moyen 9,0 NM");
}

// The estimate's miles are the DME's: an error at the distance the DME shows
// from a station reads the same whole miles, whatever the layout's width.
TEST(EstimateError, ReadsTheMilesTheDmeShowsForTheSameDistance) {
  for (int width : {800, 1024, 1097, 1366, 1920, 3840}) {
    // 130 pixels: 9.75 NM at 1024, none of the widths near a half mile.
    const QString dme = FormatDmeDistance(0, 0, 120, 50, "112.90", 1, width);
    const double nm = EstimateErrorNm({0, 0}, {120, 50}, width);
    EXPECT_EQ(QString::number(RoundHalfEven(nm)), dme) << width;
    EXPECT_NEAR(nm, 130 * 0.12 * 640 / width, 1e-9) << width;
  }
}

// A 41-pixel symbol around (100, 100) covers 80..120 both ways, as the tick
// draws it; a control one pixel beyond its edge leaves it clear.
TEST(HidingPlace, TheSymbolIsClearOnlyOfControlsBeyondItsEdges) {
  const QSize symbol(41, 41);
  EXPECT_EQ(SymbolAround({100, 100}, symbol), QRect(80, 80, 41, 41));
  struct Row {
    const char* name;
    QRect control;
    bool clear;
  } rows[] = {
      {"touching the right edge", QRect(120, 50, 10, 100), false},
      {"one pixel right", QRect(121, 50, 10, 100), true},
      {"touching the top edge", QRect(50, 70, 100, 11), false},
      {"one pixel above", QRect(50, 70, 100, 10), true},
      {"inside it", QRect(95, 95, 5, 5), false},
  };
  for (const Row& r : rows) {
    EXPECT_EQ(ClearOfControls({100, 100}, symbol, {r.control}), r.clear) << r.name;
    EXPECT_FALSE(ClearOfControls({100, 100}, symbol, {r.control, QRect(90, 90, 1, 1)})) << r.name;
  }
  EXPECT_TRUE(ClearOfControls({100, 100}, symbol, {}));
}

struct Screen {
  const char* name;
  QSize size;
};

class Exercise : public testing::TestWithParam<Screen> {};

// An estimate 20 MapFrame units east of the hidden aircraft is 2.4 NM off,
// whatever the screen.
TEST_P(Exercise, TheErrorOfAnEstimateAtAKnownOffsetIsInNauticalMiles) {
  SimulatorFixture fx(GetParam().size);
  SimState& s = fx.s();
  TForm1& f = fx.f();
  SimulationTick(s, f);
  f.BitBtn6Click();  // IMC
  s.AircraftX = 400;
  s.AircraftY = 300;
  const int offset = RoundHalfEven(MapFrameToPixelX(20, f.Image8->width()));
  QTest::mouseClick(f.Image8, Qt::LeftButton, Qt::ControlModifier, QPoint(400 + offset, 300));
  EXPECT_EQ(s.AircraftX, 400);  // a Ctrl+click does not place the aircraft
  f.BitBtn6Click();             // VMC
  ASSERT_EQ(s.Estimate.results.size(), 1u);
  EXPECT_NEAR(s.Estimate.results[0].errorNm, offset * 640.0 / f.LayoutWidth() * 0.12, 1e-9);
  EXPECT_NEAR(s.Estimate.results[0].errorNm, 2.4, 0.12 * 640 / f.LayoutWidth());
}

INSTANTIATE_TEST_SUITE_P(Screens, Exercise,
                         testing::Values(Screen{"At1024", {1024, 768}},
                                         Screen{"At1920", {1920, 1080}}),
                         [](const auto& info) { return std::string(info.param.name); });

struct ImcFixture : SimulatorFixture {
  ImcFixture() {
    SimulationTick(s(), f());
    f().BitBtn6Click();  // IMC
    s().AircraftX = 400;
    s().AircraftY = 300;
    SimulationTick(s(), f());
  }
  void CtrlClick(QPoint at) {
    QTest::mouseClick(f().Image8, Qt::LeftButton, Qt::ControlModifier, at);
  }
  const QImage& Map() { return f().Image8->image(); }
};

TEST(EstimateExercise, TheCrossShowsInImcAndEachCtrlClickMovesIt) {
  ImcFixture fx;
  fx.CtrlClick({300, 200});
  SimulationTick(fx.s(), fx.f());
  EXPECT_NE(fx.Map().pixel(300, 200), fx.f().MapImages.background.pixel(300, 200));
  fx.CtrlClick({500, 250});
  SimulationTick(fx.s(), fx.f());
  EXPECT_EQ(fx.Map().pixel(300, 200), fx.f().MapImages.background.pixel(300, 200));
  EXPECT_NE(fx.Map().pixel(500, 250), fx.f().MapImages.background.pixel(500, 250));
}

TEST(EstimateExercise, APlainClickInImcStillPlacesTheAircraft) {
  ImcFixture fx;
  QTest::mouseClick(fx.f().Image8, Qt::LeftButton, {}, QPoint(120, 130));
  EXPECT_EQ(fx.s().AircraftX, 120);
  EXPECT_FALSE(fx.s().Estimate.marked);
}

TEST(EstimateExercise, NoCrossNoResult) {
  ImcFixture fx;
  fx.f().BitBtn6Click();  // VMC
  EXPECT_TRUE(fx.s().Estimate.results.empty());
  SimulationTick(fx.s(), fx.f());
  // Only the symbol differs from the chart.
  QImage map = fx.Map().copy();
  QImage chart = fx.f().MapImages.background.copy();
  const QRect symbol(fx.s().SymbolLeft, fx.s().SymbolTop, fx.f().Image9->width(),
                     fx.f().Image9->height());
  for (QImage* i : {&map, &chart}) {
    QPainter p(i);
    p.fillRect(symbol, Qt::black);
  }
  EXPECT_EQ(map, chart);
}

TEST(EstimateExercise, TheResultGoesAtTheNextRepaintAfterAKeyThatFlies) {
  ImcFixture fx;
  fx.CtrlClick({300, 200});
  fx.f().BitBtn6Click();  // VMC
  SimulationTick(fx.s(), fx.f());
  const QPoint cross(300, 200);
  EXPECT_NE(fx.Map().pixel(cross), fx.f().MapImages.background.pixel(cross));
  SimulationTick(fx.s(), fx.f());  // it stays while nothing happens
  EXPECT_NE(fx.Map().pixel(cross), fx.f().MapImages.background.pixel(cross));
  fx.f().FormKeyPress('6');
  SimulationTick(fx.s(), fx.f());
  EXPECT_EQ(fx.Map().pixel(cross), fx.f().MapImages.background.pixel(cross));
}

TEST(EstimateExercise, APerfectMarkScoresZeroHoweverFarTheAircraftFliesBeforeVmc) {
  ImcFixture fx;
  SimState& s = fx.s();
  s.Heading = s.HeadingMarker = 90;
  s.TurnDirection = 0;
  fx.CtrlClick({400, 300});
  // Three seconds at full throttle after the mark, some 3 NM east.
  s.Throttle = 8;
  for (int i = 0; i < 20; ++i) SimulationTick(s, fx.f());
  ASSERT_GT(s.AircraftX, 430);
  fx.f().BitBtn6Click();  // VMC
  ASSERT_EQ(s.Estimate.results.size(), 1u);
  EXPECT_EQ(s.Estimate.results[0].errorNm, 0);
  EXPECT_EQ(s.Estimate.truePosition, QPointF(400, 300));
}

TEST(EstimateExercise, AMovedCrossIsScoredAgainstWhereTheAircraftWasAtTheLastMark) {
  ImcFixture fx;
  SimState& s = fx.s();
  fx.CtrlClick({300, 300});
  s.AircraftX = 500;  // flown on, then marked again, then flown on again
  fx.CtrlClick({500, 300});
  s.AircraftX = 700;
  fx.f().BitBtn6Click();  // VMC
  ASSERT_EQ(s.Estimate.results.size(), 1u);
  EXPECT_EQ(s.Estimate.results[0].errorNm, 0);
}

TEST(EstimateExercise, ResultsAddUpForTheRun) {
  ImcFixture fx;
  SimState& s = fx.s();
  const int w = fx.f().LayoutWidth();
  for (int dx : {32, 64}) {
    s.AircraftX = 400;
    s.AircraftY = 300;
    fx.CtrlClick({400 + dx, 300});
    fx.f().BitBtn6Click();  // VMC
    fx.f().BitBtn6Click();  // IMC again
  }
  ASSERT_EQ(s.Estimate.results.size(), 2u);
  EXPECT_NEAR(s.Estimate.MeanErrorNm(), 48 * 640.0 / w * 0.12, 1e-9);
  EXPECT_GE(s.Estimate.results[1].secondsToEstimate, 0);
}

}  // namespace
