// Lines that scale with the screen: one pixel, sharp, up to the reference
// layout; above it the pointers, the ticks and the chart's overlay grow with
// the layout, and the heading marker keeps a dark edge that sets it apart
// from the yellow lubber index.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "fixtures.h"
#include "instruments/dialcards.h"
#include "instruments/headingindicator.h"
#include "instruments/hsi.h"
#include "instruments/vorindicator.h"
#include "nav/beacons.h"
#include "simulator/tick.h"
#include "toolkit/canvas.h"
#include "toolkit/layout.h"
#include "toolkit/palette.h"

namespace {

TEST(LineWidth, OnePixelUpToTheReferenceLayoutThenTheFactorRoundedUp) {
  struct Case {
    int layoutWidth, width;
  };
  for (Case c : {Case{632, 1},
                 {800, 1},
                 {1024, 1},
                 {1025, 2},
                 {1280, 2},
                 {1440, 2},
                 {2048, 2},
                 {2049, 3},
                 {2880, 3},
                 {3072, 3},
                 {3840, 4},
                 {5120, 5}})
    EXPECT_EQ(LineWidthFor(c.layoutWidth), c.width) << c.layoutWidth;
}

// The width is chosen in device pixels from the layout's device width and
// drawn over the ratio: a fractional ratio gives the device pixels a screen
// of that device size gives at ratio 1, a whole ratio whole layout pixels.
TEST(LineWidth, ChosenInDevicePixelsAndDrawnOverTheRatio) {
  struct Case {
    const char* name;
    int layoutWidth;
    double ratio;
    int devicePixels;
  };
  for (Case c : {Case{"Reference", 1024, 1, 1},
                 {"Wide", 1920, 1, 2},
                 {"FullHdAt125", 1536, 1.25, 2},
                 {"FullHdAt150", 1280, 1.5, 2},
                 {"FullHdAt175", 1097, 1.75, 2},
                 {"ReferenceAt125", 1024, 1.25, 2},
                 {"ReferenceAt2", 1024, 2, 2},
                 {"WideAt2", 1920, 2, 4},
                 {"UhdAt150", 2560, 1.5, 4}}) {
    const double w = LayoutLineWidth(c.layoutWidth, c.ratio);
    EXPECT_DOUBLE_EQ(w * c.ratio, c.devicePixels) << c.name;
    EXPECT_EQ(LineWidthFor(static_cast<int>(std::lround(c.layoutWidth * c.ratio))),
              c.devicePixels)
        << c.name;
  }
  // At ratio 1 and 2 the widths are those the layout's width alone gave.
  for (int layoutWidth : {800, 1024, 1280, 1920, 2048, 2880, 3840})
    EXPECT_DOUBLE_EQ(LayoutLineWidth(layoutWidth, 1), LineWidthFor(layoutWidth)) << layoutWidth;
}

class FractionalRatio : public ::testing::TestWithParam<double> {};

// Opaque device pixels across a line the layout's pen draws on an image of
// the ratio: as many as the rule chose, none half-covered.
TEST_P(FractionalRatio, ALayoutLineCoversWholeDevicePixels) {
  const double ratio = GetParam();
  const int layoutWidth = static_cast<int>(std::lround(1920 / ratio));
  for (bool vertical : {true, false})
    for (int at : {20, 21, 22, 23}) {
      QImage img(QSize(60, 60) * ratio, QImage::Format_RGB32);
      img.setDevicePixelRatio(ratio);
      img.fill(Qt::black);
      {
        Canvas canvas(&img);
        UseLayoutPen(canvas, layoutWidth);
        canvas.SetPenColor(palette::Yellow);
        if (vertical) {
          canvas.MoveTo(at, 5);
          canvas.LineTo(at, 50);
        } else {
          canvas.MoveTo(5, at);
          canvas.LineTo(50, at);
        }
      }
      const int across = static_cast<int>(30 * ratio);
      int full = 0, partial = 0;
      for (int i = 0; i < img.width(); ++i) {
        const QColor c = vertical ? img.pixelColor(i, across) : img.pixelColor(across, i);
        if (c == palette::Yellow)
          ++full;
        else if (c != QColor(Qt::black))
          ++partial;
      }
      EXPECT_EQ(full, 2) << ratio << (vertical ? " column " : " row ") << at;
      EXPECT_EQ(partial, 0) << ratio << (vertical ? " column " : " row ") << at;
    }
}

INSTANTIATE_TEST_SUITE_P(Ratios, FractionalRatio, ::testing::Values(1.25, 1.5, 1.75),
                         [](const auto& info) {
                           return "Ratio" + std::to_string(static_cast<int>(info.param * 100));
                         });

// The canvas's defaults draw what Qt's one-pixel aliased line draws.
TEST(CanvasPen, DefaultsAreTheSharpOnePixelLine) {
  QImage a(60, 40, QImage::Format_RGB32), b(60, 40, QImage::Format_RGB32);
  a.fill(Qt::white);
  b.fill(Qt::white);
  {
    Canvas canvas(&a);
    EXPECT_EQ(canvas.PenWidth(), 1);
    EXPECT_FALSE(canvas.Antialias());
    canvas.SetPenColor(palette::Red);
    canvas.MoveTo(3, 5);
    canvas.LineTo(55, 31);
    canvas.LineTo(10, 38);
  }
  {
    QPainter p(&b);
    p.setPen(QPen(palette::Red, 0));
    p.drawLine(3, 5, 55, 31);
    p.drawLine(55, 31, 10, 38);
  }
  EXPECT_TRUE(a == b);
}

TEST(CanvasPen, AWiderPenCoversItsWidthAcrossTheLine) {
  for (int width : {2, 3, 4}) {
    QImage img(40, 40, QImage::Format_RGB32);
    img.fill(Qt::black);
    {
      Canvas canvas(&img);
      canvas.SetPenColor(palette::Yellow);
      canvas.SetPenWidth(width);
      canvas.SetAntialias(true);
      canvas.MoveTo(20, 5);
      canvas.LineTo(20, 35);
    }
    int full = 0;
    for (int x = 0; x < 40; ++x)
      if (img.pixelColor(x, 20) == palette::Yellow) ++full;
    EXPECT_EQ(full, width) << width;
    // The line covers the one-pixel line's column.
    EXPECT_EQ(img.pixelColor(20, 20), palette::Yellow) << width;
  }
}

struct Screen {
  const char* name;
  QSize size;
  int width;  // expected line width
};

class LinesOnScreens : public ::testing::TestWithParam<Screen> {};

// Full-yellow pixels across the deviation bar, a quarter of the way down it.
int BarWidth(TForm1& f, SimState& s) {
  const QImage& dial = f.Image5->image();
  const DeviationBar bar = DeviationBarFor(s.DialCenterX, s.DialCenterY, 0);
  const int y = bar.top + (bar.bottom - bar.top) / 4;
  int n = 0;
  for (int x = bar.x - 10; x <= bar.x + 10; ++x)
    if (dial.pixelColor(x, y) == palette::Yellow) ++n;
  return n;
}

// White pixels across the north tick of a face, half-way along it.
int TickWidth(const QImage& face, int cx, int cy, TickRadii r) {
  const int y = cy - (r.inner + r.outer) / 2;
  int n = 0;
  for (int x = cx - 10; x <= cx + 10; ++x)
    if (face.pixelColor(x, y) == palette::White) ++n;
  return n;
}

TEST_P(LinesOnScreens, TheBarAndTheTicksHaveTheLayoutsWidth) {
  SimulatorFixture fx(GetParam().size);
  SimState& s = fx.s();
  TForm1& f = fx.f();
  ASSERT_EQ(LineWidthFor(f.LayoutWidth()), GetParam().width);
  DrawVorIndicator(s, f, 90, 90);  // bar centred
  EXPECT_EQ(BarWidth(f, s), GetParam().width);
  // Face 0 carries a tick at 0 degrees.
  EXPECT_EQ(
      TickWidth(f.Dials.VorFaces.Face(0), s.DialCenterX, s.DialCenterY, NavTickRadii(s.DialCenterX)),
      GetParam().width);
  EXPECT_EQ(
      TickWidth(f.Dials.GyroFaces.Face(0), s.DialCenterX, s.DialCenterY, GyroTickRadii(s.DialCenterX)),
      GetParam().width);
  // The HSI's card is the heading indicator's: its ticks too (its picture
  // has a white lubber line at north: the east tick is measured, down it).
  const TickRadii r = GyroTickRadii(s.DialCenterX);
  auto eastTick = [&s, r](const QImage& face) {
    const int x = s.DialCenterX + (r.inner + r.outer) / 2;
    int n = 0;
    for (int y = s.DialCenterY - 10; y <= s.DialCenterY + 10; ++y)
      if (face.pixelColor(x, y) == palette::White) ++n;
    return n;
  };
  EXPECT_EQ(eastTick(f.Dials.GyroFaces.Face(0)), GetParam().width);
  EXPECT_EQ(eastTick(f.Dials.Hsi.faces.Face(0)), GetParam().width);
}

INSTANTIATE_TEST_SUITE_P(Screens, LinesOnScreens,
                         ::testing::Values(Screen{"Reference1024x768", {1024, 768}, 1},
                                           Screen{"Square1280x1024", {1280, 1024}, 2},
                                           Screen{"Wide1920x1080", {1920, 1080}, 2},
                                           Screen{"Wide2560x1440", {2560, 1440}, 2},
                                           Screen{"Wide3840x2160", {3840, 2160}, 3}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_P(LinesOnScreens, TheOverlaysRadialHasTheLayoutsWidth) {
  SimulatorFixture fx(GetParam().size);
  SimState& s = fx.s();
  TForm1& f = fx.f();
  s.RadialsShown = 1;
  s.Obs = 90;  // the radial runs east of the station, along its row
  f.Timer1Timer();
  const int x = static_cast<int>(std::nearbyint(MapFrameToPixelX(191, f.Image8->width()))) + 150;
  const int y = static_cast<int>(std::nearbyint(MapFrameToPixelY(97, f.Image8->height())));
  const QImage& map = f.Image8->image();
  int red = 0;
  for (int dy = -10; dy <= 10; ++dy)
    if (map.pixelColor(x, y + dy) == palette::Red) ++red;
  EXPECT_EQ(red, GetParam().width);
  EXPECT_EQ(map.pixelColor(x, y), palette::Red);
}

// Yellow pixels of the face's lubber index that the marker, standing under
// it, turns dark.
int DarkenedIndexPixels(SimState& s, TForm1& f, int heading) {
  s.Heading = s.HeadingMarker = heading;
  DrawHeadingIndicator(s, f, heading, ComputeMarkerOffset(heading, heading));
  const QImage face = f.Dials.GyroFaces.Face(FaceIndex(heading));
  const QImage& dial = f.Image4->image();
  int n = 0;
  for (int y = 0; y < s.DialCenterY / 3; ++y)
    for (int x = s.DialCenterX / 2; x < s.DialCenterX * 3 / 2; ++x)
      if (face.pixelColor(x, y) == palette::Yellow && dial.pixelColor(x, y).lightness() < 64) ++n;
  return n;
}

TEST(MarkerUnderTheIndex, AWideMarkerKeepsADarkEdgeOverTheYellowIndex) {
  SimulatorFixture fx({3840, 2160});
  EXPECT_GT(DarkenedIndexPixels(fx.s(), fx.f(), 40), 20);
}

TEST(MarkerUnderTheIndex, TheOnePixelMarkerIsDrawnAsBefore) {
  // No edge on the reference layout: only yellow is drawn over the face.
  SimulatorFixture fx({1024, 768});
  EXPECT_EQ(DarkenedIndexPixels(fx.s(), fx.f(), 40), 0);
}

// One drawing for both cards: the marker's yellow pixels are the same on the
// heading indicator and on the HSI, whatever either drew before, and wider
// than a pixel both have its dark edge.
TEST(MarkerOnBothCards, IsOneDrawingWithTheSameDarkEdge) {
  for (QSize screen : {QSize(1024, 768), QSize(1920, 1080), QSize(3840, 2160)}) {
    SimulatorFixture fx(screen);
    SimState& s = fx.s();
    TForm1& f = fx.f();
    const int heading = 200, marker = 250;
    s.Heading = heading;
    s.HeadingMarker = marker;
    const int offset = ComputeMarkerOffset(heading, marker);
    const MarkerOutline m = HeadingMarkerOutline(s.Tables, s.DialCenterX, s.DialCenterY,
                                                 MarkerDirection(offset));
    const QRect around = QRect(m.apex, QSize(1, 1))
                             .united(QRect(m.clockwiseCorner, QSize(1, 1)))
                             .united(QRect(m.anticlockwiseCorner, QSize(1, 1)))
                             .adjusted(-6, -6, 6, 6);
    // The marker's yellow pixels, and the dark pixels it drew over its face.
    auto marks = [&](const QImage& dial, const QImage& face, int& dark) {
      std::vector<QPoint> yellow;
      dark = 0;
      for (int y = around.top(); y <= around.bottom(); ++y)
        for (int x = around.left(); x <= around.right(); ++x) {
          if (dial.pixel(x, y) == face.pixel(x, y)) continue;
          if (dial.pixelColor(x, y) == palette::Yellow) yellow.push_back({x, y});
          if (dial.pixelColor(x, y).lightness() < 40 && face.pixelColor(x, y).lightness() >= 40)
            ++dark;
        }
      return yellow;
    };
    int gyroDark = 0, hsiDark = 0;
    DrawHeadingIndicator(s, f, heading, offset);
    const auto gyro = marks(f.Image4->image(), f.Dials.GyroFaces.Face(FaceIndex(heading)), gyroDark);
    DrawHsiIndicator(s, f, heading, offset);
    const auto hsi = marks(f.Image4->image(), f.Dials.Hsi.faces.Face(FaceIndex(heading)), hsiDark);
    EXPECT_GT(gyro.size(), 10u) << screen.width();
    EXPECT_EQ(gyro, hsi) << screen.width();
    if (LineWidthFor(f.LayoutWidth()) > 1) {
      EXPECT_GT(gyroDark, 10) << screen.width();
      EXPECT_GT(hsiDark, 10) << screen.width();
    }
  }
}

}  // namespace
