// The exercise strip on the instrument panel's top strip: the instruction
// whole in place of the credit line at every screen size, the chronometer at
// its right end, repainted by the tick only when it changes, and the credit
// line back exactly as it was.

#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QtTest/QTest>

#include <ostream>

#include "fixtures.h"
#include "sim/exerciseclock.h"
#include "simulator/exercisestrip.h"
#include "simulator/tick.h"
#include "toolkit/fonts.h"

namespace {

const QString LongestGiven =
    QStringLiteral("Interceptez le radial 250 en rapprochement de BRY et rejoignez la station.");
// Longer than any exercise says, so that the strip's font must come down.
const QString TooLongForTheFont = QStringLiteral(
    "Interceptez le radial 250 en rapprochement de BRY, rejoignez la station, puis tenez le QDM "
    "070 vers CLM pendant deux minutes avant de revenir.");

int Width(const QString& text, int points) {
  return QFontMetrics(DesignFont(SerifFace, points)).horizontalAdvance(text);
}

TEST(FittedPoints, TheLargestSizeAtWhichTheTextFits) {
  const QString text = QStringLiteral("Verticale CLM puis radial 135 en éloignement.");
  EXPECT_EQ(FittedPoints(text, SerifFace, 10, Width(text, 10)), 10);
  const int room = Width(text, 10) - 1;
  const int points = FittedPoints(text, SerifFace, 10, room);
  EXPECT_LT(points, 10);
  EXPECT_LE(Width(text, points), room);
  EXPECT_GT(Width(text, points + 1), room);
  EXPECT_EQ(FittedPoints(text, SerifFace, 10, 0), 1);
}

struct Screen {
  const char* name;
  QSize size;
};
void PrintTo(const Screen& c, std::ostream* os) {
  *os << c.name;
}

class StripOnScreens : public testing::TestWithParam<Screen> {
 protected:
  StripOnScreens() : fx(GetParam().size) {}
  SimulatorFixture fx;
};

// Each instruction whole, inside the strip's bevel and left of the
// chronometer, which ends inside the strip and on the screen; the strip's own
// font for every instruction an exercise gives.
TEST_P(StripOnScreens, TheInstructionFitsWholeBeforeTheChronometer) {
  TForm1& f = fx.f();
  const QRect strip = f.Image7->geometry();
  const int bevel = f.Ratio()(4);
  const QString instructions[] = {
      QStringLiteral("Interceptez le QDM 070 de BRY et rejoignez la station."),
      QStringLiteral("Verticale CLM puis radial 135 en éloignement."),
      QStringLiteral("Tenez le QDM 250 vers CLM pendant deux minutes."),
      QStringLiteral("Ralliez MV."),
      LongestGiven,
      TooLongForTheFont,
  };
  for (const QString& instruction : instructions) {
    f.ShowExerciseStrip(instruction);
    const QRect text = f.ExerciseInstruction->geometry();
    const QRect chronometer = f.Chronometer->geometry();
    EXPECT_EQ(f.ExerciseInstruction->Caption(), instruction);
    EXPECT_EQ(text.width(), Width(instruction, f.ExerciseInstruction->PointSize()))
        << qPrintable(instruction);
    EXPECT_GE(text.left(), strip.left() + bevel) << qPrintable(instruction);
    EXPECT_LT(text.right(), chronometer.left()) << qPrintable(instruction);
    EXPECT_GE(text.top(), strip.top()) << qPrintable(instruction);
    EXPECT_LE(text.bottom(), strip.bottom()) << qPrintable(instruction);
    EXPECT_LE(chronometer.right(), strip.right() - bevel);
    EXPECT_LE(f.Panel1->x() + chronometer.right(), f.LayoutWidth());
    EXPECT_EQ(f.Chronometer->PointSize(), f.Label8->PointSize());
    if (instruction != TooLongForTheFont) {
      EXPECT_EQ(f.ExerciseInstruction->PointSize(), f.Label8->PointSize())
          << qPrintable(instruction);
    }
    EXPECT_TRUE(f.Label8->isHidden());
    EXPECT_FALSE(f.ExerciseInstruction->isHidden());
    EXPECT_FALSE(f.Chronometer->isHidden());
  }
}

// The standby compass shows on the strip while the HSI's card has failed:
// the instruction starts right of it, whole, and goes back when it goes.
TEST_P(StripOnScreens, TheInstructionMakesRoomForTheStandbyCompass) {
  TForm1& f = fx.f();
  SimState& s = fx.s();
  f.ShowExerciseStrip(LongestGiven);
  const int alone = f.ExerciseInstruction->x();
  s.LeftMode = 2;
  s.HsiCardFailed = 1;
  f.Timer1Timer();
  ASSERT_FALSE(f.StandbyWindow->isHidden());
  const QRect text = f.ExerciseInstruction->geometry();
  EXPECT_GT(text.left(), f.StandbyWindow->geometry().right());
  EXPECT_LT(text.right(), f.Chronometer->geometry().left());
  EXPECT_EQ(text.width(), Width(LongestGiven, f.ExerciseInstruction->PointSize()));
  s.HsiCardFailed = 0;
  f.Timer1Timer();
  ASSERT_TRUE(f.StandbyWindow->isHidden());
  EXPECT_EQ(f.ExerciseInstruction->x(), alone);
}

// Hidden again, the strip is the credit line's, pixel for pixel.
TEST_P(StripOnScreens, HiddenTheCreditLineIsBackAsItWas) {
  TForm1& f = fx.f();
  const QRect strip = f.Image7->geometry();
  const QImage before = f.Panel1->grab(strip).toImage();
  f.ShowExerciseStrip(LongestGiven);
  ASSERT_NE(f.Panel1->grab(strip).toImage(), before);
  f.HideExerciseStrip();
  EXPECT_FALSE(f.Label8->isHidden());
  EXPECT_TRUE(f.ExerciseInstruction->isHidden());
  EXPECT_TRUE(f.Chronometer->isHidden());
  EXPECT_EQ(f.Label8->Caption(), "Balise 1.2 : radionavigation");
  EXPECT_EQ(f.Panel1->grab(strip).toImage(), before);
}

INSTANTIATE_TEST_SUITE_P(Screens, StripOnScreens,
                         testing::Values(Screen{"Small800x600", {800, 600}},
                                         Screen{"Reference1024x768", {1024, 768}},
                                         Screen{"Wide1920x1080", {1920, 1080}},
                                         Screen{"Large3840x2160", {3840, 2160}}),
                         [](const auto& info) { return std::string(info.param.name); });

// Counts the paint events a widget receives.
class PaintCounter : public QObject {
 public:
  explicit PaintCounter(QWidget* w) { w->installEventFilter(this); }
  int paints = 0;

