// The program on a screen whose device pixels are finer than the layout's
// (this executable runs with QT_SCALE_FACTOR set, on a screen of 1024 x 768
// layout pixels): the layout is that of the layout screen, every image has
// the device pixel size and ratio, and what the images show lands where it
// lands at a ratio of 1.

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QScreen>

#include <cmath>
#include <functional>
#include <ostream>
#include <vector>

#include "config/windpanel.h"
#include "instruments/vorindicator.h"
#include "nav/beacons.h"
#include "resources/pictures.h"
#include "shell/form3.h"
#include "shell/manualview.h"
#include "simulator/tick.h"
#include "tests/fixtures.h"
#include "tests/scalefactor.h"
#include "toolkit/deviceimage.h"
#include "toolkit/layout.h"
#include "toolkit/palette.h"

namespace {

const double Factor = std::stod(TEST_SCALE_FACTOR);

// The device size an image covering `layout` pixels must have: every device
// pixel the control touches, rounded up.
QSize Device(QSize layout) {
  return {static_cast<int>(std::ceil(layout.width() * Factor - 1e-6)),
          static_cast<int>(std::ceil(layout.height() * Factor - 1e-6))};
}

void ExpectAtDeviceSize(const QImage& image, QSize layout, const char* what) {
  EXPECT_EQ(image.size(), Device(layout)) << what;
  EXPECT_EQ(image.devicePixelRatio(), Factor) << what;
}

// A simulator window built with the images at another ratio, in this same
// process, for comparison.
struct SimulatorAtRatio {
  explicit SimulatorAtRatio(double ratio) {
    SetPixelRatio(ratio);
    sim = std::make_unique<SimulatorFixture>(QSize(1024, 768));
    SetPixelRatio(Factor);
  }
  std::unique_ptr<SimulatorFixture> sim;
};

// The colour under the centre of layout pixel (x, y) of an image of any ratio.
QRgb At(const QImage& image, int x, int y) {
  const double r = image.devicePixelRatio();
  return image.pixel(static_cast<int>((x + 0.5) * r), static_cast<int>((y + 0.5) * r));
}

// The centre of the ink (darkness) around (cx, cy), in layout pixels, read
// from the image's own device pixels; weighted by a bell of width `spread`
// layout pixels, so that the edge of the window counts for nothing.
QPointF InkCentre(const QImage& image, double cx, double cy, double spread) {
  const double r = image.devicePixelRatio();
  double sum = 0, sx = 0, sy = 0;
  for (int y = std::floor((cy - 3 * spread) * r); y < std::ceil((cy + 3 * spread) * r); ++y)
    for (int x = std::floor((cx - 3 * spread) * r); x < std::ceil((cx + 3 * spread) * r); ++x) {
      if (!image.rect().contains(x, y)) continue;
      const double px = (x + 0.5) / r, py = (y + 0.5) / r;
      const double d2 = (px - cx) * (px - cx) + (py - cy) * (py - cy);
      const double ink = (255 - qGray(image.pixel(x, y))) * std::exp(-d2 / (2 * spread * spread));
      sum += ink;
      sx += ink * px;
      sy += ink * py;
    }
  return sum > 0 ? QPointF(sx / sum, sy / sum) : QPointF(-1, -1);
}

TEST(Scaled, TheProgramTakesTheScreensRatio) {
  EXPECT_EQ(QGuiApplication::primaryScreen()->devicePixelRatio(), Factor);
  EXPECT_EQ(PixelRatio(), Factor);
}

TEST(Scaled, TheSimulatorIsLaidOutForTheLayoutScreen) {
  // The window's own screen: 1024 x 768 layout pixels. The figures are those
  // of a 1024 x 768 screen at a ratio of 1.
  SimulatorFixture fx{QSize()};
  TForm1& f = fx.f();
  EXPECT_EQ(f.ScreenSize(), QSize(1024, 768));
  EXPECT_EQ(f.LayoutWidth(), 1024);
  EXPECT_EQ(f.Image8->geometry(), QRect(0, -78, 1024, 660));
  EXPECT_EQ(f.Image4->size(), QSize(219, 219));
  EXPECT_EQ(f.Image5->size(), QSize(219, 219));
  EXPECT_EQ(f.Image9->size(), QSize(67, 66));
  EXPECT_EQ(f.Label5->font().pixelSize(), 21);
  // The tick's arithmetic stays in layout pixels: the aircraft starts at the
  // map's centre.
  EXPECT_EQ(fx.s().AircraftX, 512);
  EXPECT_EQ(fx.s().AircraftY, 330);
}

TEST(Scaled, TheStartScreenIsLaidOutForTheLayoutScreen) {
  TForm3 form{QSize()};
  form.FormCreate();
  EXPECT_EQ(form.ScreenSize(), QSize(1024, 768));
  EXPECT_EQ(form.Image1->geometry(), QRect(13, 13, 488, 745));
  EXPECT_EQ(form.BitBtn2->geometry(), QRect(525, 688, 270, 40));
}

TEST(Scaled, EveryImageOfTheSimulatorIsAtTheDevicePixelSize) {
  SimulatorFixture fx;
  SimState& s = fx.s();
  TForm1& f = fx.f();
  SimulationTick(s, f);
  ExpectAtDeviceSize(f.MapImages.background, f.Image8->size(), "MapImages.background");
  for (const QImage& symbol : f.MapImages.symbols)
    ExpectAtDeviceSize(symbol, f.Image9->size(), "MapImages.symbols");
  for (int k = 0; k < 10; ++k) {
    ExpectAtDeviceSize(f.Dials.VorFaces.Face(k), f.Image5->size(), "VorFaces");
    ExpectAtDeviceSize(f.Dials.AdfFaces.Face(k), f.Image5->size(), "AdfFaces");
    ExpectAtDeviceSize(f.Dials.GyroFaces.Face(k), f.Image4->size(), "GyroFaces");
  }
  ExpectAtDeviceSize(f.Image8->image(), f.Image8->size(), "Image8 (the map)");
  ExpectAtDeviceSize(f.Image4->image(), f.Image4->size(), "Image4 (heading indicator)");
  ExpectAtDeviceSize(f.Image5->image(), f.Image5->size(), "Image5 (VOR or ADF)");
  ExpectAtDeviceSize(f.Image7->Picture(), f.Image7->size(), "Image7 (banner)");
  ExpectAtDeviceSize(f.Image1->Picture(), f.Image1->size(), "Image1 (DME box)");
  ExpectAtDeviceSize(f.Image2->Picture(), f.Image2->size(), "Image2 (ADF box)");
  ExpectAtDeviceSize(f.Image3->Picture(), f.Image3->size(), "Image3 (NAV box)");
}

TEST(Scaled, EveryImageOfTheStartScreenIsAtTheDevicePixelSize) {
  TForm3 form{QSize(1024, 768)};
  form.FormCreate();
  form.FormShow();
  for (ImageControl* image : {form.Image1, form.Image4, form.Image5, form.Image6, form.Image7})
    ExpectAtDeviceSize(image->Picture(), image->size(), "start screen picture");
  // The manual pages render band by band, each band at the device's pixels,
  // on white.
  for (ImageControl* image : {form.Image2, form.Image3}) {
    const auto& page = static_cast<ManualPageView*>(image)->Page();
    ASSERT_TRUE(page.has_value());
    const QRect band(0, 0, page->Size().width(), ManualPageView::BandHeight);
    const QImage rendered = page->Render(band);
    ExpectAtDeviceSize(rendered, band.size(), "manual page band");
    EXPECT_EQ(At(rendered, 0, 0), qRgb(255, 255, 255));
  }
}

TEST(Scaled, TheImagesSizesInDevicePixels) {
  // The map (1024 x 660), a symbol (67 x 66) and a dial (219 x 219): twice
  // the pixels at 2, and rounded up on a fractional ratio.
  struct Sizes {
    double factor;
    QSize map, symbol, dial;
  };
  const Sizes table[] = {{2, {2048, 1320}, {134, 132}, {438, 438}},
                         {1.25, {1280, 825}, {84, 83}, {274, 274}},
                         {1.5, {1536, 990}, {101, 99}, {329, 329}}};
  SimulatorFixture fx;
  for (const Sizes& row : table) {
    if (row.factor != Factor) continue;
    EXPECT_EQ(fx.f().MapImages.background.size(), row.map);
    EXPECT_EQ(fx.f().Image8->image().size(), row.map);
    EXPECT_EQ(fx.f().MapImages.symbols[0].size(), row.symbol);
    EXPECT_EQ(fx.f().Image5->image().size(), row.dial);
    return;
  }
  FAIL() << "no figures for the factor " << Factor;
}

struct BarCase {
  const char* name;
  int obs, bearing;
};
void PrintTo(const BarCase& c, std::ostream* os) {
  *os << c.name;
}

class ScaledBar : public ::testing::TestWithParam<BarCase> {};

TEST_P(ScaledBar, LandsOnTheLayoutPixelsItCoversAtRatioOne) {
  // The bar alone, away from the sense triangle: the set of yellow layout
  // pixels in its columns is the same at both ratios.
  SimulatorAtRatio one(1.0);
  SimulatorFixture scaled;
  SimState &s1 = one.sim->s(), &s2 = scaled.s();
  DrawVorIndicator(s1, one.sim->f(), GetParam().obs, GetParam().bearing);
  DrawVorIndicator(s2, scaled.f(), GetParam().obs, GetParam().bearing);
  const QImage& reference = one.sim->f().Image5->image();
  const QImage& image = scaled.f().Image5->image();
  ASSERT_EQ(reference.devicePixelRatio(), 1.0);
  const int deviation = ReadVor(GetParam().obs, GetParam().bearing).deviation;
  const DeviationBar bar = DeviationBarFor(s2.DialCenterX, s2.DialCenterY, deviation);
  const QRgb yellow = palette::Yellow.rgb();
  const double r = image.devicePixelRatio();
  const double width = LayoutLineWidth(scaled.f().LayoutWidth(), r);
  if (width != std::floor(width)) {
    // On a fractional ratio the bar is as many device pixels wide as at
    // ratio 1 on a screen of the same device size, over the device pixel
    // under its layout pixel's centre, on every row between its rounded ends.
    const int devicePixels = LineWidthFor(static_cast<int>(std::lround(scaled.f().LayoutWidth() * r)));
    for (int y = bar.top + 1; y < bar.bottom; ++y) {
      const int row = static_cast<int>((y + 0.5) * r);
      int n = 0;
      for (int x = static_cast<int>(bar.x * r) - 4; x <= static_cast<int>(bar.x * r) + 5; ++x)
        n += image.pixel(x, row) == yellow;
      EXPECT_EQ(n, devicePixels) << "row " << y;
      EXPECT_EQ(At(image, bar.x, y), yellow) << "row " << y;
    }
    return;
  }
  int barPixels = 0;
  for (int x = bar.x - 3; x <= bar.x + 3; ++x)
    for (int y = 0; y < scaled.f().Image5->height(); ++y) {
      const bool expected = reference.pixel(x, y) == yellow;
      barPixels += expected;
      EXPECT_EQ(At(image, x, y) == yellow, expected) << x << "," << y;
    }
  EXPECT_EQ(barPixels, bar.bottom - bar.top + 1);
  // Every device pixel of the bar's layout pixels is yellow: it is one layout
  // pixel wide, not one device pixel.
  for (int y = std::ceil(bar.top * r); y < std::floor((bar.bottom + 1) * r); ++y)
    for (int x = std::ceil(bar.x * r); x < std::floor((bar.x + 1) * r); ++x)
      EXPECT_EQ(image.pixel(x, y), yellow) << "device " << x << "," << y;
}

INSTANTIATE_TEST_SUITE_P(Scaled, ScaledBar,
                         ::testing::Values(BarCase{"Centred", 90, 90},
                                           BarCase{"FullScaleRight", 90, 80},
                                           BarCase{"FullScaleLeft", 90, 100},
                                           BarCase{"NineDegreesLeft", 90, 99},
                                           BarCase{"FiveDegreesLeftTo", 90, 265}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Scaled, TheChartsStationSymbolsLandWhereTheyDoAtRatioOne) {
  SimulatorAtRatio one(1.0);
  SimulatorFixture scaled;
  const QImage& reference = one.sim->f().MapImages.background;
  const QImage& chart = scaled.f().MapImages.background;
  const int w = scaled.f().Image8->width(), h = scaled.f().Image8->height();
  for (const Beacon& b : BeaconTable) {
    const double x = MapFrameToPixelX(b.x, w), y = MapFrameToPixelY(b.y, h);
    // The symbol's centre dot on the beacon at both ratios; the ink around
    // it (rings, hexagon, nearby labels) balanced the same way.
    const QPointF dot1 = InkCentre(reference, x, y, 1), dot2 = InkCentre(chart, x, y, 1);
    EXPECT_NEAR(dot1.x(), x, 1.0) << b.mapLabel;
    EXPECT_NEAR(dot1.y(), y, 1.0) << b.mapLabel;
    EXPECT_NEAR(dot2.x(), dot1.x(), 0.35) << b.mapLabel;
    EXPECT_NEAR(dot2.y(), dot1.y(), 0.35) << b.mapLabel;
    const QPointF ring1 = InkCentre(reference, x, y, 6), ring2 = InkCentre(chart, x, y, 6);
    EXPECT_NEAR(ring2.x(), ring1.x(), 0.35) << b.mapLabel;
    EXPECT_NEAR(ring2.y(), ring1.y(), 0.35) << b.mapLabel;
  }
}

TEST(Scaled, TheAircraftSymbolLandsWhereItDoesAtRatioOne) {
  SimulatorAtRatio one(1.0);
  SimulatorFixture scaled;
  for (SimulatorFixture* sim : {one.sim.get(), &scaled}) {
    // An odd place, which falls inside a device pixel on a fractional ratio.
    sim->s().AircraftX = 301.3;
    sim->s().AircraftY = 207.6;
    sim->s().Heading = sim->s().HeadingMarker = 45;
    SimulationTick(sim->s(), sim->f());
  }
  ASSERT_EQ(scaled.s().SymbolLeft, one.sim->s().SymbolLeft);
  const QPointF centre1 = InkCentre(one.sim->f().Image8->image(), 301, 208, 15);
  const QPointF centre2 = InkCentre(scaled.f().Image8->image(), 301, 208, 15);
  EXPECT_NEAR(centre2.x(), centre1.x(), 0.5 / Factor + 0.1);
  EXPECT_NEAR(centre2.y(), centre1.y(), 0.5 / Factor + 0.1);
}

TEST(Scaled, ImagesOfAdjoiningControlsLeaveNoSeam) {
  // Controls at layout edges that fall inside device pixels on a fractional
  // ratio, over a white parent: the union is black to the last device pixel.
  QWidget parent;
  parent.setAutoFillBackground(true);
  QPalette white = parent.palette();
  white.setColor(QPalette::Window, Qt::white);
  parent.setPalette(white);
  parent.resize(300, 60);
  int x = 3;
  for (int width : {7, 13, 9, 11, 101, 33, 17}) {
    auto* control = new ImageControl(&parent);
    control->setGeometry(x, 5, width, 37 + width % 3);
    QImage black = LayoutImage(control->size(), QImage::Format_RGB32);
    black.fill(Qt::black);
    if (width % 2)
      control->canvas().Draw(0, 0, black);
    else
      control->SetPicture(black);
    x += width;
  }
  const QImage shot = parent.grab().toImage();
  ASSERT_EQ(shot.devicePixelRatio(), Factor);
  const int left = std::ceil(3 * Factor), right = std::floor(x * Factor);
  const int top = std::ceil(5 * Factor), bottom = std::floor(42 * Factor);
  for (int y = top; y < bottom; ++y)
    for (int dx = left; dx < right; ++dx)
      ASSERT_EQ(shot.pixel(dx, y), qRgb(0, 0, 0)) << "device " << dx << "," << y;
}

}  // namespace

namespace {

TEST(Scaled, TheChartRenderedInBandsIsTheChartRenderedWhole) {
  // Band edges at odd device rows and through dashed rings; the maps of
  // screens 1024 and 1440 layout pixels wide.
  for (QSize map : {QSize(1024, 660), QSize(1440, 927)}) {
    const QImage whole = pictures::RenderOpaque("carte", map, Qt::white);
    for (int bands : {1, 4, 7}) {
      const QImage banded = pictures::StartRenderOpaque("carte", map, Qt::white, bands).Result();
      ASSERT_EQ(banded.devicePixelRatio(), Factor);
      ASSERT_EQ(banded.size(), whole.size());
      int differing = 0;
      for (int y = 0; y < whole.height(); ++y)
        for (int x = 0; x < whole.width(); ++x)
          differing += whole.pixel(x, y) != banded.pixel(x, y);
      EXPECT_EQ(differing, 0) << map.width() << " wide, " << bands << " bands";
    }
  }
}

}  // namespace

namespace {

// The ground track is drawn at the device's pixels, where the aircraft flew.
TEST(Scaled, TheGroundTrackLiesUnderThePathFlown) {
  SimulatorFixture fx;
  SimState& s = fx.s();
  TForm1& f = fx.f();
  FlyEastWithTheTrackShown(s, f, {300, 200});
  for (int i = 0; i < 60; ++i) SimulationTick(s, f);
  ASSERT_GT(s.AircraftX, 400);
  const QImage& map = f.Image8->image();
  const QPoint device(std::lround(340 * Factor), std::lround(200 * Factor));
  const QColor shown = map.pixelColor(device), chart = f.MapImages.background.pixelColor(device);
  EXPECT_NE(shown, chart);
  EXPECT_LT(shown.lightness(), chart.lightness());
  // Away from the path the map is the chart, pixel for pixel.
  for (const QPoint layout : {QPoint(340, 260), QPoint(150, 120), QPoint(500, 330)}) {
    const QPoint at(std::lround(layout.x() * Factor), std::lround(layout.y() * Factor));
    for (const QPoint next : {QPoint(0, 0), QPoint(1, 0), QPoint(0, 1), QPoint(1, 1)})
      EXPECT_EQ(map.pixel(at + next), f.MapImages.background.pixel(at + next))
          << layout.x() << "," << layout.y();
  }
}

// The chart under the wind's mark comes back whole when the wind goes.
TEST(Scaled, TheWindsMarkGivesTheChartBackWhenTheWindGoes) {
  SimulatorFixture fx;
  SimState& s = fx.s();
  const QImage chart = fx.f().MapImages.background.copy();
  s.WindFrom = 270;
  s.WindSpeed = 20;
  ShowWindOnChart(s, fx.f());
  ASSERT_FALSE(fx.f().MapImages.background == chart);
  s.WindSpeed = 0;
  ShowWindOnChart(s, fx.f());
  EXPECT_TRUE(fx.f().MapImages.background == chart);
}

}  // namespace
