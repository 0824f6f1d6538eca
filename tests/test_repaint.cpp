// What the window system is asked to repaint: image controls that cover
// their rectangle paint opaquely, and the DME window's label is repainted at
// most once a tick, not at all when its text comes out as it was.

#include <gtest/gtest.h>

#include <QtTest/QTest>

#include "fixtures.h"
#include "simulator/tick.h"

namespace {

struct Picture {
  const char* name;
  QImage image;
  bool opaque;
};
void PrintTo(const Picture& p, std::ostream* os) {
  *os << p.name;
}

QImage Filled(QSize size, QImage::Format format, QColor colour) {
  QImage image(size, format);
  image.fill(colour);
  return image;
}

class OpaquePictures : public testing::TestWithParam<Picture> {};

TEST_P(OpaquePictures, AControlPaintsOpaquelyWhenItsPictureHidesEveryPixel) {
  QWidget parent;
  ImageControl control(&parent);
  control.resize(20, 10);
  control.SetPicture(GetParam().image);
  EXPECT_EQ(control.testAttribute(Qt::WA_OpaquePaintEvent), GetParam().opaque);
}

QImage WithOneClearPixel() {
  QImage image = Filled({20, 10}, QImage::Format_ARGB32_Premultiplied, Qt::red);
  image.setPixelColor(19, 9, Qt::transparent);
  return image;
}

INSTANTIATE_TEST_SUITE_P(
    Pictures, OpaquePictures,
    testing::Values(Picture{"OpaqueFormat", Filled({20, 10}, QImage::Format_RGB32, Qt::red), true},
                    Picture{"AlphaAllSolid",
                            Filled({20, 10}, QImage::Format_ARGB32_Premultiplied, Qt::red), true},
                    Picture{"OneClearPixel", WithOneClearPixel(), false},
                    Picture{"Smaller", Filled({19, 10}, QImage::Format_RGB32, Qt::red), false},
                    Picture{"None", QImage(), false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(OpaqueControls, TheMapAndTheDialsPaintOpaquely) {
  SimulatorFixture fx;
  for (ImageControl* image : {fx.f().Image8, fx.f().Image4, fx.f().Image5})
    EXPECT_TRUE(image->testAttribute(Qt::WA_OpaquePaintEvent));
  // The knobs are bare click areas over the dial pictures.
  EXPECT_FALSE(fx.f().Image10->testAttribute(Qt::WA_OpaquePaintEvent));
}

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

struct ShownSimulator : SimulatorFixture {
  ShownSimulator() {
    f().Timer1->stop();
    f().show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&f()));
    SimulationTick(s(), f());
    Flush();
  }
  void Flush() { QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest); }
};

TEST(DmeLabel, ATickThatEndsOnTheShownTextDoesNotRepaintIt) {
  ShownSimulator fx;
  fx.s().Throttle = 0;
  SimulationTick(fx.s(), fx.f());
  fx.Flush();
  const QString shown = fx.f().Label5->Caption();
  ASSERT_TRUE(shown.endsWith(" Nm"));  // the tuned VOR's distance, after the heading
  PaintCounter counter(fx.f().Label5);
  for (int i = 0; i < 3; ++i) {
    SimulationTick(fx.s(), fx.f());
    fx.Flush();
  }
  EXPECT_EQ(fx.f().Label5->Caption(), shown);
  EXPECT_EQ(counter.paints, 0);
}

TEST(DmeLabel, ATickThatChangesTheTextRepaintsItOnce) {
  ShownSimulator fx;
  PaintCounter counter(fx.f().Label5);
  // Far from the station: the distance changes.
  fx.s().AircraftX = 5;
  fx.s().AircraftY = 5;
  const QString before = fx.f().Label5->Caption();
  SimulationTick(fx.s(), fx.f());
  fx.Flush();
  ASSERT_NE(fx.f().Label5->Caption(), before);
  EXPECT_EQ(counter.paints, 1);
}

}  // namespace
