// The debrief's deviation plot on hand-made records: the sign of the
// deviation on each side of the course and of the station, the scales, and
// the pixels of the band, the degrees' trace, the miles' trace and the faint
// readings inside the cone, at two pixel ratios.

#include <gtest/gtest.h>

#include <cmath>

#include "exercises/watches.h"
#include "map/exerciselayer.h"
#include "toolkit/palette.h"
#include "trainer/deviationplot.h"

namespace {

constexpr int BryVor = 8, BryNdb = 3;

QPointF OnRadial(double radial, double nm) {
  const double r = radial * RadiansPerDegree;
  return {nm * std::sin(r), nm * std::cos(r)};
}

struct SideCase {
  const char* name;
  double course;
  ToFrom sense;
  QPointF at;
  double right;  // degrees right of the course as flown
};
void PrintTo(const SideCase& c, std::ostream* os) {
  *os << c.name;
}

class DeviationSide : public testing::TestWithParam<SideCase> {};

TEST_P(DeviationSide, IsRightOfTheCourseAsFlownOnBothSidesOfTheStation) {
  const SideCase& c = GetParam();
  Exercise e{};
  e.course = c.course;
  e.sense = c.sense;
  EXPECT_NEAR(DeviationRightDegrees(e, c.at), c.right, 1e-9);
  // The miles across rise on the same side.
  EXPECT_GT(CrossTrackNm(c.at, c.course) * c.right, 0);
}

// Eastbound (course 090): south of the line is right of it.
INSTANTIATE_TEST_SUITE_P(
    Sides, DeviationSide,
    testing::Values(SideCase{"InboundSouthBefore", 90, ToFrom::To, OnRadial(265, 10), 5},
                    SideCase{"InboundNorthBefore", 90, ToFrom::To, OnRadial(280, 10), -10},
                    SideCase{"InboundSouthBeyond", 90, ToFrom::To, OnRadial(95, 10), 5},
                    SideCase{"OutboundSouthBeyond", 90, ToFrom::From, OnRadial(95, 10), 5},
                    SideCase{"OutboundNorthBefore", 90, ToFrom::From, OnRadial(280, 10), -10},
                    SideCase{"NorthboundEastOfIt", 360, ToFrom::To, OnRadial(170, 4), 10}),
    [](const auto& info) { return std::string(info.param.name); });

// Five degrees right of an eastbound course to BRY for two minutes, 10 NM
// out, then (from 60 s) within the cone on the same radial.
ExerciseOutcome FiveRight(int station, bool throughTheCone = false) {
  ExerciseOutcome o;
  o.exercise.station = station;
  o.exercise.course = 90;
  o.exercise.sense = ToFrom::To;
  o.exercise.task = Task::InterceptInbound;
  for (int t = 0; t <= 120; ++t)
    o.record.push_back({double(t), OnRadial(265, throughTheCone && t >= 60 ? 0.5 : 10), 90, 90});
  return o;
}

TEST(DeviationScales, HoldTheReadingsAndTheBandInRoundFigures) {
  const DeviationScales s = DeviationScalesFor(FiveRight(BryVor));
  // The band (7.5 degrees for "Élève" on a VOR) times 1.5 is 11.25.
  EXPECT_EQ(s.degrees, 20);
  // 10 sin 5° = 0.87 NM across.
  EXPECT_EQ(s.nm, 1);
  EXPECT_EQ(s.seconds, 120);
  EXPECT_EQ(s.tickSeconds, 30);
}

struct PlotCase {
  const char* name;
  int station;
  double ratio;
  double bandDegrees;  // the profile's for the station's kind
};
void PrintTo(const PlotCase& c, std::ostream* os) {
  *os << c.name;
}

class PlotPixels : public testing::TestWithParam<PlotCase> {
 protected:
  const DeviationPlotLook look{{300, 150}, 9, 1};
  // The frame's rows for a reading, from its rectangle and scales alone.
  static double Row(const DeviationPlotFrame& f, double value, double scale) {
    return f.area.center().y() - f.area.height() / 2 * value / scale;
  }
  static QColor At(const QImage& image, double x, double y) {
    const double r = image.devicePixelRatio();
    return image.pixelColor(static_cast<int>(x * r), static_cast<int>(y * r));
  }
  // Whether a pixel within a layout pixel of a point passes the test: the
  // traces are smoothed, so their rows hold blends.
  template <class Test>
  static bool Around(const QImage& image, double x, double y, Test test) {
    for (double dy : {0.0, -1.0, 1.0})
      if (test(At(image, x, y + dy))) return true;
    return false;
  }
  // The approach's blue, as a smoothed line of it leaves it.
  static bool Blue(QColor c) { return c.blue() - c.red() > 100; }
  // The same drawn faint.
  static bool FaintBlue(QColor c) { return c.blue() - c.red() > 40 && !Blue(c); }
  // The miles' grey, darker than the white.
  static bool Grey(QColor c) {
    return std::abs(c.red() - c.green()) < 8 && std::abs(c.green() - c.blue()) < 8 && c.red() < 200;
  }
};

TEST_P(PlotPixels, ShadeTheBandAndDrawBothTraces) {
  const PlotCase& c = GetParam();
  const ExerciseOutcome o = FiveRight(c.station);
  const QImage plot = RenderDeviationPlot(o, look, c.ratio);
  ASSERT_EQ(plot.size(), QSize(300, 150) * c.ratio);
  const DeviationPlotFrame f = DeviationPlotFrameFor(o, look);
  const double deg = f.scales.degrees, nm = f.scales.nm;
  const double x = f.area.left() + f.area.width() * 0.4;  // at 48 s
  // Inside the band on the side the trace is not, and just beyond its edge.
  EXPECT_EQ(At(plot, x, Row(f, -(c.bandDegrees - 0.5), deg)), palette::ToleranceBand);
  EXPECT_EQ(At(plot, x, Row(f, -(c.bandDegrees + 0.5), deg)), palette::White);
  EXPECT_EQ(At(plot, x, Row(f, c.bandDegrees + 0.5, deg)), palette::White);
  EXPECT_TRUE(Around(plot, x, Row(f, 5, deg), Blue));
  EXPECT_FALSE(Around(plot, x, Row(f, -5, deg), Blue));
  // The miles' trace is dashed: somewhere along a few pixels of its row.
  const double across = Row(f, CrossTrackNm(o.record[0].position, 90), nm);
  bool seen = false;
  for (int dx = 0; dx < 8; ++dx) seen = seen || Around(plot, x + dx, across, Grey);
  EXPECT_TRUE(seen);
  EXPECT_FALSE(Around(plot, x, Row(f, -CrossTrackNm(o.record[0].position, 90), nm), Grey));
}

INSTANTIATE_TEST_SUITE_P(Stations, PlotPixels,
                         testing::Values(PlotCase{"VorAtRatio1", BryVor, 1, 7.5},
                                         PlotCase{"NdbAtRatio1", BryNdb, 1, 10},
                                         PlotCase{"VorAtRatio2", BryVor, 2, 7.5}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlotPixels, ReadingsInsideTheConeAreFaint) {
  const ExerciseOutcome o = FiveRight(BryVor, true);
  const QImage plot = RenderDeviationPlot(o, look, 1);
  const DeviationPlotFrame f = DeviationPlotFrameFor(o, look);
  const double y = Row(f, 5, f.scales.degrees);
  const double before = f.area.left() + f.area.width() * 0.3;  // 36 s
  const double inside = f.area.left() + f.area.width() * 0.8;  // 96 s
  EXPECT_TRUE(Around(plot, before, y, Blue));
  EXPECT_FALSE(Around(plot, inside, y, Blue));
  EXPECT_TRUE(Around(plot, inside, y, FaintBlue));
}

}  // namespace
