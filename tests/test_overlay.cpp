// The radial overlay: its points, when it is drawn, and what it leaves on the
// chart. Pixel tests paint over a white chart with the aircraft hidden (IMC),
// so that every coloured pixel comes from the overlay.

#include <gtest/gtest.h>

#include <ostream>

#include "fixtures.h"
#include "instruments/knobs.h"
#include "nav/beacons.h"
#include "nav/bearing.h"
#include "nav/overlay.h"
#include "nav/radios.h"
#include "sim/arith.h"
#include "simulator/tick.h"
#include "toolkit/deviceimage.h"
#include "toolkit/palette.h"

namespace {

struct LineCase {
  const char* name;
  QPoint from, to;
  QColor color;
};

// The station (382, 252), radial 90, labels 169 pixels out.
TEST(OverlayGeometry, LinesForRadial90) {
  const RadialOverlay o = RadialOverlayFor(382, 252, 90, 169);
  const LineCase expected[] = {
      {"GreyBoundPlusTen", {1367, 426}, {-603, 78}, palette::Gray},
      {"GreyBoundMinusTen", {1367, 78}, {-603, 426}, palette::Gray},
      {"Radial", {382, 252}, {1382, 252}, palette::Red},
      {"Reciprocal", {382, 252}, {-618, 252}, palette::Green},
      {"ToFromBoundary", {382, 1252}, {382, -748}, palette::Blue},
  };
  for (size_t i = 0; i < std::size(expected); ++i) {
    SCOPED_TRACE(expected[i].name);
    EXPECT_EQ(o.lines[i].from, expected[i].from);
    EXPECT_EQ(o.lines[i].to, expected[i].to);
    EXPECT_EQ(o.lines[i].color, expected[i].color);
  }
}

TEST(OverlayGeometry, LabelsForRadial90) {
  const RadialOverlay o = RadialOverlayFor(382, 252, 90, 169);
  const std::pair<QPoint, QString> expected[] = {
      {{502, 372}, "Secteur FROM"},
      {{502, 132}, "Secteur FROM"},
      {{262, 372}, "Secteur TO"},
      {{262, 132}, "Secteur TO"},
  };
  for (size_t i = 0; i < std::size(expected); ++i) {
    EXPECT_EQ(o.labels[i].topLeft, expected[i].first) << i;
    EXPECT_EQ(o.labels[i].text, expected[i].second) << i;
  }
}

TEST(OverlayGeometry, RadialNorthPointsUpWithFromAboveTheBoundary) {
  const RadialOverlay o = RadialOverlayFor(382, 252, 0, 169);
  EXPECT_EQ(o.lines[2].to, QPoint(382, -748));    // red straight up
  EXPECT_EQ(o.lines[3].to, QPoint(382, 1252));    // green straight down
  EXPECT_EQ(o.lines[4].from, QPoint(1382, 252));  // blue level through the station
  EXPECT_EQ(o.lines[4].to, QPoint(-618, 252));
  // Grey along 10/190 and 350/170 degrees.
  EXPECT_EQ(o.lines[0].from, QPoint(556, -733));
  EXPECT_EQ(o.lines[0].to, QPoint(208, 1237));
  EXPECT_EQ(o.lines[1].from, QPoint(208, -733));
  EXPECT_EQ(o.lines[1].to, QPoint(556, 1237));
  // FROM up-right and up-left, TO down-right and down-left.
  EXPECT_EQ(o.labels[0].topLeft, QPoint(502, 132));
  EXPECT_EQ(o.labels[1].topLeft, QPoint(262, 132));
  EXPECT_EQ(o.labels[2].topLeft, QPoint(502, 372));
  EXPECT_EQ(o.labels[3].topLeft, QPoint(262, 372));
}

TEST(OverlayGeometry, UnreducedAnglesGiveTheReducedPoints) {
  for (int r : {0, 5, 90, 170, 189, 355, 360}) {
    for (int offset : {-170, -135, -90, -45, 45, 90, 135, 170, 180}) {
      const int a = r + offset;
      const int reduced = ((a % 360) + 360) % 360;
      EXPECT_EQ(OverlayPoint(382, 252, a, 1000), OverlayPoint(382, 252, reduced, 1000))
          << r << " " << offset;
    }
  }
}

TEST(OverlayGeometry, RoundsHalvesToEven) {
  // 30 degrees: sin = 0.5, so 5 pixels out the x offset is 2.5.
  EXPECT_EQ(OverlayPoint(0, 0, 30, 5).x(), 2);
  EXPECT_EQ(OverlayPoint(1, 0, 30, 5).x(), 4);
  EXPECT_EQ(OverlayPoint(0, 0, -30, 5).x(), -2);
}

struct RepaintCase {
  const char* name;
  int left, top, index, force;
  bool repainted;
};
void PrintTo(const RepaintCase& c, std::ostream* os) {
  *os << c.name;
}

class OverlayChangeTest : public ::testing::TestWithParam<RepaintCase> {};

// The map, shown with its symbol at (100, 200) pointing at 90 degrees, is
// composed again when the symbol moves or turns or a redraw is forced.
TEST_P(OverlayChangeTest, FollowsTheSymbolAndTheForcedRedraw) {
  const RepaintCase& c = GetParam();
  SimulatorFixture fx;
  SimState& s = fx.s();
  TForm1& f = fx.f();
  auto update = [&] {
    f.MapContents.Update(
        *f.Image8, {s, f.MapImages, f.MapMarks(), f.Image8->size(), f.LayoutWidth(), std::nullopt});
  };
  s.SymbolLeft = 100, s.SymbolTop = 200, s.SymbolIndex = 6;
  update();
  ASSERT_FALSE(f.MapContents.Redrawn().isEmpty());
  s.SymbolLeft = c.left, s.SymbolTop = c.top, s.SymbolIndex = c.index;
  s.ForceRedraw = c.force;
  s.Obs = 45;  // decides nothing alone
  update();
  EXPECT_EQ(!f.MapContents.Redrawn().isEmpty(), c.repainted);
}

INSTANTIATE_TEST_SUITE_P(Fields, OverlayChangeTest,
                         ::testing::Values(RepaintCase{"NothingMoved", 100, 200, 6, 0, false},
                                           RepaintCase{"Left", 101, 200, 6, 0, true},
                                           RepaintCase{"Top", 100, 199, 6, 0, true},
                                           RepaintCase{"Index", 100, 200, 7, 0, true},
                                           RepaintCase{"Forced", 100, 200, 6, 1, true}),
                         [](const auto& info) { return std::string(info.param.name); });

bool AnyNear(const QImage& image, QPoint p, QColor color) {
  for (int dy = -1; dy <= 1; ++dy)
    for (int dx = -1; dx <= 1; ++dx) {
      const QPoint q = p + QPoint(dx, dy);
      if (image.rect().contains(q) && image.pixelColor(q) == color) return true;
    }
  return false;
}

bool AllWhite(const QImage& image) {
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (image.pixel(x, y) != qRgb(255, 255, 255)) return false;
  return true;
}

QPoint StationPixel(const TForm1& f, const char* frequency) {
  for (const Beacon& b : BeaconTable)
    if (b.kind == BeaconKind::Vor && QLatin1String(b.frequency) == frequency)
      return {RoundHalfEven(MapFrameToPixelX(b.x, f.Image8->width())),
              RoundHalfEven(MapFrameToPixelY(b.y, f.Image8->height()))};
  return {};
}

// On a 1024 x 768 screen the map is 1024 x 660 and the VOR "112.90" stands at
// pixel (306, 205). The aircraft rests far from it, hidden, its symbol's left
// edge at 870 - 33 = 837; radial 90.
class OverlayOnTheChart : public ::testing::Test {
 protected:
  OverlayOnTheChart() : OverlayOnTheChart(QSize(1024, 768)) {}
  explicit OverlayOnTheChart(QSize screen) : fx(screen) {
    f.MapImages.background.fill(Qt::white);
    s.Conditions = 2;
    s.Throttle = 0;
    s.TurnDirection = 0;
    s.AircraftX = 870;
    s.AircraftY = 594;
    s.RadialsShown = 1;
    s.Obs = 90;
  }
  void Tick() { SimulationTick(s, f); }
  const QImage& Map() { return f.Image8->image(); }
  // Covers the map as a later repaint would, to see whether anything draws.
  void Wipe() {
    f.Image8->canvas().Draw(0, 0, f.MapImages.background);
    f.MapContents.Invalidate();  // drawn behind the tick's back: the next redraw is whole
    ASSERT_TRUE(AllWhite(Map()));
  }
  bool RadialDrawnAt(QPoint station, int radial, int distance = 150) {
    return AnyNear(Map(), OverlayPoint(station.x(), station.y(), radial, distance), palette::Red);
  }