 protected:
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Paint) ++paints;
    return false;
  }
};

// The window shown, the strip set, the exercise clock running from zero.
struct ShownExercise : SimulatorFixture {
  ShownExercise() {
    f().Timer1->stop();
    f().show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&f()));
    s().ExerciseClock = 1;
    s().ExerciseTicks = 0;
    s().Throttle = 0;
    f().ShowExerciseStrip(LongestGiven);
    SimulationTick(s(), f());  // the first tick draws everything
    Flush();
  }
  void Tick() {
    SimulationTick(s(), f());
    Flush();
  }
  void Flush() { QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest); }
};

TEST(Chronometer, TheTickRepaintsItOnlyWhenItsSecondChanges) {
  ShownExercise fx;
  TForm1& f = fx.f();
  ASSERT_EQ(fx.s().ExerciseTicks, 1);
  PaintCounter chronometer(f.Chronometer), strip(f.Image7), instruction(f.ExerciseInstruction);
  fx.Tick();
  EXPECT_EQ(f.Chronometer->Caption(), "00:00");
  EXPECT_EQ(chronometer.paints, 0);
  EXPECT_EQ(strip.paints, 0);
  fx.Tick();
  EXPECT_EQ(f.Chronometer->Caption(), "00:01");
  EXPECT_EQ(chronometer.paints, 1);
  for (int i = 0; i < 3; ++i) fx.Tick();
  EXPECT_EQ(f.Chronometer->Caption(), "00:02");
  EXPECT_EQ(chronometer.paints, 2);
  EXPECT_EQ(instruction.paints, 0);
}

TEST(Chronometer, StandsStillOffTheExerciseClockAndShowsTheTimeFlownWhenSet) {
  SimulatorFixture fx;
  fx.s().ExerciseTicks = 3 * 75;
  fx.f().ShowExerciseStrip("Ralliez MV.");
  EXPECT_EQ(fx.f().Chronometer->Caption(), "01:15");
  fx.s().ExerciseClock = 0;
  for (int i = 0; i < 6; ++i) SimulationTick(fx.s(), fx.f());
  EXPECT_EQ(fx.f().Chronometer->Caption(), "01:15");
  EXPECT_EQ(fx.s().ExerciseTicks, 3 * 75);
}

}  // namespace
