// The scale factor fitted to what the windows need: never below one device
// pixel per layout pixel nor below 1, never a logical screen smaller than the
// design's, and the user's own factor wherever it fits.

#include <gtest/gtest.h>

#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <ostream>

#include "processlock.h"
#include "shell/screenscale.h"

namespace {

struct Scale {
  const char* name;
  double factor;  // QT_SCALE_FACTOR in force
  double ratio;   // the screen's device pixel ratio under it
  QSize logical;  // the screen in layout pixels under it
  double fitted;
};
void PrintTo(const Scale& c, std::ostream* os) {
  *os << c.name;
}

class FittedScale : public ::testing::TestWithParam<Scale> {};

TEST_P(FittedScale, IsTheLargestUpToTheUsersThatTheWindowsCanUse) {
  const Scale& c = GetParam();
  const double fitted = FittedScaleFactor(c.factor, c.ratio, c.logical);
  EXPECT_NEAR(fitted, c.fitted, 1e-9);
  // Under the fitted factor the screen is drawn at one device pixel or more
  // per layout pixel, and nothing changes a second time.
  const double ratio = c.ratio * fitted / c.factor;
  EXPECT_GE(ratio, 1.0 - 1e-9);
  const QSize device(qRound(c.logical.width() * c.ratio), qRound(c.logical.height() * c.ratio));
  const QSize logical(qRound(device.width() / ratio), qRound(device.height() / ratio));
  EXPECT_NEAR(FittedScaleFactor(fitted, ratio, logical), fitted, 0.01 * fitted);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FittedScale,
    ::testing::Values(
        Scale{"NoFactorOnAnOrdinaryScreen", 1, 1, {1920, 1080}, 1},
        Scale{"TheSmallestCommonScreen", 1, 1, {800, 600}, 1},
        Scale{"AHalfFactorDrawnAtOneDevicePixel", 0.5, 0.5, {2048, 1536}, 1},
        Scale{"AHalfFactorOnAWaylandOutputAtTwoRaisedToOne", 0.5, 1, {3840, 2160}, 1},
        Scale{"ThreeOn3840By2160Fits", 3, 3, {1280, 720}, 3},
        Scale{"ThreeOn1920By1080LeavesTooFewRows", 3, 3, {640, 360}, 2.25},
        Scale{"FourOn1024By768", 4, 4, {256, 192}, 1.6},
        Scale{"FourOn800By600", 4, 4, {200, 150}, 1.25},
        Scale{"AWaylandOutputAtThreeWithoutAFactorStaysAtOne", 1, 3, {640, 360}, 1},
        Scale{"AWaylandOutputAtTwoWithAFactorOfTwo", 2, 4, {480, 270}, 1.125},
        Scale{"AScreenSmallerThanTheDesignStaysAtOne", 2, 2, {320, 200}, 1}),
    [](const auto& info) { return std::string(info.param.name); });

// The real program on a headless screen of 800 x 800 at factor 4: one line
// says what it does, and it comes up at the fitted factor.
TEST(TheRealProgramAtFactorFour, SaysSoInOneLineAndComesUp) {
  QTemporaryDir lockFolder;
  ASSERT_TRUE(lockFolder.isValid());
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("QT_SCALE_FACTOR", "4");
  QByteArray errors;
  EXPECT_TRUE(ProgramComesUp(BALISE_PROGRAM_FILE, env, lockFolder.path(), &errors));
  const QList<QByteArray> lines = errors.trimmed().split('\n');
  ASSERT_EQ(lines.size(), 1);
  EXPECT_TRUE(lines[0].contains("200 x 200")) << lines[0].toStdString();
  EXPECT_TRUE(lines[0].contains("ramenée à 1,25")) << lines[0].toStdString();
}

}  // namespace
