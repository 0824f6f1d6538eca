// The debrief's layer of the chart: nothing at all without an outcome; the
// course through the station's pixel, solid on the judged half and dashed
// beyond; the track in its phases' colours; and the changed-rectangle
// repaint equal to the whole one with the layer shown, hidden and shown
// again during random flights.

#include <gtest/gtest.h>

#include <QLineF>

#include <cmath>
#include <random>

#include "debrieffixture.h"
#include "exercises/chart.h"
#include "fixtures.h"
#include "map/exerciselayer.h"
#include "simulator/tick.h"
#include "toolkit/palette.h"

namespace {

constexpr int ClmVor = 7;  // near the middle of the chart

// An outcome with a course only: no track, no events.
ExerciseOutcome CourseOnly(int station, double course, ToFrom sense) {
  ExerciseOutcome o;
  o.exercise.station = station;
  o.exercise.course = course;
  o.exercise.sense = sense;
  o.exercise.task = sense == ToFrom::To ? Task::InterceptInbound : Task::OverheadOutbound;
  return o;
}

// Whether a pixel has the colour, or one a smoothed edge blends from it.
bool Near(QColor seen, QColor wanted, int tolerance = 100) {
  return std::abs(seen.red() - wanted.red()) + std::abs(seen.green() - wanted.green()) +
             std::abs(seen.blue() - wanted.blue()) <=
         tolerance;
}

// The map pixel nearest a point, or one of its four neighbours, that has
// the colour.
bool ColourAround(const QImage& map, QPointF at, QColor wanted) {
  const QPoint c(static_cast<int>(std::floor(at.x())), static_cast<int>(std::floor(at.y())));
  for (const QPoint d : {QPoint(0, 0), QPoint(1, 0), QPoint(-1, 0), QPoint(0, 1), QPoint(0, -1)})
    if (map.rect().contains(c + d) && Near(map.pixelColor(c + d), wanted)) return true;
  return false;
}

TEST(ExerciseLayerAlone, WithoutAnOutcomeItNeitherChangesNorDraws) {
  SimulatorFixture fx;
  TForm1& f = fx.f();
  SimulationTick(fx.s(), f);
  const MapScene scene{fx.s(),          f.MapImages,  f.MapMarks(), f.Image8->size(),
                       f.LayoutWidth(), std::nullopt, nullptr,      nullptr};
  ExerciseLayer layer;
  EXPECT_EQ(layer.Change(scene).kind, LayerChange::Kind::Unchanged);
  const QImage before = f.Image8->image().copy();
  Canvas& map = f.Image8->canvas();
  layer.Compose(scene, map, QRect(QPoint(0, 0), map.ImageSize()));
  EXPECT_TRUE(f.Image8->image() == before);
}

TEST(ExerciseLayerOnTheMap, TakenOffItLeavesThePixelsOfAMapThatNeverShowedIt) {
  SimulatorFixture shown, never;
  const ExerciseOutcome o = FlownTti(48213);
  shown.f().ShownExercise = &o;
  SimulationTick(shown.s(), shown.f());
  SimulationTick(never.s(), never.f());
  ASSERT_FALSE(shown.f().Image8->image() == never.f().Image8->image());
  shown.f().ShownExercise = nullptr;
  SimulationTick(shown.s(), shown.f());
  SimulationTick(never.s(), never.f());
  EXPECT_TRUE(shown.f().Image8->image() == never.f().Image8->image());
}

TEST(ExerciseLayerOnTheMap, AnotherOutcomeReplacesTheFirstAsIfItWasShownAlone) {
  SimulatorFixture both, alone;
  const ExerciseOutcome first = FlownTti(48213), second = FlownTti(7);
  both.f().ShownExercise = &first;
  SimulationTick(both.s(), both.f());
  both.f().ShownExercise = &second;
  alone.f().ShownExercise = &second;
  SimulationTick(both.s(), both.f());
  SimulationTick(alone.s(), alone.f());
  EXPECT_TRUE(both.f().Image8->image() == alone.f().Image8->image());
}

struct CourseCase {
  const char* name;
  QSize screen;
  double course;
  ToFrom sense;
  double judgedRadial;  // the half drawn solid, from the station
};
void PrintTo(const CourseCase& c, std::ostream* os) {
  *os << c.name;
}

class CourseOnTheMap : public testing::TestWithParam<CourseCase> {};

TEST_P(CourseOnTheMap, RunsThroughTheStationSolidOnTheJudgedHalfDashedBeyond) {
  const CourseCase& c = GetParam();
  SimulatorFixture fx(c.screen);
  TForm1& f = fx.f();
  // The aircraft hidden, so that only the chart lies under the line.
  fx.s().Conditions = 2;
  const ExerciseOutcome o = CourseOnly(ClmVor, c.course, c.sense);
  f.ShownExercise = &o;
  SimulationTick(fx.s(), f);
  const QImage map = f.Image8->image();
  const double r = map.devicePixelRatio();
  // The station's pixel as the chart's frame places it, in device pixels.
  const Beacon& clm = BeaconTable[ClmVor];
  const QPointF station(clm.x * map.width() / 640.0, clm.y * map.height() / 313.0);
  const double unit = f.LayoutWidth() / 100.0 * r;  // a hundredth of the map's width
  auto along = [&](double radial, double distance) {
    const double a = radial * RadiansPerDegree;
    return station + QPointF(distance * std::sin(a), -distance * std::cos(a));
  };
  int judged = 0, beyond = 0, beside = 0;
  const int steps = 200;
  for (int i = 0; i < steps; ++i) {
    const double d = 3 * unit + i * 15 * unit / steps;
    judged += ColourAround(map, along(c.judgedRadial, d), palette::ExerciseCourse);
    beyond += ColourAround(map, along(c.judgedRadial + 180, d), palette::ExerciseCourse);
    beside += ColourAround(map, along(c.judgedRadial + 20, d), palette::ExerciseCourse);
  }
  EXPECT_EQ(judged, steps);
  EXPECT_GT(beyond, steps / 3);
  EXPECT_LT(beyond, steps * 9 / 10);
  EXPECT_EQ(beside, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, CourseOnTheMap,
    testing::Values(CourseCase{"InboundEastAt1024", {1024, 768}, 90, ToFrom::To, 270},
                    CourseCase{"OutboundNorthEastAt1024", {1024, 768}, 45, ToFrom::From, 45},
                    CourseCase{"InboundSouthAt1920", {1920, 1080}, 200, ToFrom::To, 20},
                    CourseCase{"OutboundWestAt1920", {1920, 1080}, 275, ToFrom::From, 275}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TrackOnTheMap, EachStretchHasItsPhasesColour) {
  SimulatorFixture fx;
  TForm1& f = fx.f();
  fx.s().Conditions = 2;
  // Westwards along the parallel 3 NM south of CLM, an event every 10 NM.
  ExerciseOutcome o = CourseOnly(ClmVor, 360, ToFrom::To);
  for (int i = 0; i <= 400; ++i) o.record.push_back({i * 1.0, {20 - i * 0.1, -3}, 270, 360});
  o.events = {{EventKind::InterceptTurn, 100, {10, -3}},
              {EventKind::Intercepted, 200, {0, -3}},
              {EventKind::Passage, 300, {-10, -3}}};
  f.ShownExercise = &o;
  SimulationTick(fx.s(), f);
  const QImage map = f.Image8->image();
  const QPointF station = StationPixelOnMap(ClmVor, f.Image8->size());
  const struct {
    double east;
    QColor colour;
  } stretches[] = {{15, palette::PhaseApproach},
                   {5, palette::PhaseIntercepting},
                   {-5, palette::PhaseTracking},
                   {-15, palette::PhaseAfterPassage}};
  for (const auto& s : stretches) {
    const QPointF at = MapPixelFromStation(station, {s.east, -3}, f.LayoutWidth());
    EXPECT_TRUE(ColourAround(map, at * map.devicePixelRatio(), s.colour)) << s.east << " NM";
  }
  // Between them, an event's mark.
  const QPointF mark = MapPixelFromStation(station, {10, -3}, f.LayoutWidth());
  EXPECT_FALSE(ColourAround(map, mark, palette::PhaseApproach));
}

// Random flights with the debrief's outcome on the chart, taken off and put
// back, and the track and the overlay changing under it: the changed
// rectangles must leave the map as composing it whole does.
struct Flight {
  const char* name;
  uint32_t seed;
  QSize screen;
  int ticks;
};
void PrintTo(const Flight& f, std::ostream* os) {
  *os << f.name;
}

class FlightUnderTheDebrief : public testing::TestWithParam<Flight> {};

TEST_P(FlightUnderTheDebrief, EveryTickLeavesTheMapAsAWholeRepaintDoes) {
  const Flight& flight = GetParam();
  SimulatorFixture partial(flight.screen), whole(flight.screen);
  whole.f().MapContents.wholeOnly = true;
  const ExerciseOutcome first = FlownTti(48213), second = FlownTti(7);
  std::mt19937 random(flight.seed);
  auto chance = [&random](int percent) {
    return std::uniform_int_distribution<int>(0, 99)(random) < percent;
  };
  auto both = [&](auto&& action) {
    action(partial.s(), partial.f());
    action(whole.s(), whole.f());
  };
  both([&](SimState& s, TForm1& f) {
    f.ShownExercise = &first;
    s.RadialsShown = 1;
    s.TrackShown = 1;
    s.AircraftX = f.Image8->width() / 2.0;
    s.AircraftY = f.Image8->height() / 2.0;
    f.TrackBar1->SetPosition(0);
    f.TrackBar1Change();
    s.Running = 1;
  });
  int partialRedraws = 0;
  for (int tick = 0; tick < flight.ticks; ++tick) {
    if (chance(5)) {
      const int marker = std::uniform_int_distribution<int>(0, 359)(random);
      both([marker](SimState& s, TForm1&) { s.HeadingMarker = marker; });
    }
    if (chance(2)) {
      const int pick = std::uniform_int_distribution<int>(0, 2)(random);
      const ExerciseOutcome* shown = pick == 0 ? nullptr : pick == 1 ? &first : &second;
      both([shown](SimState&, TForm1& f) { f.ShownExercise = shown; });
    }
    if (chance(2)) both([](SimState& s, TForm1&) { s.RadialsShown = 1 - s.RadialsShown; });
    if (chance(1)) both([](SimState& s, TForm1&) { s.TrackShown = 1 - s.TrackShown; });
    if (chance(partial.s().Conditions >= 2 ? 10 : 1)) {
      // IMC hides the aircraft at random: the second takes the first's place.
      partial.f().BitBtn6Click();
      whole.f().BitBtn6Click();
      whole.s().AircraftX = partial.s().AircraftX;
      whole.s().AircraftY = partial.s().AircraftY;
      whole.s().Heading = partial.s().Heading;
      whole.s().HeadingMarker = partial.s().HeadingMarker;
    }
    SimulationTick(partial.s(), partial.f());
    SimulationTick(whole.s(), whole.f());
    ASSERT_EQ(partial.s().AircraftX, whole.s().AircraftX) << "tick " << tick;
    ASSERT_TRUE(partial.f().Image8->image() == whole.f().Image8->image()) << "tick " << tick;
    const QRect redrawn = partial.f().MapContents.Redrawn();
    partialRedraws += !redrawn.isEmpty() && redrawn != partial.f().Image8->rect();
  }
  EXPECT_GT(partialRedraws, flight.ticks / 20);
}

INSTANTIATE_TEST_SUITE_P(Seeds, FlightUnderTheDebrief,
                         testing::Values(Flight{"Seed11At1024", 11, {1024, 768}, 800},
                                         Flight{"Seed12At1920", 12, {1920, 1080}, 400}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
