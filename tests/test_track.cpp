// The ground track: its store and segments, its bound, and how it shows on
// the chart with the VMC/IMC exercise.

#include <gtest/gtest.h>
#include <QTest>

#include <cmath>

#include "fixtures.h"
#include "sim/track.h"
#include "simulator/tick.h"

namespace {

// The pixel whose square holds a point of the map.
QPoint PixelAt(QPointF at) {
  return {static_cast<int>(std::floor(at.x())), static_cast<int>(std::floor(at.y()))};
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

TEST(GroundTrack, TheOldestSegmentsLeaveTheLayerAndTheChartOnceRedrawn) {
  QImage chart(200, 100, QImage::Format_RGB32);
  chart.fill(Qt::white);
  GroundTrack t;
  t.Prepare(chart.size(), 1);
  t.Base(chart);  // the base is kept from here on
  // The oldest points along the top, every later one along the bottom.
  for (std::size_t i = 0; i < TrackTrimPoints; ++i)
    t.Record({10.0 + static_cast<double>(i % 180), 20}, chart);
  t.BreakSegment();
  for (std::size_t i = 0; i < TrackHourPoints; ++i)
    t.Record({10.0 + static_cast<double>(i % 180), 80}, chart);
  EXPECT_GT(qAlpha(t.Layer().pixel(50, 20)), 0);
  t.Settle(chart);
  EXPECT_EQ(qAlpha(t.Layer().pixel(50, 20)), 0);
  EXPECT_GT(qAlpha(t.Layer().pixel(50, 80)), 0);
  EXPECT_EQ(t.Base(chart).pixel(50, 20), chart.pixel(50, 20));
  EXPECT_NE(t.Base(chart).pixel(50, 80), chart.pixel(50, 80));
}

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
  const TrackStore& Store() { return s().Track.Store(); }
  // A pixel of the track between two points of the first segment, away from
  // the symbol.
  QPoint OnFirstSegment() {
    const auto& p = Store().Points();
    return PixelAt((p[1].at + p[2].at) / 2);
  }
  QColor MapAt(QPoint at) { return f().Image8->image().pixelColor(at); }
  QColor ChartAt(QPoint at) { return s().MapBackground.pixelColor(at); }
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
  const QPoint blind = PixelAt((p[p.size() - 20].at + p[p.size() - 19].at) / 2);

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

TEST(Track, TheLayerIsMadeWhenFirstShownAndHoldsOnlyTheTrack) {
  Flying fx;
  fx.Ticks(40);
  // Never shown yet: the points are kept, no map-sized layer.
  EXPECT_TRUE(fx.s().Track.Layer().isNull());
  fx.s().Track.EnsureLayer();
  const QImage& layer = fx.s().Track.Layer();
  EXPECT_EQ(layer.size(), fx.f().Image8->size());
  EXPECT_GT(qAlpha(layer.pixel(fx.OnFirstSegment())), 0);
  EXPECT_EQ(qAlpha(layer.pixel(10, 10)), 0);
}

}  // namespace
