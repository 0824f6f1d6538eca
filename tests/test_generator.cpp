// Exercises drawn from their numbers: reproducible, inside the chart on every
// screen, and started where the needle reads.

#include <gtest/gtest.h>

#include <cmath>
#include <span>
#include <vector>

#include "exercises/chart.h"
#include "exercises/generator.h"
#include "instruments/vorindicator.h"
#include "sim/arith.h"
#include "toolkit/layout.h"

namespace {

constexpr Pattern Patterns[] = {Pattern::Bases, Pattern::Tti, Pattern::Tri};
// With the hold, whose start and plan follow rules of their own.
constexpr Pattern AllPatterns[] = {Pattern::Bases, Pattern::Tti, Pattern::Tri, Pattern::Hold};

// Every request of a sample of numbers: each pattern, each station and any.
std::vector<ExerciseRequest> Requests(uint32_t numbers,
                                      std::span<const Pattern> patterns = Patterns) {
  std::vector<ExerciseRequest> requests;
  for (uint32_t n = 1; n <= numbers; ++n)
    for (const Pattern p : patterns)
      for (int s = AnyStation; s < static_cast<int>(BeaconTable.size()); ++s)
        requests.push_back({n * 7919u, p, s, ExerciseForm::InFlight});
  return requests;
}

TEST(Generator, TheSameNumberGivesTheSameExercise) {
  for (const ExerciseRequest& r : Requests(20, AllPatterns)) {
    const Exercise a = GenerateExercise(r);
    const Exercise b = GenerateExercise(r);
    EXPECT_EQ(a.station, b.station);
    EXPECT_EQ(a.task, b.task);
    EXPECT_EQ(a.course, b.course);
    EXPECT_EQ(a.start, b.start);
    EXPECT_EQ(a.startHeading, b.startHeading);
    EXPECT_EQ(a.instruction, b.instruction);
    EXPECT_EQ(a.path, b.path) << r.number;
  }
}

// Pinned draws: the standard fixes mt19937's sequence, and the mapping to
// ranges is the program's own, so these hold on every machine and library.
TEST(Generator, PinnedExercisesOfKnownNumbers) {
  struct Row {
    uint32_t number;
    Pattern pattern;
    int station;
    const char* instruction;
    int startHeading;
  } rows[] = {
      {48213, Pattern::Tti, AnyStation, "Interceptez le QDM 190 de BRY et rejoignez la station.",
       183},
      {48213, Pattern::Bases, AnyStation, "Tenez le QDM 190 vers BRY.", 183},
      {48213, Pattern::Tri, AnyStation, "Du radial 010 au radial 305 de BRY, par la verticale.",
       190},
      {1, Pattern::Bases, 2, "Ralliez MV.", 152},
      {2, Pattern::Bases, 7, "Ralliez CLM.", 269},
      {3, Pattern::Tri, 7, "Du radial 310 au radial 030 de CLM, par la verticale.", 130},
      {4, Pattern::Tri, 3, "Du QDR 035 au QDR 315 de BRY, par la verticale.", 215},
      {5, Pattern::Tti, 8, "Interceptez le QDM 230 de BRY et rejoignez la station.", 231},
      {6, Pattern::Tri, 8, "Du radial 020 au radial 345 de BRY, par la verticale.", 200},
      {7, Pattern::Bases, 0, "Ralliez VAT.", 73},
      {8, Pattern::Tti, 4, "Interceptez le QDM 295 de OYE et rejoignez la station.", 184},
      {9, Pattern::Tri, 9, "Verticale CAV puis radial 135 en éloignement.", 61},
      {10, Pattern::Tri, 0, "Du QDR 165 au QDR 110 de VAT, par la verticale.", 345},
      {11, Pattern::Tri, 6, "Verticale MLN puis radial 040 en éloignement.", 202},
      {12, Pattern::Bases, 9, "Ralliez CAV.", 111},
      {13, Pattern::Bases, 5, "Tenez le QDM 350 vers CVT.", 14},
  };
  for (const Row& r : rows) {
    const Exercise e = GenerateExercise({r.number, r.pattern, r.station});
    EXPECT_EQ(e.instruction, QString::fromUtf8(r.instruction)) << r.number;
    EXPECT_EQ(e.startHeading, r.startHeading) << r.number;
  }
}

// Checked in the pixels of real layouts, apart from the generator's miles:
// the station placed as the tick places it, the path offset from it. Every
// path lies a mile inside the map; where the station leaves room for it, a
// mile inside the part the screen shows (from the window's top edge to the
// instrument panel), where the debrief shows it whole. CGS and PGS lie
// within a mile of the screen's edges and are planned on the whole map.
TEST(Generator, EveryPathLiesAMileInsideTheMapOnEveryScreen) {
  constexpr double RoomForShownPlans = 1.5;
  for (const int width : {800, 1024, 1920, 3840}) {
    // The map image's rows as the window's layout rounds its two edges.
    const ScaleRatio r{width, MapImageDesignWidth};
    const int height = r(MapImageDesignTop + MapImageDesignHeight) - r(MapImageDesignTop);
    const int shownTop = -r(MapImageDesignTop);
    const int shownBottom = r(InstrumentPanelDesignTop) - r(MapImageDesignTop);
    const double milePixels = 1 / static_cast<double>(NauticalMilesPerPixel(width));
    for (const ExerciseRequest& r : Requests(8, AllPatterns)) {
      const Exercise e = GenerateExercise(r);
      ASSERT_FALSE(e.path.empty()) << r.number;
      const Beacon& b = BeaconTable[static_cast<size_t>(e.station)];
      const QPointF station(MapFrameToPixelX(b.x, width), MapFrameToPixelY(b.y, height));
      const bool shown = InsideVisibleChartNm(BeaconOnChartNm(b)) >= RoomForShownPlans;
      double nearest = 1e9, nearestShown = 1e9;
      for (const QPointF& p : e.path) {
        const QPointF px = MapPixelFromStation(station, p, width);
        nearest = std::min({nearest, px.x(), width - px.x(), px.y(), height - px.y()});
        nearestShown = std::min(
            {nearestShown, px.x(), width - px.x(), px.y() - shownTop, shownBottom - px.y()});
      }
      EXPECT_GE(nearest, milePixels) << width << " n° " << r.number << " station " << e.station;
      if (shown) {
        EXPECT_GE(nearestShown, milePixels)
            << width << " n° " << r.number << " station " << e.station;
      }
    }
  }
}

TEST(Generator, TheStartIsNeitherPeggedNorInTheCone) {
  for (const ExerciseRequest& r : Requests(10)) {
    const Exercise e = GenerateExercise(r);
    const double nm = std::hypot(e.start.x(), e.start.y());
    EXPECT_GE(nm, StartMinNm) << r.number;
    EXPECT_LE(nm, StartMaxNm + 1e-9) << r.number;
    const VorReading v = ReadVor(e.startObs, RoundHalfEven(RadialFrom(e.start)));
    EXPECT_LT(std::abs(v.deviation), VorFullScaleDegrees) << r.number;
    EXPECT_EQ(v.sense, VorSense::To) << r.number;
    // 20 to 90 degrees off: the heading off the QDM when homing, the
    // radial off the course's elsewhere.
    const double off = e.task == Task::Homing ? SignedAngle(e.startHeading - QdmTo(e.start))
                       : e.task == Task::RadialToRadial ? SignedAngle(e.firstRadial - e.course)
                       : e.sense == ToFrom::To
                           ? AngleOffCourse(e.course, ToFrom::To, RadialFrom(e.start))
                           : AngleOffCourse(e.course + 180, ToFrom::From, RadialFrom(e.start));
    EXPECT_GE(std::abs(off), 19.5) << r.number;
    EXPECT_LE(std::abs(off), 90.5) << r.number;
    if (e.task != Task::Homing) {
      EXPECT_EQ(std::fmod(e.course, 5), 0) << r.number;
    }
  }
}

// The plan ends where its task does: over the station inbound, well out on
// the radial outbound.
TEST(Generator, ThePlanEndsWhereTheTaskDoes) {
  for (const ExerciseRequest& r : Requests(5)) {
    const Exercise e = GenerateExercise(r);
    const QPointF end = e.path.back();
    const double nm = std::hypot(end.x(), end.y());
    if (e.sense == ToFrom::To) {
      EXPECT_LE(nm, 0.3) << r.number;
    } else {
      EXPECT_GE(nm, 6) << r.number;
      EXPECT_LE(std::abs(AngleOffCourse(e.course, ToFrom::From, RadialFrom(end))), 2) << r.number;
    }
  }
}

TEST(Generator, ChosenStationKeptAndAnyStationDrawn) {
  std::vector<int> drawn(BeaconTable.size());
  for (uint32_t n = 1; n <= 200; ++n) {
    EXPECT_EQ(GenerateExercise({n, Pattern::Tti, 2}).station, 2);
    ++drawn[static_cast<size_t>(GenerateExercise({n, Pattern::Tti}).station)];
  }
  for (size_t s = 0; s < drawn.size(); ++s) EXPECT_GT(drawn[s], 0) << s;
  // A station the table does not hold is drawn as any.
  for (const int outside : {-5, 11, 1000}) {
    const Exercise e = GenerateExercise({48213, Pattern::Tri, outside});
    EXPECT_GE(e.station, 0) << outside;
    EXPECT_LT(e.station, static_cast<int>(BeaconTable.size())) << outside;
    EXPECT_FALSE(e.path.empty()) << outside;
  }
}

TEST(Generator, TitleAndCourseTexts) {
  EXPECT_EQ(ExerciseTitle(48213), QString::fromUtf8("Exercice n° 48213"));
  EXPECT_EQ(CourseText(70), "070");
  EXPECT_EQ(CourseText(360), "360");
  EXPECT_EQ(CourseText(0), "360");
  EXPECT_EQ(CourseText(5), "005");
}

}  // namespace
