// The simulator window: its layout fitted to the screen, the creation steps,
// and what the tick draws.

#include <gtest/gtest.h>

#include "fixtures.h"
#include "simulator/tick.h"

namespace {

QRect Geometry(const QWidget* w) {
  return w->geometry();
}

TEST(Form1Layout, On1024By768TheFiguresOfTheDesignComeOutExactly) {
  SimulatorFixture fx({1024, 768});
  TForm1& f = fx.f();
  EXPECT_EQ(f.LayoutWidth(), 1024);
  EXPECT_EQ(f.Client()->geometry(), QRect(0, 0, 1024, 768));
  // The map image starts above the client area and is cut off there, so its centre, 1024 / 2 = 512
  // and 660 / 2 = 330, is where the aircraft starts in the image's own coordinates, not the
  // window's.
  EXPECT_EQ(Geometry(f.Image8), QRect(0, -78, 1024, 660));
  EXPECT_EQ(f.Image4->size(), QSize(219, 219));
  EXPECT_EQ(f.Image5->size(), QSize(219, 219));
  EXPECT_EQ(f.Image9->size(), QSize(67, 66));
  EXPECT_EQ(fx.s().AircraftX, 512);
  EXPECT_EQ(fx.s().AircraftY, 330);
  // Fonts: 13 px design (10 points) become 16 points, 21 px.
  EXPECT_EQ(f.Label5->PointSize(), 16);
  EXPECT_EQ(f.Label5->font().pixelSize(), 21);
}

// Rounding a size by itself can differ from this rule: 49 design units scale to 79.4, which would
// give 79, while the edges 933 and 1013 give 80. The two-point QRect takes inclusive corners, so
// Panel1's far edges 1039 and 779 are written 1038 and 778.
TEST(Form1Layout, EdgesAreRoundedSoWidthsAreDifferencesOfRoundedEdges) {
  SimulatorFixture fx({1024, 768});
  TForm1& f = fx.f();
  // Panel1 (-1, 312) 642 x 169: edges -1.62 -> -2, 505.5 -> 506, 641 -> 1039, 481 -> 779.
  EXPECT_EQ(Geometry(f.Panel1), QRect(QPoint(-2, 506), QPoint(1038, 778)));
  // BitBtn1 (576, 440) 49 x 25: 933.3 -> 933, 712.9 -> 713, 1012.6 -> 1013, 753.4 -> 753.
  EXPECT_EQ(Geometry(f.BitBtn1), QRect(933, 713, 80, 40));
}

TEST(Form1Layout, On1920By1080TheLayoutIsFittedToTheHeightAndCentred) {
  SimulatorFixture fx({1920, 1080});
  TForm1& f = fx.f();
  // Factor 1080 / 474: the screen shows the rows a 4:3 screen shows.
  EXPECT_EQ(f.LayoutWidth(), 1440);
  // The height sets the width, 1080 * 4 / 3 = 1440, and the remaining 480 columns are split into
  // margins of 240.
  EXPECT_EQ(f.Client()->geometry(), QRect(240, 0, 1440, 1080));
  EXPECT_EQ(f.geometry(), QRect(0, 0, 1920, 1080));
  EXPECT_EQ(f.Image8->size(), QSize(1440, 927));
  EXPECT_EQ(f.Image8->y(), -109);
  // The dials are placed relative to Panel1, so its top is added before comparing with the last
  // row, 1079. The buttons below are already in the client's coordinates.
  const int panelTop = f.Panel1->y();
  for (QWidget* w : std::initializer_list<QWidget*>{f.Image4, f.Image5, f.Image2, f.Image3})
    EXPECT_LE(panelTop + w->geometry().bottom(), 1079);
  EXPECT_LE(f.BitBtn1->geometry().bottom(), 1079);
  EXPECT_LE(f.BitBtn3->geometry().bottom(), 1079);
  EXPECT_LE(f.BitBtn1->geometry().right(), 1439);
}

TEST(Form1Layout, OnAWideLaptopScreenNothingFallsOffTheBottom) {
  SimulatorFixture fx({1366, 768});
  TForm1& f = fx.f();
  EXPECT_LE(f.Panel1->y() + f.Image4->geometry().bottom(), 767);
  EXPECT_LE(f.BitBtn1->geometry().bottom(), 767);
  EXPECT_EQ(f.Client()->x(), (1366 - f.LayoutWidth()) / 2);
}

// At 1280 by 1024, which is squarer than 4:3, the width still decides: 1280 / 632 = 2.03 is
// smaller than 1024 / 474 = 2.16, so the layout fills the width.
TEST(Form1Layout, FourByThreeScreensUseTheWidthRatio) {
  for (QSize screen : {QSize(800, 600), QSize(1280, 1024), QSize(1600, 1200)}) {
    SimulatorFixture fx(screen);
    EXPECT_EQ(fx.f().LayoutWidth(), screen.width()) << screen.width();
    EXPECT_EQ(fx.f().Client()->x(), 0);
  }
}

TEST(Form1Create, SetsTheInitialState) {
  SimulatorFixture fx;
  SimState& s = fx.s();
  TForm1& f = fx.f();
  EXPECT_EQ(s.Running, 1);
  EXPECT_EQ(s.DmeEnabled, 1);
  EXPECT_EQ(s.NavMode, 1);
  EXPECT_EQ(s.RadialsShown, 0);
  EXPECT_EQ(s.Conditions, 0);
  EXPECT_EQ(s.AdfBankActive, "434");
  EXPECT_EQ(s.AdfBankStandby, "347");
  EXPECT_EQ(f.Label1->Caption(), "112.90");
  EXPECT_EQ(f.Label2->Caption(), "114.10");
  EXPECT_EQ(f.Label3->Caption(), "434");
  EXPECT_EQ(f.Label4->Caption(), "370");
  EXPECT_EQ(f.Label5->Caption(), "-- Nm");
  EXPECT_EQ(f.TrackBar1->Position(), 8);
  // The symbol is 67 by 66 pixels; taking 33 off each coordinate puts its middle on the aircraft.
  EXPECT_EQ(s.SymbolLeft, 512 - 33);
  EXPECT_EQ(s.SymbolTop, 330 - 33);
  EXPECT_EQ(f.MapImages.background.size(), f.Image8->size());
  for (const QImage& symbol : f.MapImages.symbols) EXPECT_EQ(symbol.size(), QSize(67, 66));
  EXPECT_TRUE(f.Timer1->isActive());
  EXPECT_EQ(f.Timer1->interval(), 150);
}

TEST(Form1Create, TheTimerDoesNothingWhileSuspended) {
  SimulatorFixture fx;
  fx.s().TurnDirection = 0;
  fx.s().TickSuspended = 1;
  fx.s().Throttle = 8;
  // Calling the slot directly makes each step exact without waiting for the 150 ms interval.
  // Throttle 8 at a quarter pixel per step moves the aircraft 2 pixels north, from 330 to 328,
  // once the suspension ends.
  fx.f().Timer1Timer();
  EXPECT_EQ(fx.s().AircraftY, 330);
  fx.s().TickSuspended = 0;
  fx.f().Timer1Timer();
  EXPECT_EQ(fx.s().AircraftY, 328);
}

// A pixel painted straight onto the map image shows whether a tick repainted
// the map: a repaint copies the background over it.
struct MapProbe {
  explicit MapProbe(TForm1& f) : f(f) {}
  // Call this before each tick to be observed, because a repaint wipes the mark. The line starts
  // and ends on the same point to colour a single pixel.
  void Mark() {
    Canvas& c = f.Image8->canvas();
    c.SetPenColor(QColor(1, 2, 3));
    c.MoveTo(2, 2);
    c.LineTo(2, 2);
    f.MapContents.Invalidate();  // drawn behind the tick's back: the next redraw is whole
  }
  // The answer means something only after Mark, and only while the background's own pixel at (2,
  // 2) is not (1, 2, 3).
  bool Repainted() { return f.Image8->image().pixelColor(2, 2) != QColor(1, 2, 3); }
  TForm1& f;
};

TEST(Form1Tick, TheFirstTickDrawsTheMapWithTheSymbolPointingNorth) {
  SimulatorFixture fx;
  // The first drawing of the heading indicator, with the marker one table
  // step left of the lubber line, leaves a left turn: the first tick turns to
  // 359 and the second to 360, where the aircraft settles, north both times.
  SimulationTick(fx.s(), fx.f());
  EXPECT_EQ(fx.s().Heading, 359);
  EXPECT_EQ(fx.s().SymbolIndex, 24);
  const QImage& map = fx.f().Image8->image();
  EXPECT_EQ(map.pixelColor(3, 3), fx.f().MapImages.background.pixelColor(3, 3));
  // The symbol lies over the background at the map's centre.
  bool symbolDrawn = false;
  for (int y = 297; y < 363 && !symbolDrawn; ++y)
    for (int x = 479; x < 546 && !symbolDrawn; ++x)
      symbolDrawn = map.pixel(x, y) != fx.f().MapImages.background.pixel(x, y);
  EXPECT_TRUE(symbolDrawn);
  // The second tick reaches 360 and the third shows that the heading stays there.
  SimulationTick(fx.s(), fx.f());
  SimulationTick(fx.s(), fx.f());
  EXPECT_EQ(fx.s().Heading, 360);
  EXPECT_EQ(fx.s().TurnDirection, 0);
}

TEST(Form1Tick, AnAircraftAtRestRedrawsNothingButTheDmeText) {
  SimulatorFixture fx;
  // This tick gets the initial drawing out of the way. The later turn from 359 to 360 keeps the
  // same symbol, so it must not cause a repaint either.
  SimulationTick(fx.s(), fx.f());
  MapProbe probe(fx.f());
  probe.Mark();
  for (int i = 0; i < 3; ++i) SimulationTick(fx.s(), fx.f());
  EXPECT_FALSE(probe.Repainted());
}

TEST(Form1Tick, TheMapIsRepaintedWhenTheSymbolMovesAPixelOrARedrawIsForced) {
  SimulatorFixture fx;
  SimulationTick(fx.s(), fx.f());
  MapProbe probe(fx.f());

  probe.Mark();
  fx.s().ForceRedraw = 1;
  SimulationTick(fx.s(), fx.f());
  EXPECT_TRUE(probe.Repainted());
  EXPECT_EQ(fx.s().ForceRedraw, 0);

  // A quarter pixel per tick: the symbol moves one pixel every four ticks.
  fx.s().Throttle = 1;
  int repaints = 0;
  for (int i = 0; i < 8; ++i) {
    // Marked afresh on each pass, since a repaint erases the mark. Eight ticks of 0.25 pixel cover
    // 2 pixels, hence two repaints.
    probe.Mark();
    SimulationTick(fx.s(), fx.f());
    repaints += probe.Repainted();
  }
  EXPECT_EQ(repaints, 2);
}

TEST(Form1Tick, InImcTheMapIsRedrawnWithoutTheSymbol) {
  SimulatorFixture fx;
  fx.s().Conditions = 2;
  // Forces the repaint, so that the comparison of the whole image tests a map drawn under these
  // conditions.
  fx.s().ForceRedraw = 1;
  SimulationTick(fx.s(), fx.f());
  EXPECT_EQ(fx.f().Image8->image(), fx.f().MapImages.background);
}

TEST(Form1Tick, PausedTheAircraftNeitherTurnsNorMovesButStillBounces) {
  SimulatorFixture fx;
  SimState& s = fx.s();
  s.Running = 0;
  s.Throttle = 8;
  s.TurnDirection = 1;
  s.AircraftX = 0;
  s.Heading = 250;
  s.HeadingMarker = 250;
  SimulationTick(s, fx.f());
  EXPECT_EQ(s.AircraftX, 0);
  EXPECT_EQ(s.AircraftY, 330);
  // The left edge mirrors the heading about north: 360 - 250 = 110.
  EXPECT_EQ(s.Heading, 110);
}

TEST(Form1Tick, TheDmeWindowShowsNoDistanceWhenNoBeaconIsTuned) {
  SimulatorFixture fx;
  fx.s().Radios.NavActive = "115.92";
  fx.s().Radios.AdfActive = "320";
  fx.s().Heading = 42;
  fx.s().HeadingMarker = 42;
  fx.s().TurnDirection = 0;
  SimulationTick(fx.s(), fx.f());
  // The spaced dashes differ from the "-- Nm" set at creation, so the tick itself must have
  // written this text.
  EXPECT_EQ(fx.f().Label5->Caption(), "- - Nm");
}

TEST(Form1Tick, ABounceOffTheTopShowsTheSymbolOfTheMirroredHeading) {
  SimulatorFixture fx;
  SimState& s = fx.s();
  s.TurnDirection = 0;
  s.AircraftY = 0.5;
  s.Heading = 10;
  s.HeadingMarker = 10;
  s.Throttle = 8;
  // The step of 2 * cos 10° = 1.97 pixels would carry the aircraft to -1.47, so it is held at 0
  // and the heading becomes 180 - 10 = 170. Symbol 11 fits the new heading at 15 degrees per
  // symbol (170 / 15 = 11.3), which shows that the symbol is chosen after the bounce.
  SimulationTick(s, fx.f());
  EXPECT_EQ(s.AircraftY, 0);
  EXPECT_EQ(s.Heading, 170);
  EXPECT_EQ(s.SymbolIndex, 11);
}

TEST(Form1Destroy, FreesThePictures) {
  SimulatorFixture fx;
  // Creation has filled these pictures, so finding them null afterwards shows that this call
  // released them.
  fx.f().FormDestroy();
  EXPECT_TRUE(fx.f().MapImages.background.isNull());
  EXPECT_TRUE(fx.f().MapImages.symbols[24].isNull());
  EXPECT_TRUE(fx.f().Dials.GyroFaces.IsNull());
}

}  // namespace
