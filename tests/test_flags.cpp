// Radios that say when nothing is received: a red "NAV" flag on the VOR
// indicator and an "ADF" flag on the needle's dial whenever the active
// frequency tunes no station, shown and taken away by the tick as the
// student tunes, while the readings stay what they were.

#include <gtest/gtest.h>

#include <QtTest/QTest>

#include <vector>

#include "fixtures.h"
#include "instruments/adfindicator.h"
#include "instruments/headingindicator.h"
#include "instruments/hsi.h"
#include "instruments/dialcards.h"
#include "instruments/vorindicator.h"
#include "instruments/warningflag.h"
#include "nav/beacons.h"
#include "sim/motion.h"
#include "toolkit/canvas.h"
#include "toolkit/palette.h"

namespace {

struct Tuning {
  const char* name;
  BeaconKind kind;
  const char* text;
  bool received;
};

class Reception : public ::testing::TestWithParam<Tuning> {};

TEST_P(Reception, AStationIsReceivedWhenABeaconOfItsKindAnswersToTheText) {
  EXPECT_EQ(StationReceived(GetParam().kind, GetParam().text), GetParam().received);
}

constexpr BeaconKind Vor = BeaconKind::Vor, Ndb = BeaconKind::Ndb;

INSTANTIATE_TEST_SUITE_P(
    Frequencies, Reception,
    ::testing::Values(
        Tuning{"Vor11290", Vor, "112.90", true}, Tuning{"VorWithoutDme11360", Vor, "113.60", true},
        Tuning{"Vor11705", Vor, "117.05", true}, Tuning{"NoStation11592", Vor, "115.92", false},
        Tuning{"NoStation11602", Vor, "116.02", false},
        Tuning{"ShortText1129", Vor, "112.9", false}, Tuning{"EmptyNav", Vor, "", false},
        Tuning{"NdbTextOnNav", Vor, "362", false}, Tuning{"Ndb362", Ndb, "362", true},
        Tuning{"Ndb434", Ndb, "434", true}, Tuning{"NoStation320", Ndb, "320", false},
        Tuning{"ChartFigure367", Ndb, "367", false}, Tuning{"VorTextOnAdf", Ndb, "112.90", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Reception, EveryBeaconOfTheTableIsReceived) {
  for (const Beacon& b : BeaconTable) EXPECT_TRUE(StationReceived(b.kind, b.frequency));
}

TEST(WarningFlagPlace, LiesInsideTheTickRingAndLeftOfTheTriangle) {
  for (int side : {135, 219, 273, 308, 616}) {
    const QRect flag = WarningFlagRect({side, side});
    const int c = side / 2;
    const int ring = NavTickRadii(c).inner;
    for (QPoint corner : {flag.topLeft(), flag.topRight(), flag.bottomLeft(), flag.bottomRight()}) {
      const QPoint d = corner - QPoint(c, c);
      EXPECT_LT(d.x() * d.x() + d.y() * d.y(), ring * ring) << side;
    }
    EXPECT_LT(flag.right(), SenseTriangleFor(c, c, VorSense::To).left.x()) << side;
    EXPECT_GE(flag.height(), side / 12) << side;
  }
}

TEST(WarningFlagDrawing, IsARedPlateWithAWord) {
  QImage dial(219, 219, QImage::Format_RGB32);
  dial.fill(palette::Gray);
  {
    Canvas canvas(&dial);
    DrawWarningFlag(canvas, dial.size(), "NAV", 1);
  }
  const QRect flag = WarningFlagRect(dial.size());
  EXPECT_EQ(dial.pixelColor(flag.topLeft()), palette::Black);
  EXPECT_EQ(dial.pixelColor(flag.bottomRight()), palette::Black);
  EXPECT_EQ(dial.pixelColor(flag.topLeft() + QPoint(2, 2)), palette::Red);
  EXPECT_EQ(dial.pixelColor(flag.topLeft() - QPoint(1, 1)), palette::Gray);
  // The word's strokes, smoothed: pixels far lighter than the red plate.
  int light = 0;
  for (int y = flag.top(); y <= flag.bottom(); ++y)
    for (int x = flag.left(); x <= flag.right(); ++x)
      if (dial.pixelColor(x, y).lightness() > 200) ++light;
  EXPECT_GT(light, 20);
}

// Red pixels where the flag lies on a dial.
int RedInFlagOf(const QImage& dial) {
  const QRect flag = WarningFlagRect(dial.size());
  int red = 0;
  for (int y = flag.top(); y <= flag.bottom(); ++y)
    for (int x = flag.left(); x <= flag.right(); ++x)
      if (dial.pixelColor(x, y) == palette::Red) ++red;
  return red;
}

struct ShownSimulator : SimulatorFixture {
  ShownSimulator() {
    f().show();
    f().BitBtn4->setFocus();
    QApplication::processEvents();
  }
  QWindow* window() { return f().windowHandle(); }
  void Type(char c) { QTest::keyClick(window(), c); }
  void ClickNavSelector() {
    QTest::mouseClick(window(), Qt::LeftButton, {},
                      f().Image12->mapTo(&f(), f().Image12->rect().center()));
  }
  void Ticks(int n) {
    for (int i = 0; i < n; ++i) f().Timer1Timer();
  }
  // Red pixels where the flag lies on the right-hand dial.
  int RedInFlag() { return RedInFlagOf(f().Image5->image()); }
};

struct NoStation {
  const char* name;
  int selectorClicks;  // from the standby "114.10"
  const char* active;
};

class VorFlag : public ::testing::TestWithParam<NoStation> {};

// At rest, so that nothing but the reception changes: the swap alone must
// bring the flag, and the swap back must take it away.
TEST_P(VorFlag, ComesWithAFrequencyOfNoStationAndGoesWithTheStation) {
  ShownSimulator sim;
  sim.Ticks(4);
  ASSERT_EQ(sim.RedInFlag(), 0);
  const int32_t bearing = sim.s().VorBearing;
  const QImage before = sim.f().Image5->image().copy();

  for (int i = 0; i < GetParam().selectorClicks; ++i) sim.ClickNavSelector();
  sim.Type(':');
  ASSERT_EQ(sim.f().Label1->Caption(), GetParam().active);
  sim.Ticks(1);
  EXPECT_GT(sim.RedInFlag(), 100);
  EXPECT_EQ(sim.s().DialFlagShown, 1);
  // The readings stay as the receiver left them.
  EXPECT_EQ(sim.s().VorBearing, bearing);
  EXPECT_EQ(sim.f().Label5->Caption(), "- - Nm");

  sim.Type(':');
  sim.Ticks(1);
  EXPECT_EQ(sim.RedInFlag(), 0);
  EXPECT_EQ(sim.s().DialFlagShown, 0);
  EXPECT_TRUE(sim.f().Image5->image() == before);
}

INSTANTIATE_TEST_SUITE_P(Frequencies, VorFlag,
                         ::testing::Values(NoStation{"Nav11592", 1, "115.92"},
                                           NoStation{"Nav11602", 2, "116.02"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(VorFlag, TheObsKeysRedrawTheIndicatorWithItsFlag) {
  ShownSimulator sim;
  sim.ClickNavSelector();
  sim.Type(':');
  sim.Type('r');  // redraws at once, before any tick
  EXPECT_GT(sim.RedInFlag(), 100);
}

TEST(AdfFlag, ComesWithTheFrequencyOfNoStationOnTheNeedlesDial) {
  ShownSimulator sim;
  sim.s().NavMode = 2;
  sim.s().ModeChanged = 1;
  sim.Ticks(4);
  ASSERT_EQ(sim.RedInFlag(), 0);
  const int32_t bearing = sim.s().AdfBearing;
  const QImage before = sim.f().Image5->image().copy();

  // The standby steps 370, 434, 277, 320.
  for (int i = 0; i < 3; ++i) sim.Type('i');
  sim.Type(';');
  ASSERT_EQ(sim.f().Label3->Caption(), "320");
  sim.Ticks(1);
  EXPECT_GT(sim.RedInFlag(), 100);
  EXPECT_EQ(sim.s().AdfBearing, bearing);
  // The needle parks at the 90 degree position: its head stands there.
  const AdfNeedle parked = AdfNeedleAt(sim.s().Tables, sim.s().DialCenterX, sim.s().DialCenterY,
                                       ParkedNeedleDirection);
  EXPECT_EQ(sim.f().Image5->image().pixelColor(parked.head), palette::Yellow);
  EXPECT_FALSE(sim.f().Image5->image() == before);

  sim.Type(';');
  sim.Ticks(1);
  EXPECT_EQ(sim.RedInFlag(), 0);
  EXPECT_TRUE(sim.f().Image5->image() == before);
}

TEST(AdfFlag, TheVorIndicatorShowsNoAdfFlag) {
  // In the VOR mode an ADF tuned to nothing leaves the VOR indicator alone.
  ShownSimulator sim;
  sim.Ticks(2);
  for (int i = 0; i < 3; ++i) sim.Type('i');
  sim.Type(';');
  sim.Ticks(2);
  EXPECT_EQ(sim.RedInFlag(), 0);
}

}  // namespace

namespace {

// The HSI's bar comes from the same NAV box: it shows the same flag, on the
// left-hand dial, and drops it when the station comes back.
TEST(HsiFlag, ComesAndGoesWithTheNavBoxsStation) {
  ShownSimulator sim;
  sim.s().LeftMode = 2;
  sim.s().GyroRedraw = 1;
  sim.Ticks(4);
  auto redInFlag = [&sim] { return RedInFlagOf(sim.f().Image4->image()); };
  ASSERT_EQ(redInFlag(), 0);
  sim.ClickNavSelector();
  sim.Type(':');
  ASSERT_EQ(sim.f().Label1->Caption(), "115.92");
  sim.Ticks(1);
  EXPECT_GT(redInFlag(), 100);
  EXPECT_EQ(sim.s().HsiFlagShown, 1);
  sim.Type(':');
  sim.Ticks(1);
  EXPECT_EQ(redInFlag(), 0);
  EXPECT_EQ(sim.s().HsiFlagShown, 0);
}

}  // namespace

namespace {

// Under a flag nothing invites a reading: whatever the bearing the receiver
// kept, the dial shows the same parked pointers (the needle at 90 degrees,
// the bar centred, no TO/FROM); with the station received, the same bearings
// give different pictures. On the RMI each needle parks under its own flag.
struct Dial {
  const char* name;
  int navMode, leftMode;
  bool navUnheard, adfUnheard;
  bool leftDial;
  // Bearings set in the state before each drawing: the first, the second.
  bool movesVor, movesAdf;
  bool stillWhenFlagged;
};

class ParkedUnderTheFlag : public ::testing::TestWithParam<Dial> {};

void Draw(SimulatorFixture& fx, const Dial& d) {
  SimState& s = fx.s();
  TForm1& f = fx.f();
  if (d.leftDial)
    DrawHsiIndicator(s, f, s.Heading, ComputeMarkerOffset(s.Heading, s.HeadingMarker));
  else if (d.navMode == 1)
    DrawVorIndicator(s, f, s.Obs, s.VorBearing);
  else if (d.navMode == 2)
    DrawAdfIndicator(s, f, 0, s.AdfBearing);
  else
    DrawRmiIndicator(s, f, s.Heading);
}

TEST_P(ParkedUnderTheFlag, TheDialShowsNoReading) {
  const Dial& d = GetParam();
  for (bool flagged : {false, true}) {
    SimulatorFixture fx;
    SimState& s = fx.s();
    TForm1& f = fx.f();
    s.NavMode = d.navMode;
    s.LeftMode = d.leftMode;
    s.Obs = 100;
    s.Heading = s.HeadingMarker = 30;
    s.Radios.NavActive = flagged && d.navUnheard ? "115.92" : "112.90";
    s.Radios.AdfActive = flagged && d.adfUnheard ? "320" : "434";
    std::vector<QImage> shown;
    for (int bearing : {95, 130, 283, 250}) {
      if (d.movesVor) s.VorBearing = bearing;
      if (d.movesAdf) s.AdfBearing = bearing;
      Draw(fx, d);
      shown.push_back((d.leftDial ? f.Image4 : f.Image5)->image().copy());
    }
    bool allSame = true;
    for (const QImage& img : shown) allSame = allSame && img == shown.front();
    EXPECT_EQ(allSame, flagged && d.stillWhenFlagged) << (flagged ? "flagged" : "received");
  }
}

INSTANTIATE_TEST_SUITE_P(
    Dials, ParkedUnderTheFlag,
    ::testing::Values(Dial{"VorIndicator", 1, 1, true, false, false, true, false, true},
                      Dial{"Adf", 2, 1, false, true, false, false, true, true},
                      Dial{"Hsi", 1, 2, true, false, true, true, false, true},
                      Dial{"RmiAdfBothUnheard", 3, 1, true, true, false, true, true, true},
                      Dial{"RmiVorBothUnheard", 4, 1, true, true, false, true, true, true},
                      // One receiver unheard: its needle parks, the other still reads.
                      Dial{"RmiAdfNdbUnheardVorMoves", 3, 1, false, true, false, true, false, false},
                      Dial{"RmiAdfNdbUnheardNdbMoves", 3, 1, false, true, false, false, true, true},
                      Dial{"RmiVorVorUnheardNdbMoves", 4, 1, true, false, false, false, true, false},
                      Dial{"RmiVorVorUnheardVorMoves", 4, 1, true, false, false, true, false, true}),
    [](const auto& info) { return std::string(info.param.name); });

// Where they park: the needle's head at the 90 degree position; the bar on
// the centre line with no triangle drawn.
TEST(ParkedUnderTheFlag, TheNeedlesPointToNinetyAndTheBarIsCentred) {
  SimulatorFixture fx;
  SimState& s = fx.s();
  TForm1& f = fx.f();
  const int cx = s.DialCenterX, cy = s.DialCenterY;
  s.Radios.NavActive = "115.92";
  s.Radios.AdfActive = "320";
  s.Heading = 200;
  s.AdfBearing = s.VorBearing = 17;
  s.NavMode = 3;
  DrawRmiIndicator(s, f, s.Heading);
  for (RmiNeedleKind kind : {RmiNeedleKind::Adf, RmiNeedleKind::Vor}) {
    const RmiNeedle n = RmiNeedleAt(kind, cx, cy, ParkedNeedleDirection);
    EXPECT_GT(n.head.x(), cx + cx / 2);
    EXPECT_EQ(n.head.y(), cy);
  }
  EXPECT_EQ(s.DialFlagShown, NavFlagShown | AdfFlagShown);
  // Both flags show, one either side of the centre.
  EXPECT_GT(RedInFlagOf(f.Image5->image()), 100);
  const QRect right = RightWarningFlagRect(f.Image5->size());
  EXPECT_GT(right.left(), cx);
  EXPECT_EQ(f.Image5->image().pixelColor(right.center() + QPoint(0, right.height() / 3)),
            palette::Red);

  s.NavMode = 1;
  s.Obs = 100;
  s.VorBearing = 120;  // twenty degrees off: the bar would stand at full scale
  DrawVorIndicator(s, f, s.Obs, s.VorBearing);
  const QImage& dial = f.Image5->image();
  const DeviationBar centred = DeviationBarFor(cx, cy, 0);
  EXPECT_EQ(dial.pixelColor(centred.x, (centred.top + centred.bottom) / 2 + cy / 8),
            palette::Yellow);
  const DeviationBar full = DeviationBarFor(cx, cy, 10);
  EXPECT_NE(dial.pixelColor(full.x, (full.top + full.bottom) / 2), palette::Yellow);
  for (VorSense sense : {VorSense::To, VorSense::From}) {
    const SenseTriangle t = SenseTriangleFor(cx, cy, sense);
    for (QPoint corner : {t.left, t.right, t.apex})
      EXPECT_NE(dial.pixelColor(corner), palette::Yellow);
  }
}

}  // namespace
