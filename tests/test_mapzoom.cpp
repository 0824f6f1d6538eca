// The chart zoomed in the simulator window: the stations drawn where the
// chart puts them, magnified; a click and the estimate's Ctrl+click under the
// pointer; the view still while the aircraft is hidden; the track one line of
// the rule's width at every zoom; the keys, the wheel and the buttons; and
// back at x1 the map exactly as if it had never been zoomed.

#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QTest>
#include <QWheelEvent>

#include <cmath>

#include "fixtures.h"
#include "map/exerciselayer.h"
#include "map/mappictures.h"
#include "nav/beacons.h"
#include "simulator/tick.h"
#include "toolkit/layout.h"
#include "toolkit/palette.h"

namespace {

// A tick, the workers left to render the view's chart, and a tick again: the
// map then shows the sharp chart.
void TickSharp(SimulatorFixture& fx) {
  SimulationTick(fx.s(), fx.f());
  fx.f().ZoomedMap().Wait();
  SimulationTick(fx.s(), fx.f());
}

// The map image's pixel under a point of the image (layout pixels).
QRgb PixelAt(TForm1& f, QPointF at) {
  const QImage& image = f.Image8->image();
  const QPointF device = at * image.devicePixelRatio();
  return image.pixel(static_cast<int>(std::floor(device.x())),
                     static_cast<int>(std::floor(device.y())));
}

bool Dark(QRgb c) {
  return qRed(c) < 100 && qGreen(c) < 100 && qBlue(c) < 100;
}

struct StationCase {
  const char* name;
  int zoom;
};

std::ostream& operator<<(std::ostream& os, const StationCase& c) {
  return os << c.name;
}

class ZoomedStations : public testing::TestWithParam<StationCase> {};

// Each beacon's symbol has a black dot at its centre, some 1.5 map pixels
// across for a VOR at 1024: magnified, the dot covers the station's pixel
// in the view and the pixels a little way around it.
TEST_P(ZoomedStations, LieWhereTheViewMapsTheirMapPixels) {
  const int zoom = GetParam().zoom;
  SimulatorFixture fx;
  TForm1& f = fx.f();
  const QSize map = f.Image8->size();
  const double around = zoom - 1;
  for (std::size_t i = 0; i < BeaconTable.size(); ++i) {
    const QPointF station = StationPixelOnMap(static_cast<int>(i), map);
    // Held on a point beside the station: it lies off the view's centre.
    f.HoldMapView(station + QPointF(30, -20), zoom);
    TickSharp(fx);
    ASSERT_TRUE(f.ZoomedMap().Sharp());
    const QPointF seen = f.ShownMapView().ToView(station);
    ASSERT_TRUE(f.MapMarks().visibleMap.contains(seen.toPoint())) << BeaconTable[i].mapLabel;
    for (const QPointF d : {QPointF(0, 0), QPointF(around, 0), QPointF(-around, 0),
                            QPointF(0, around), QPointF(0, -around)})
      EXPECT_TRUE(Dark(PixelAt(f, seen + d)))
          << BeaconTable[i].mapLabel << " at " << seen.x() + d.x() << "," << seen.y() + d.y();
  }
}

INSTANTIATE_TEST_SUITE_P(Zooms, ZoomedStations,
                         testing::Values(StationCase{"Twice", 2}, StationCase{"FourTimes", 4}),
                         [](const testing::TestParamInfo<StationCase>& info) {
                           return std::string(info.param.name);
                         });

// Points of the view's inner part, where a click does not recentre it.
const QPoint Pointers[] = {{400, 250}, {600, 300}, {513, 271}, {333, 333}};

TEST(ZoomedClick, PlacesTheAircraftUnderThePointerAtFourTimes) {
  SimulatorFixture fx;
  TForm1& f = fx.f();
  f.SetMapZoom(4);
  TickSharp(fx);
  for (const QPoint at : Pointers) {
    f.Image8MouseDown(Qt::LeftButton, at.x(), at.y());
    SimulationTick(fx.s(), f);
    const QPointF seen = f.ShownMapView().ToView({fx.s().AircraftX, fx.s().AircraftY});
    EXPECT_LE(std::abs(seen.x() - at.x()), 1) << at.x() << "," << at.y();
    EXPECT_LE(std::abs(seen.y() - at.y()), 1) << at.x() << "," << at.y();
  }
}

TEST(ZoomedClick, MarksTheEstimateUnderThePointerInImc) {
  SimulatorFixture fx;
  TForm1& f = fx.f();
  f.SetMapZoom(4);
  TickSharp(fx);
  f.BitBtn6Click();
  ASSERT_GE(fx.s().Conditions, 2);
  TickSharp(fx);
  for (const QPoint at : Pointers) {
    QTest::mouseClick(f.Image8, Qt::LeftButton, Qt::ControlModifier, at);
    const QPointF cross = f.ShownMapView().ToView(fx.s().Estimate.cross);
    EXPECT_LE(std::abs(cross.x() - at.x()), 1) << at.x() << "," << at.y();
    EXPECT_LE(std::abs(cross.y() - at.y()), 1) << at.x() << "," << at.y();
    // And drawn there: the red cross's centre.
    SimulationTick(fx.s(), f);
    const QRgb c = PixelAt(f, at);
    EXPECT_GT(qRed(c), 200) << at.x() << "," << at.y();
    EXPECT_LT(qGreen(c), 120) << at.x() << "," << at.y();
  }
}

TEST(ZoomedView, StaysStillWhileTheAircraftFliesHidden) {
  SimulatorFixture fx;
  TForm1& f = fx.f();
  f.SetMapZoom(4);
  TickSharp(fx);
  f.BitBtn6Click();  // IMC: the aircraft hidden somewhere else
  SimulationTick(fx.s(), f);
  const MapView still = f.ShownMapView();
  f.TrackBar1->SetPosition(0);
  f.TrackBar1Change();
  const QPointF from(fx.s().AircraftX, fx.s().AircraftY);
  for (int tick = 0; tick < 200; ++tick) {
    fx.s().HeadingMarker = (fx.s().Heading + 3) % 360;  // turning: every side reached
    SimulationTick(fx.s(), f);
    ASSERT_EQ(f.ShownMapView(), still) << "tick " << tick;
  }
  ASSERT_NE(QPointF(fx.s().AircraftX, fx.s().AircraftY), from);
}

struct TrackCase {
  const char* name;
  QSize screen;
  int zoom;
};

std::ostream& operator<<(std::ostream& os, const TrackCase& c) {
  return os << c.name;
}

class ZoomedTrack : public testing::TestWithParam<TrackCase> {};

// Eastwards from the centre: a column behind the aircraft crosses the track
// once, as a run of track ink as tall as the line rule makes it.
TEST_P(ZoomedTrack, IsOneSolidLineOfTheRulesWidth) {
  const TrackCase& c = GetParam();
  SimulatorFixture fx(c.screen);
  TForm1& f = fx.f();
  const QPointF start(f.Image8->width() / 2.0, f.MapMarks().visibleMap.center().y() + 0.3);
  FlyEastWithTheTrackShown(fx.s(), f, start);
  f.SetMapZoom(c.zoom);
  TickSharp(fx);
  for (int tick = 0; tick < 15; ++tick) SimulationTick(fx.s(), f);
  const MapView& view = f.ShownMapView();
  ASSERT_FALSE(InOuterFifth(view, {fx.s().AircraftX, fx.s().AircraftY}, f.MapMarks().visibleMap));
  const QImage& image = f.Image8->image();
  const qreal ratio = image.devicePixelRatio();
  const QPointF behind = view.ToView(start + QPointF(LayoutFactor(f.LayoutWidth()) * 5, 0));
  const int x = static_cast<int>(behind.x() * ratio);
  int inked = 0, runs = 0;
  bool inRun = false;
  for (int y = 0; y < image.height(); ++y) {
    const bool ink = image.pixel(x, y) == palette::TrackInk.rgb();
    inked += ink;
    runs += ink && !inRun;
    inRun = ink;
  }
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(inked, LayoutLineWidth(f.LayoutWidth(), ratio) * ratio);
}

INSTANTIATE_TEST_SUITE_P(Screens, ZoomedTrack,
                         testing::Values(TrackCase{"At1024Twice", {1024, 768}, 2},
                                         TrackCase{"At1024FourTimes", {1024, 768}, 4},
                                         TrackCase{"At1920FourTimes", {1920, 1080}, 4}),
                         [](const testing::TestParamInfo<TrackCase>& info) {
                           return std::string(info.param.name);
                         });

void Press(TForm1& f, int key, Qt::KeyboardModifiers modifiers, const QString& text) {
  QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
  f.Keys()->Handle(&press);
}

TEST(ZoomControls, KeysWheelAndButtonsStepTheZoom) {
  SimulatorFixture fx;
  TForm1& f = fx.f();
  Press(f, Qt::Key_Plus, Qt::NoModifier, "+");
  EXPECT_EQ(f.MapZoom(), 2);
  Press(f, Qt::Key_Plus, Qt::KeypadModifier, "+");
  EXPECT_EQ(f.MapZoom(), 4);
  Press(f, Qt::Key_Plus, Qt::NoModifier, "+");
  EXPECT_EQ(f.MapZoom(), 4);
  Press(f, Qt::Key_Minus, Qt::KeypadModifier, "-");
  EXPECT_EQ(f.MapZoom(), 2);
  auto wheel = [&f](int delta) {
    const QPointF at(100, 100);
    QWheelEvent e(at, f.Image8->mapToGlobal(at), {}, {0, delta}, Qt::NoButton, Qt::NoModifier,
                  Qt::NoScrollPhase, false);
    QApplication::sendEvent(f.Image8, &e);
  };
  wheel(-120);
  EXPECT_EQ(f.MapZoom(), 1);
  wheel(60);  // half a notch: nothing yet
  EXPECT_EQ(f.MapZoom(), 1);
  wheel(60);
  EXPECT_EQ(f.MapZoom(), 2);
  f.ZoomButtons[2]->click();
  EXPECT_EQ(f.MapZoom(), 4);
  // The shown zoom's caption in red, the others black.
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(f.ZoomButtons[i]->FontColor(), palette::ChoiceCaption(i == 2));
  f.ZoomButtons[0]->click();
  EXPECT_EQ(f.MapZoom(), 1);
}

TEST(ZoomedView, BackAtOnceTheMapIsAsIfNeverZoomed) {
  SimulatorFixture zoomed, never;
  for (SimulatorFixture* fx : {&zoomed, &never}) {
    FlyEastWithTheTrackShown(fx->s(), fx->f(), {300, 250});
    fx->s().RadialsShown = 1;
  }
  for (int tick = 0; tick < 60; ++tick) {
    if (tick == 10) zoomed.f().SetMapZoom(4);
    if (tick == 30) zoomed.f().SetMapZoom(2);
    if (tick == 45) zoomed.f().SetMapZoom(1);
    SimulationTick(zoomed.s(), zoomed.f());
    SimulationTick(never.s(), never.f());
    zoomed.f().ZoomedMap().Wait();
  }
  EXPECT_TRUE(zoomed.f().Image8->image() == never.f().Image8->image());
}

}  // namespace