  SimulatorFixture fx;
  SimState& s = fx.s();
  TForm1& f = fx.f();
};

TEST_F(OverlayOnTheChart, TheFixtureHasTheExpectedStation) {
  EXPECT_EQ(f.Image8->size(), QSize(1024, 660));
  EXPECT_EQ(StationPixel(f, "112.90"), QPoint(306, 205));
}

TEST_F(OverlayOnTheChart, DrawsEveryColourAndLabelBox) {
  Tick();
  const QPoint st = StationPixel(f, "112.90");
  const QImage& map = Map();
  EXPECT_EQ(map.pixelColor(st + QPoint(300, 0)), palette::Red);
  EXPECT_EQ(map.pixelColor(st - QPoint(200, 0)), palette::Green);
  EXPECT_EQ(map.pixelColor(st - QPoint(0, 150)), palette::Blue);
  EXPECT_TRUE(AnyNear(map, OverlayPoint(st.x(), st.y(), 100, 300), palette::Gray));
  EXPECT_TRUE(AnyNear(map, OverlayPoint(st.x(), st.y(), 80, 300), palette::Gray));
  // The labels' boxes are opaque yellow from their top-left corners.
  const int h = f.Panel1->height();
  for (int a : {135, 45, 225, -45}) {
    const QPoint corner = OverlayPoint(st.x(), st.y(), a, h);
    EXPECT_EQ(map.pixelColor(corner + QPoint(1, 1)), palette::Yellow) << a;
  }
}

TEST_F(OverlayOnTheChart, LeavesTheCanvasAsItsLastStepSetIt) {
  s.ForceRedraw = 1;
  Tick();
  Canvas& map = f.Image8->canvas();
  EXPECT_EQ(map.PenColor(), palette::Blue);
  EXPECT_EQ(map.BrushColor(), palette::Yellow);
  EXPECT_EQ(map.GetBrushStyle(), Canvas::BrushStyle::Solid);
  EXPECT_EQ(map.FontName(), "Times new roman");
  EXPECT_EQ(map.FontSize(), f.Label5->PointSize());
  EXPECT_EQ(map.FontColor(), palette::Black);
}

TEST_F(OverlayOnTheChart, OnceOnEveryRepaintNeverWhenNothingMoved) {
  Tick();  // the first tick repaints: the cache still holds zeros
  ASSERT_TRUE(RadialDrawnAt(StationPixel(f, "112.90"), 90));
  Wipe();
  Tick();
  EXPECT_TRUE(AllWhite(Map()));
  s.AircraftX += 0.3;  // not enough to move the symbol by a pixel
  Tick();
  EXPECT_TRUE(AllWhite(Map()));
  s.AircraftX += 1;
  Tick();
  EXPECT_TRUE(RadialDrawnAt(StationPixel(f, "112.90"), 90));
}

TEST_F(OverlayOnTheChart, PausedWithTheObsTurnedOneDegreeShowsTheNewRadial) {
  s.Running = 0;
  Tick();
  Wipe();
  StepObsUp(s, f, 1);
  Tick();
  const QPoint st = StationPixel(f, "112.90");
  EXPECT_TRUE(RadialDrawnAt(st, 91, 400));
  EXPECT_FALSE(RadialDrawnAt(st, 90, 400));
}

TEST_F(OverlayOnTheChart, SwappingTheNavBoxMovesTheOverlayToTheNewStation) {
  Tick();
  SwapNavFrequencies(s);  // "114.10" becomes active
  Tick();
  EXPECT_FALSE(RadialDrawnAt(StationPixel(f, "112.90"), 90));
  EXPECT_TRUE(RadialDrawnAt(StationPixel(f, "114.10"), 90));
}

struct OverlayCondition {
  const char* name;
  const char* nav;
  int navMode;
  int radialsShown;
  bool drawn;
};
void PrintTo(const OverlayCondition& c, std::ostream* os) {
  *os << c.name;
}

class OverlayConditions : public OverlayOnTheChart,
                          public ::testing::WithParamInterface<OverlayCondition> {};

TEST_P(OverlayConditions, OnlyForTheTunedVorOnTheVorIndicator) {
  const OverlayCondition& c = GetParam();
  s.Radios.NavActive = c.nav;
  s.NavMode = c.navMode;
  s.RadialsShown = c.radialsShown;
  Tick();
  if (c.drawn)
    EXPECT_TRUE(RadialDrawnAt(StationPixel(f, c.nav), 90));
  else
    EXPECT_TRUE(AllWhite(Map()));
}

// The ADF box holds "434" throughout: the NDB is evaluated too, and must not
// draw an overlay of its own.
INSTANTIATE_TEST_SUITE_P(Radios, OverlayConditions,
                         ::testing::Values(OverlayCondition{"VorWithDme", "112.90", 1, 1, true},
                                           OverlayCondition{"VorWithoutDme", "113.60", 1, 1, true},
                                           OverlayCondition{"RadialsOff", "112.90", 1, 0, false},
                                           OverlayCondition{"AdfInstrument", "112.90", 2, 1, false},
                                           OverlayCondition{"RmiAdf", "112.90", 3, 1, false},
                                           OverlayCondition{"RmiVor", "112.90", 4, 1, true},
                                           OverlayCondition{"NoVorOnTheFrequency", "115.92", 1, 1,
                                                            false}),
                         [](const auto& info) { return std::string(info.param.name); });

class OverlayOnAWideScreen : public OverlayOnTheChart {
 protected:
  OverlayOnAWideScreen() : OverlayOnTheChart(QSize(1920, 1080)) {}
};

TEST_F(OverlayOnAWideScreen, LinesAreAThousandPixelsLongWhateverTheMapSize) {
  // Map 1440 wide: the radial from the station at x 430 ends at x 1430.
  Tick();
  const QPoint st = StationPixel(f, "112.90");
  ASSERT_EQ(st.x(), 430);
  EXPECT_EQ(Map().pixelColor(st.x() + 999, st.y()), palette::Red);
  EXPECT_EQ(Map().pixelColor(st.x() + 1002, st.y()), palette::White);
}

}  // namespace

