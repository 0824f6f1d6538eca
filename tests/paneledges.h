#pragma once
// The wind panel's raised edge as the screen shows it: light along the top
// and the left, dark along the bottom and the right, each on the outermost
// device pixels the panel covers (those whose centres lie inside it), whole,
// whatever the ratio; the configuration panel's grey just above and left of
// it (below and on the right lie its buttons).

#include <gtest/gtest.h>

#include <QApplication>
#include <QtTest/QTest>

#include <cmath>

#include "config/param.h"
#include "config/windpanel.h"
#include "tests/fixtures.h"
#include "toolkit/palette.h"

struct OpenWindPanel : SimulatorFixture {
  explicit OpenWindPanel(QSize screen = {1024, 768}) : SimulatorFixture(screen) {
    param = new Tparam(s(), f());  // owned by the simulator window
    param->FormCreate();
    f().show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&f()));
    param->Open();
    param->Button7->click();
    QApplication::processEvents();
  }
  Tparam* param = nullptr;
};

inline void ExpectRaisedEdgeOnTheOutermostDevicePixels(OpenWindPanel& fx) {
  WindPanel* w = fx.param->Wind();
  ASSERT_TRUE(w->isVisible());
  const QImage shot = fx.f().grab().toImage();
  const double r = shot.devicePixelRatio();
  const QRect g(w->mapTo(&fx.f(), QPoint(0, 0)), w->size());
  auto device = [r](int layout) { return static_cast<int>(std::lround(layout * r)); };
  const int left = device(g.left()), top = device(g.top());
  const int right = device(g.right() + 1) - 1, bottom = device(g.bottom() + 1) - 1;
  auto at = [&](int x, int y) { return QColor(shot.pixel(x, y)); };
  for (int x = left + 2; x < right - 1; x += 7) {
    EXPECT_EQ(at(x, top), palette::White) << "top, x " << x;
    EXPECT_EQ(at(x, bottom), palette::Black) << "bottom, x " << x;
    EXPECT_EQ(at(x, top - 1), palette::Gray) << "above, x " << x;
  }
  for (int y = top + 2; y < bottom - 1; y += 7) {
    EXPECT_EQ(at(left, y), palette::White) << "left, y " << y;
    EXPECT_EQ(at(right, y), palette::Black) << "right, y " << y;
    EXPECT_EQ(at(left - 1, y), palette::Gray) << "beside, y " << y;
  }
  const int inside = static_cast<int>(std::ceil(r));
  EXPECT_EQ(at(left + inside, top + inside), palette::Gray);
}
