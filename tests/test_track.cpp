// The ground track: its store and segments, its bound, and how it shows on
// the chart with the VMC/IMC exercise.

#include <gtest/gtest.h>
#include <QTest>

#include <cmath>

#include "fixtures.h"
#include "map/layers.h"
#include "map/mappictures.h"
#include "map/trackpixels.h"
#include "sim/track.h"
#include "simulator/tick.h"
#include "toolkit/layout.h"
#include "toolkit/palette.h"

namespace {

// The pixel whose square holds a point of the map.
QPoint PixelAt(QPointF at) {
  return {static_cast<int>(std::floor(at.x())), static_cast<int>(std::floor(at.y()))};
}

// A pixel a one-pixel track from a to b inks: beside their midpoint, the one
// whose centre lies nearest the line (a solid line inks whole pixels, not
// every pixel it grazes); of two centres on either side at the same distance,
// the one on the left of the way flown.
QPoint OnSegment(QPointF a, QPointF b) {
  const QPoint mid = PixelAt((a + b) / 2);
  const QPointF d = b - a;
  auto across = [&](QPoint p) {
    const QPointF c = QPointF(p) + QPointF(0.5, 0.5) - a;
    return d.x() * c.y() - d.y() * c.x();
  };
  auto nearer = [&](QPoint p, QPoint q) {
    const double cp = across(p), cq = across(q);
    return std::abs(cp) < std::abs(cq) || (std::abs(cp) == std::abs(cq) && cp < cq);
  };
  QPoint best = mid;
  for (int dy = -1; dy <= 1; ++dy)
    for (int dx = -1; dx <= 1; ++dx)
      if (nearer(mid + QPoint(dx, dy), best)) best = mid + QPoint(dx, dy);
  return best;
}

TEST(TrackStore, ABreakStartsANewSegment) {
  TrackStore t;
  t.Record({1, 1});
  t.Record({2, 1});
  t.BreakSegment();
  t.Record({50, 50});
  t.Record({51, 50});
  EXPECT_EQ(t.Points().size(), 4u);
  EXPECT_EQ(t.SegmentCount(), 2u);
  EXPECT_TRUE(t.Points()[2].startsSegment);
  EXPECT_FALSE(t.Points()[3].startsSegment);
}

TEST(TrackStore, KeepsAtLeastAnHourAndDropsTheOldestPoints) {
  TrackStore t;
  const std::size_t ticks = 2 * (TrackHourPoints + TrackTrimPoints) + 17;
  for (std::size_t i = 0; i < ticks; ++i) t.Record({static_cast<double>(i), 0});
  const auto& points = t.Points();
  EXPECT_GE(points.size() * 0.150, 3600.0);  // seconds of flight
  EXPECT_LT(points.size(), TrackHourPoints + TrackTrimPoints);
  EXPECT_EQ(points.back().at.x(), static_cast<double>(ticks - 1));  // the newest stays
  EXPECT_TRUE(points.front().startsSegment);
  EXPECT_EQ(t.SegmentCount(), 1u);
}

// A chart of 200 x 100 pixels at ratio 1 with the track shown, and the
// track's layer alone.
struct TrackOnAChart {
  TrackOnAChart() {
    pictures.background = QImage(200, 100, QImage::Format_RGB32);
    pictures.background.fill(Qt::white);
    s.TrackShown = 1;
  }
  LayerChange Follow() {
    const LayerChange c = layer.Change(Scene());
    layer.Shown(Scene());
    return c;
  }
  MapScene Scene() { return {s, pictures, look, {200, 100}, 1024, std::nullopt}; }
  bool Inked(int x, int y) { return layer.Pixels().Inked({x, y}); }
  SimState s;
  MapPictures pictures;
  MapMarksLook look{};
  TrackLayer layer;
};

TEST(TrackLayer, TheOldestSegmentsLeaveWhenTheyAreDropped) {
  TrackOnAChart t;
  // The oldest points along the top, every later one along the bottom.
  for (std::size_t i = 0; i < TrackTrimPoints; ++i)
    t.s.Track.Record({10.0 + static_cast<double>(i % 180), 20});
  t.Follow();
  EXPECT_TRUE(t.Inked(50, 20));
  t.s.Track.BreakSegment();
  for (std::size_t i = 0; i < TrackHourPoints; ++i)
    t.s.Track.Record({10.0 + static_cast<double>(i % 180), 80});
  EXPECT_EQ(t.Follow().kind, LayerChange::Kind::Whole);
  EXPECT_FALSE(t.Inked(50, 20));
  EXPECT_TRUE(t.Inked(50, 80));
}

TEST(TrackLayer, ASegmentAddedWaitsForTheNextRepaintWithinItsRectangle) {
  TrackOnAChart t;
  t.s.Track.Record({20, 20});
  t.Follow();
  t.s.Track.Record({30, 40});
  const LayerChange c = t.Follow();
  EXPECT_EQ(c.kind, LayerChange::Kind::Within);
  EXPECT_TRUE(c.waits);
  EXPECT_TRUE(t.Inked(25, 30));
  for (int y = 0; y < 100; ++y)
    for (int x = 0; x < 200; ++x)
      if (t.Inked(x, y)) {
        EXPECT_TRUE(c.within.contains(x, y)) << x << "," << y;
      }
}

struct LineCase {
  const char* name;
  QPointF from, to;
  double width;
  int inked;  // pixels across the line, where it is straight
};
void PrintTo(const LineCase& c, std::ostream* os) {
  *os << c.name;
}

class TrackLine : public testing::TestWithParam<LineCase> {};

// One solid line at every position: as thick as the rule says whether it runs
// on a pixel boundary, through pixel centres or in between, never two
// half-inked rows.
TEST_P(TrackLine, IsWholePixelsThickWhereverItLies) {
  const LineCase& c = GetParam();
  TrackPixels pixels;
  pixels.Reset({100, 100});
  pixels.AddSegment(c.from, c.to, c.width);
  const bool level = c.from.y() == c.to.y();
  int across = 0;
  for (int i = 0; i < 100; ++i) across += pixels.Inked(level ? QPoint(50, i) : QPoint(i, 50));
  EXPECT_EQ(across, c.inked);
}

INSTANTIATE_TEST_SUITE_P(
    Positions, TrackLine,
    testing::Values(LineCase{"EastOnABoundary", {10, 40}, {90, 40}, 1, 1},
                    LineCase{"WestOnABoundary", {90, 40}, {10, 40}, 1, 1},
                    LineCase{"EastAQuarterIn", {10, 40.25}, {90, 40.25}, 1, 1},
                    LineCase{"EastThroughCentres", {10, 40.5}, {90, 40.5}, 1, 1},
                    LineCase{"NorthOnABoundary", {40, 90}, {40, 10}, 1, 1},
                    LineCase{"SouthThreeQuartersIn", {40.75, 10}, {40.75, 90}, 1, 1},
                    LineCase{"TwoWideOnABoundary", {10, 40}, {90, 40}, 2, 2},
                    LineCase{"TwoWideThroughCentres", {10, 40.5}, {90, 40.5}, 2, 2},
                    LineCase{"ThreeWideAQuarterIn", {40.25, 10}, {40.25, 90}, 3, 3},
                    LineCase{"ThreeWideOnABoundary", {10, 40}, {90, 40}, 3, 3}),
    [](const auto& info) { return std::string(info.param.name); });

// Flying east at full throttle from the middle of a 1024-wide map.
struct Flying : SimulatorFixture {
  Flying() {
    SimulationTick(s(), f());
    s().Heading = s().HeadingMarker = 90;
    s().Throttle = 8;
    f().TrackBar1->SetPosition(0);
  }
  void Ticks(int n) {
    for (int i = 0; i < n; ++i) SimulationTick(s(), f());
  }
  const TrackStore& Store() { return s().Track; }
  // A pixel of the track between two points of the first segment, away from
  // the symbol.
  QPoint OnFirstSegment() {
    const auto& p = Store().Points();
    return OnSegment(p[1].at, p[2].at);
  }
  QColor MapAt(QPoint at) { return f().Image8->image().pixelColor(at); }
  QColor ChartAt(QPoint at) { return f().MapImages.background.pixelColor(at); }
};

TEST(Track, RecordsOnlyWhileFlying) {
  Flying fx;
  fx.Ticks(5);
  EXPECT_EQ(fx.Store().Points().size(), 5u);
  fx.s().Running = 0;
  fx.Ticks(5);
  fx.s().Running = 1;
  fx.s().Throttle = 0;
  fx.Ticks(5);
  EXPECT_EQ(fx.Store().Points().size(), 5u);
}

TEST(Track, AMapClickAndTheImcExerciseEachStartANewSegment) {
  Flying fx;
  fx.Ticks(5);
  QTest::mouseClick(fx.f().Image8, Qt::LeftButton, {}, QPoint(100, 300));
  fx.Ticks(5);
  EXPECT_EQ(fx.Store().SegmentCount(), 2u);
  fx.f().BitBtn6Click();  // IMC: hidden at a random place, throttle 0
  fx.s().Throttle = 4;
  fx.Ticks(5);
  EXPECT_EQ(fx.Store().SegmentCount(), 3u);
  // No point joins the jump: each segment starts where the aircraft landed.
  EXPECT_EQ(fx.Store().Points()[5].at.toPoint(), QPoint(102, 300));
}

TEST(Track, ShownOnlyWhenAskedAndNeverInImc) {
  Flying fx;
  fx.Ticks(40);
  const QPoint on = fx.OnFirstSegment();
  fx.Ticks(1);
  EXPECT_EQ(fx.MapAt(on), fx.ChartAt(on));  // recorded but not shown
  fx.s().TrackShown = 1;
  fx.s().ForceRedraw = 1;
  fx.Ticks(1);
  EXPECT_NE(fx.MapAt(on), fx.ChartAt(on));

  fx.f().BitBtn6Click();  // IMC
  fx.s().Throttle = 8;
  fx.Ticks(30);
  EXPECT_EQ(fx.MapAt(on), fx.ChartAt(on));
  const auto& p = fx.Store().Points();
  const QPoint blind = OnSegment(p[p.size() - 20].at, p[p.size() - 19].at);

  fx.f().BitBtn6Click();  // VMC: the blind flight's track appears with the old one
  fx.Ticks(1);
  EXPECT_NE(fx.MapAt(on), fx.ChartAt(on));
  EXPECT_NE(fx.MapAt(blind), fx.ChartAt(blind));
}

TEST(Track, EffacerTraceClearsTheStoreAndTheChart) {
  Flying fx;
  fx.s().TrackShown = 1;
  fx.Ticks(40);
  const QPoint on = fx.OnFirstSegment();
  fx.s().Track.Clear();
  fx.s().ForceRedraw = 1;
  fx.Ticks(1);
  EXPECT_EQ(fx.Store().Points().size(), 1u);
  EXPECT_EQ(fx.MapAt(on), fx.ChartAt(on));
}

// The track shown at 1920 x 1080, where the line rule gives two pixels: flown
// east along a pixel boundary, it is two solid rows of the track's ink.
TEST(Track, FollowsTheLineRuleInOneSolidInk) {
  SimulatorFixture fx({1920, 1080});
  SimState& s = fx.s();
  TForm1& f = fx.f();
  ASSERT_EQ(LayoutLineWidth(f.LayoutWidth(), 1), 2);
  FlyEastWithTheTrackShown(s, f, {300, 200});
  for (int i = 0; i < 80; ++i) SimulationTick(s, f);
  s.ForceRedraw = 1;
  SimulationTick(s, f);
  const QImage& map = f.Image8->image();
  int inked = 0;
  for (int y = 190; y < 210; ++y) {
    const QColor at = map.pixelColor(330, y);
    if (at == f.MapImages.background.pixelColor(330, y)) continue;
    EXPECT_EQ(at, palette::TrackInk) << y;
    ++inked;
  }
  EXPECT_EQ(inked, 2);
}

}  // namespace
