// The fixed-card ADF indicator redraws and repaints only where its needle was
// and is while the aircraft turns: after every redraw the dial is pixel for
// pixel the one a whole redraw gives, and every pixel that changed lies in the
// part scheduled for repainting, at whole and fractional pixel ratios.

#include <gtest/gtest.h>

#include <QImage>
#include <QRect>

#include <random>
#include <string>

#include "instruments/adfindicator.h"
#include "instruments/vorindicator.h"
#include "tests/fixtures.h"
#include "toolkit/deviceimage.h"

namespace {

struct RatioForTheTest {
  explicit RatioForTheTest(double ratio) { SetPixelRatio(ratio); }
  ~RatioForTheTest() { SetPixelRatio(1); }
};

// Every device pixel where two images differ lies under `layout`.
bool ChangesWithin(const QImage& before, const QImage& after, const QRect& layout) {
  const QRect device = DeviceRect(layout, after.devicePixelRatio()).toAlignedRect();
  for (int y = 0; y < after.height(); ++y) {
    const auto* was = reinterpret_cast<const QRgb*>(before.constScanLine(y));
    const auto* is = reinterpret_cast<const QRgb*>(after.constScanLine(y));
    for (int x = 0; x < after.width(); ++x)
      if (was[x] != is[x] && !device.contains(x, y)) return false;
  }
  return true;
}

struct Screen {
  QSize size;
  double ratio;
};

class AdfRedraw : public ::testing::TestWithParam<Screen> {
 protected:
  AdfRedraw() : ratio_(GetParam().ratio), partial_(GetParam().size), whole_(GetParam().size) {
    whole_.f().Dials.AdfContents.wholeOnly = true;
    for (SimulatorFixture* fx : {&partial_, &whole_}) fx->s().NavMode = 2;
  }
  // Both dials drawn for a heading and a bearing; false when they differ or
  // when a pixel changed outside what the partial one repaints.
  ::testing::AssertionResult Draw(int heading, int bearing) {
    const QImage before = partial_.f().Image5->image().copy();
    for (SimulatorFixture* fx : {&partial_, &whole_}) {
      fx->s().Heading = heading;
      DrawAdfIndicator(fx->s(), fx->f(), 0, bearing);
    }
    const QImage after = partial_.f().Image5->image();
    if (!(after == whole_.f().Image5->image()))
      return ::testing::AssertionFailure() << "the dials differ";
    if (!ChangesWithin(before, after, partial_.f().Dials.AdfContents.repainted))
      return ::testing::AssertionFailure() << "a change lies outside the repaint";
    return ::testing::AssertionSuccess();
  }

  RatioForTheTest ratio_;
  SimulatorFixture partial_, whole_;
};

TEST_P(AdfRedraw, ATurnAroundTheDialDrawsAsAWholeRedraw) {
  // A full turn one degree at a time, then big jumps: the needle in every
  // direction and across the dial from one redraw to the next.
  for (int heading = 0; heading <= 360; ++heading)
    ASSERT_TRUE(Draw(heading, 200)) << "heading " << heading;
  std::mt19937 random(7);
  std::uniform_int_distribution<int> angle(0, 360);
  for (int step = 0; step < 100; ++step) {
    const int heading = angle(random), bearing = angle(random);
    ASSERT_TRUE(Draw(heading, bearing)) << "heading " << heading << ", bearing " << bearing;
  }
}

TEST_P(AdfRedraw, TheFlagAndOtherDrawingsOnTheDialAreKept) {
  TForm1& f = partial_.f();
  ASSERT_TRUE(Draw(10, 100));
  ASSERT_TRUE(Draw(12, 100));
  // No NDB received: the needle parks under the flag, and comes back.
  for (SimulatorFixture* fx : {&partial_, &whole_}) fx->s().Radios.AdfActive = "320";
  ASSERT_TRUE(Draw(14, 100));
  ASSERT_TRUE(Draw(16, 100));
  for (SimulatorFixture* fx : {&partial_, &whole_}) fx->s().Radios.AdfActive = "434";
  ASSERT_TRUE(Draw(18, 100));
  ASSERT_TRUE(Draw(20, 100));
  // Another instrument drew on the dial in between.
  for (SimulatorFixture* fx : {&partial_, &whole_}) DrawVorIndicator(fx->s(), fx->f(), 40, 90);
  ASSERT_TRUE(Draw(22, 100));
  EXPECT_EQ(f.Dials.AdfContents.repainted, f.Image5->rect());
  ASSERT_TRUE(Draw(24, 100));
  // The shortcut was taken: one degree of turn repaints a part of the dial.
  if (GetParam().ratio == static_cast<int>(GetParam().ratio)) {
    const QRect r = f.Dials.AdfContents.repainted;
    EXPECT_LT(r.width() * r.height(), f.Image5->width() * f.Image5->height() / 2);
  }
}

// The line widens with the layout: one pixel at 1024, more at 1920.
INSTANTIATE_TEST_SUITE_P(Screens, AdfRedraw,
                         ::testing::Values(Screen{{1024, 768}, 1}, Screen{{1024, 768}, 1.5},
                                           Screen{{1024, 768}, 2}, Screen{{1920, 1080}, 1},
                                           Screen{{1920, 1080}, 1.25}, Screen{{1920, 1080}, 2}),
                         [](const auto& info) {
                           std::string name = std::to_string(info.param.size.width()) + "x" +
                                              std::to_string(info.param.ratio);
                           name.erase(name.find_last_not_of('0') + 1);
                           if (name.back() == '.') name.pop_back();
                           for (char& c : name)
                             if (c == '.') c = '_';
                           return name;
                         });

}  // namespace