namespace {

// The overlay and the track on a map whose images were made again at another
// pixel ratio: the map then holds what a simulator built at that ratio does.
TEST(OverlayAtANewRatio, IsDrawnAgainAtTheNewRatio) {
  struct Ratio {
    explicit Ratio(double r) { SetPixelRatio(r); }
    ~Ratio() { SetPixelRatio(1); }
  } restore(1);
  SimulatorFixture rebuilt({1024, 768});
  auto fly = [](SimulatorFixture& fx) {
    fx.s().RadialsShown = 1;
    fx.s().Obs = 60;
    FlyEastWithTheTrackShown(fx.s(), fx.f(), {300, 180});
    for (int tick = 0; tick < 20; ++tick) SimulationTick(fx.s(), fx.f());
  };
  fly(rebuilt);
  SetPixelRatio(2);
  rebuilt.f().RebuildImages();
  SimulatorFixture fresh({1024, 768});
  fly(fresh);
  SimState& r = fresh.s();
  const SimState& s = rebuilt.s();
  ASSERT_EQ(r.AircraftX, s.AircraftX);
  r.ForceRedraw = 1;
  rebuilt.s().ForceRedraw = 1;
  SimulationTick(rebuilt.s(), rebuilt.f());
  SimulationTick(r, fresh.f());
  const QImage& a = rebuilt.f().Image8->image();
  const QImage& b = fresh.f().Image8->image();
  ASSERT_EQ(a.size(), b.size());
  EXPECT_TRUE(a == b);
}

}  // namespace
