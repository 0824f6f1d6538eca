// The map's view, without a window: the mapping between map points and the
// image's pixels, the view kept inside the map and centred, the recentring at
// the outer fifth, the view held still while the aircraft is hidden, and the
// hold an exercise asks for. The numbers are those of a 1000 x 600 map whose
// visible part is rows 50 to 549: its centre is (500, 300).

#include <gtest/gtest.h>

#include "map/mapview.h"

namespace {

const QSize Map(1000, 600);
const QRect Visible(0, 50, 1000, 500);

struct Trip {
  const char* name;
  MapView view;
  QPointF map, image;
};

std::ostream& operator<<(std::ostream& os, const Trip& t) {
  return os << t.name;
}

class MapViewTrip : public testing::TestWithParam<Trip> {};

TEST_P(MapViewTrip, MapsEachWayAndBack) {
  const Trip& t = GetParam();
  EXPECT_EQ(t.view.ToView(t.map), t.image);
  EXPECT_EQ(t.view.ToMap(t.image), t.map);
  EXPECT_EQ(t.view.ToMap(t.view.ToView(t.map)), t.map);
}

INSTANTIATE_TEST_SUITE_P(
    Views, MapViewTrip,
    testing::Values(Trip{"WholeMap", {1, {0, 0}}, {123.25, 456.5}, {123.25, 456.5}},
                    Trip{"Twice", {2, {250, 150}}, {300, 200}, {100, 100}},
                    Trip{"FourTimes", {4, {375, 225}}, {400.5, 250.25}, {102, 101}},
                    Trip{"FourTimesLeftOfTheView", {4, {375, 225}}, {370, 220}, {-20, -20}}),
    [](const testing::TestParamInfo<Trip>& info) { return std::string(info.param.name); });

struct Centring {
  const char* name;
  QPointF on;
  int zoom;
  QPointF origin;  // expected
};

std::ostream& operator<<(std::ostream& os, const Centring& c) {
  return os << c.name;
}

class MapViewCentring : public testing::TestWithParam<Centring> {};

TEST_P(MapViewCentring, PutsThePointAtTheVisibleCentreInsideTheMap) {
  const Centring& c = GetParam();
  const MapView v = ViewCentredOn(c.on, c.zoom, Map, Visible);
  EXPECT_EQ(v.zoom, c.zoom);
  EXPECT_EQ(v.origin, c.origin);
  // Never beyond the map's edges.
  const QRectF shown = v.MapRect(QRectF(QPointF(0, 0), QSizeF(Map)));
  EXPECT_TRUE(QRectF(QPointF(0, 0), QSizeF(Map)).contains(shown));
}

INSTANTIATE_TEST_SUITE_P(
    Points, MapViewCentring,
    testing::Values(
        // At x1 the whole map, whatever the point.
        Centring{"WholeMapAnywhere", {900, 100}, 1, {0, 0}},
        // (500, 300) at the centre: origin = point - centre / zoom.
        Centring{"TwiceInTheMiddle", {500, 300}, 2, {250, 150}},
        Centring{"FourTimesInTheMiddle", {500, 300}, 4, {375, 225}},
        // On whole image pixels: 401.3 - 125 = 276.3 -> 1105.2 / 4 rounds to 1105.
        Centring{"FourTimesOnWholePixels", {401.3, 300}, 4, {276.25, 225}},
        Centring{"FourTimesAtTheTopLeftCorner", {10, 10}, 4, {0, 0}},
        Centring{"FourTimesAtTheBottomRightCorner", {990, 590}, 4, {750, 450}},
        Centring{"TwiceBeyondTheRightEdge", {1200, 300}, 2, {500, 150}}),
    [](const testing::TestParamInfo<Centring>& info) { return std::string(info.param.name); });

TEST(MapZoomSteps, GoOneStepAndStayAtTheEnds) {
  EXPECT_EQ(ZoomIn(1), 2);
  EXPECT_EQ(ZoomIn(2), 4);
  EXPECT_EQ(ZoomIn(4), 4);
  EXPECT_EQ(ZoomOut(4), 2);
  EXPECT_EQ(ZoomOut(2), 1);
  EXPECT_EQ(ZoomOut(1), 1);
  EXPECT_EQ(ZoomStep(3), 2);
  EXPECT_EQ(ZoomStep(0), 1);
  EXPECT_EQ(ZoomStep(9), 4);
}

// At x4 the visible part shows 250 x 125 map pixels; its inner part (less a
// fifth of 1000 x 500 image pixels on each side) is image x 200..800, y
// 150..450: map x 425..575, y 262.5..337.5 around the centre (500, 300).
struct Fifth {
  const char* name;
  QPointF aircraft;
  bool recentred;
};

std::ostream& operator<<(std::ostream& os, const Fifth& f) {
  return os << f.name;
}

class MapViewOuterFifth : public testing::TestWithParam<Fifth> {};

TEST_P(MapViewOuterFifth, RecentresOnlyThere) {
  const Fifth& f = GetParam();
  MapViewKeeper keeper;
  keeper.SetZoom(4);
  const MapView first = keeper.Update({500, 300}, true, Map, Visible);
  ASSERT_EQ(first, ViewCentredOn({500, 300}, 4, Map, Visible));
  const MapView now = keeper.Update(f.aircraft, true, Map, Visible);
  EXPECT_EQ(InOuterFifth(first, f.aircraft, Visible), f.recentred);
  if (f.recentred)
    EXPECT_EQ(now, ViewCentredOn(f.aircraft, 4, Map, Visible));
  else
    EXPECT_EQ(now, first);
}

INSTANTIATE_TEST_SUITE_P(Positions, MapViewOuterFifth,
                         testing::Values(Fifth{"AtTheCentre", {500, 300}, false},
                                         Fifth{"InsideRight", {574, 300}, false},
                                         Fifth{"AtTheRightFifth", {575, 300}, true},
                                         Fifth{"InsideTop", {500, 263}, false},
                                         Fifth{"AtTheTopFifth", {500, 262.5}, true},
                                         Fifth{"BeyondTheLeft", {300, 300}, true},
                                         Fifth{"AtTheBottomLeftCorner", {420, 340}, true}),
                         [](const testing::TestParamInfo<Fifth>& info) {
                           return std::string(info.param.name);
                         });

TEST(MapViewKeeper, KeepsTheViewAgainstTheMapEdgeWhereRecentringCannotHelp) {
  // Along the top edge of the map at x4: the view stays against it and only
  // moves when the aircraft reaches a side it can still move towards.
  MapViewKeeper keeper;
  keeper.SetZoom(4);
  const MapView first = keeper.Update({500, 20}, true, Map, Visible);
  EXPECT_EQ(first.origin.y(), 0);
  EXPECT_EQ(keeper.Update({510, 20}, true, Map, Visible), first);
  EXPECT_NE(keeper.Update({620, 20}, true, Map, Visible), first);
}

TEST(MapViewKeeper, StaysStillWhileTheAircraftIsHidden) {
  MapViewKeeper keeper;
  keeper.SetZoom(4);
  const MapView shown = keeper.Update({500, 300}, true, Map, Visible);
  // Hidden far away, then flying: the view gives nothing away.
  for (const QPointF at : {QPointF(100, 100), QPointF(900, 500), QPointF(102, 101)})
    EXPECT_EQ(keeper.Update(at, false, Map, Visible), shown);
  // A zoom chosen meanwhile keeps the same centre.
  keeper.SetZoom(2);
  const MapView zoomedOut = keeper.Update({900, 500}, false, Map, Visible);
  EXPECT_EQ(zoomedOut.zoom, 2);
  EXPECT_EQ(VisibleCentre(zoomedOut, Visible), VisibleCentre(shown, Visible));
  // Shown again, it follows the aircraft again.
  EXPECT_EQ(keeper.Update({900, 500}, true, Map, Visible),
            ViewCentredOn({900, 500}, 2, Map, Visible));
}

TEST(MapViewKeeper, HoldsThePointAnExerciseAsksForUntilReleased) {
  MapViewKeeper keeper;
  keeper.SetZoom(2);
  keeper.Update({500, 300}, true, Map, Visible);
  keeper.Hold({200, 200}, 4);
  EXPECT_EQ(keeper.Zoom(), 4);
  for (const QPointF at : {QPointF(500, 300), QPointF(900, 500)})
    EXPECT_EQ(keeper.Update(at, true, Map, Visible), ViewCentredOn({200, 200}, 4, Map, Visible));
  keeper.Release();
  EXPECT_EQ(keeper.Zoom(), 2);
  EXPECT_EQ(keeper.Update({900, 500}, true, Map, Visible),
            ViewCentredOn({900, 500}, 2, Map, Visible));
}

TEST(MapViewKeeper, ForeseesTheNextViewAndTakesItWhenTheAircraftGetsThere) {
  MapViewKeeper keeper;
  keeper.SetZoom(4);
  // Eastwards, 5 map pixels a tick, from the centre: the right fifth is
  // reached at x = 575.
  double x = 500;
  keeper.Update({x, 300}, true, Map, Visible);
  std::optional<MapView> foreseen;
  MapView view = keeper.View();
  while (view == keeper.View() && x < 700) {
    x += 5;
    if (keeper.Next()) foreseen = keeper.Next();
    keeper.Update({x, 300}, true, Map, Visible);
  }
  ASSERT_TRUE(foreseen);
  EXPECT_EQ(x, 575);
  EXPECT_EQ(keeper.View(), *foreseen);
  // Near enough the centre that the aircraft is well inside the new view.
  EXPECT_NEAR(keeper.View().ToView({x, 300}).x(), 500, 10);
}

}  // namespace
