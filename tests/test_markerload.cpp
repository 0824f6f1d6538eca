// Many marker keys between two ticks, as key auto-repeat piles them up while
// the machine is busy: the tick brings the marker back into its circle in
// one go, and the heading indicator reads its tables inside their bounds.

#include <gtest/gtest.h>

#include <QtTest/QTest>

#include "fixtures.h"
#include "instruments/adfindicator.h"
#include "instruments/dialcards.h"
#include "instruments/headingindicator.h"
#include "sim/arith.h"
#include "simulator/tick.h"

namespace {

TEST(ReduceAngle, IsTheSingleWrapWhereverThatWrapReachesTheCircle) {
  for (int a = -360; a <= 720; ++a) {
    ASSERT_EQ(ReduceAngle(a), WrapBelowFirst(a)) << a;
    ASSERT_EQ(ReduceAngle(a), WrapAboveFirst(a)) << a;
  }
}

TEST(ReduceAngle, BringsAnyAngleIntoTheCircleKeepingItsDirection) {
  for (int a : {-100000, -1085, -721, -720, -365, 721, 725, 1085, 100000, INT32_MAX, INT32_MIN}) {
    const int r = ReduceAngle(a);
    EXPECT_GE(r, 0) << a;
    EXPECT_LE(r, 360) << a;
    EXPECT_EQ((int64_t{r} - a) % 360, 0) << a;
  }
  EXPECT_EQ(ReduceAngle(-365), 355);
  EXPECT_EQ(ReduceAngle(-720), 0);
  EXPECT_EQ(ReduceAngle(725), 5);
  EXPECT_EQ(ReduceAngle(1080), 360);
}

TEST(TableIndices, StayInsideTheTablesWhateverTheArguments) {
  // Directions and offsets far outside 0..360 give the points of their
  // reduced value, never a read outside the 380 entries.
  const DialTables t = TablesFor(67);
  for (int m : {-4, -365, 364, 365, 725, 1085}) {
    const int reduced = ReduceAngle(m);
    const MarkerOutline o = HeadingMarkerOutline(t, 67, 67, m);
    const MarkerOutline r = HeadingMarkerOutline(t, 67, 67, reduced);
    EXPECT_EQ(o.apex, r.apex) << m;
    EXPECT_EQ(o.clockwiseCorner, r.clockwiseCorner) << m;
    EXPECT_EQ(TurnCommand(t, m), TurnCommand(t, reduced)) << m;
    EXPECT_GE(MarkerDirection(m), 0) << m;
    EXPECT_LE(MarkerDirection(m), 360) << m;
    EXPECT_EQ(AdfNeedleAt(t, 67, 67, m).head, AdfNeedleAt(t, 67, 67, reduced).head) << m;
    EXPECT_GE(FaceIndex(m), 0) << m;
    EXPECT_LE(FaceIndex(m), 9) << m;
    for (int i = 0; i < 12; ++i) {
      EXPECT_GE(CardNumeralDirection(i, m), 0) << m;
      EXPECT_LE(CardNumeralDirection(i, m), 359) << m;
    }
  }
  EXPECT_EQ(FaceIndex(-3), FaceIndex(357));
  EXPECT_EQ(SymbolIndexFor(725), SymbolIndexFor(5));
  EXPECT_EQ(SymbolIndexFor(-365), SymbolIndexFor(355));
}

// The window's own timer is stopped: a tick between two strokes, on a busy
// machine, would reduce the marker half-way. The test runs the ticks itself.
struct ShownSimulator : SimulatorFixture {
  ShownSimulator() {
    f().Timer1->stop();
    f().show();
    f().BitBtn4->setFocus();
    QApplication::processEvents();
  }
  QWindow* window() { return f().windowHandle(); }
};

struct PiledKeys {
  const char* name;
  Qt::Key key;
  char text;  // 0 for a key without a character
  int strokes;
  int marker;  // the marker the strokes leave, reduced into 0..360
};

class PiledMarkerKeys : public ::testing::TestWithParam<PiledKeys> {};

// Every stroke reaches the key preview before one tick runs; the tick then
// shows exactly what a marker set straight to its reduced value shows: the
// same marker, offset, turn command and heading indicator.
TEST_P(PiledMarkerKeys, OneTickShowsTheReducedMarker) {
  const PiledKeys& c = GetParam();
  ShownSimulator keyed, direct;
  for (int i = 0; i < c.strokes; ++i) {
    if (c.text != 0)
      QTest::keyClick(keyed.window(), c.text);
    else
      QTest::keyClick(keyed.window(), c.key);
  }
  ASSERT_TRUE(keyed.s().HeadingMarker < 0 || keyed.s().HeadingMarker > 720)
      << keyed.s().HeadingMarker;
  direct.s().HeadingMarker = c.marker;

  keyed.f().Timer1Timer();
  direct.f().Timer1Timer();
  EXPECT_EQ(keyed.s().HeadingMarker, c.marker);
  EXPECT_EQ(keyed.s().PrevMarkerOffset, direct.s().PrevMarkerOffset);
  EXPECT_GE(keyed.s().PrevMarkerOffset, 0);
  EXPECT_LE(keyed.s().PrevMarkerOffset, 360);
  EXPECT_EQ(keyed.s().TurnDirection, direct.s().TurnDirection);
  EXPECT_EQ(keyed.s().Heading, direct.s().Heading);
  EXPECT_TRUE(keyed.f().Image4->image() == direct.f().Image4->image());

  // The next tick turns the same way from the same place.
  keyed.f().Timer1Timer();
  direct.f().Timer1Timer();
  EXPECT_EQ(keyed.s().Heading, direct.s().Heading);
  EXPECT_EQ(keyed.s().HeadingMarker, direct.s().HeadingMarker);
}

INSTANTIATE_TEST_SUITE_P(Strokes, PiledMarkerKeys,
                         ::testing::Values(
                             // 73 x -5 = -365: the single wrap left -5 and an offset of 365.
                             PiledKeys{"SeventyThreeSevens", Qt::Key_7, '7', 73, 355},
                             PiledKeys{"SeventyThreeEms", Qt::Key_M, 'm', 73, 355},
                             // Press and release both act: 190 x -2 = -380.
                             PiledKeys{"HundredNinetyLeftArrows", Qt::Key_Left, 0, 190, 340},
                             // 217 x 5 = 1085: the single wrap left 725, the knob's wrap 365.
                             PiledKeys{"TwoHundredSeventeenNines", Qt::Key_9, '9', 217, 5}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
