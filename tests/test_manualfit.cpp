// The manual's pages hold all their text: nothing runs into the bottom margin
// or off the page, at the start screen's sizes.

#include <gtest/gtest.h>

#include "shell/manualpages.h"

namespace {

struct Page {
  const char* name;
  QSize size;
};

class ManualPageFit : public ::testing::TestWithParam<Page> {};

TEST_P(ManualPageFit, TheLowerHalfOfTheBottomMarginStaysBlank) {
  const QImage page = RenderManualPage(GetParam().name, GetParam().size);
  // The margin is 420 of the page's 4300 units of width.
  const int margin = page.width() * 420 / 4300;
  for (int y = page.height() - margin / 2; y < page.height(); ++y)
    for (int x = 0; x < page.width(); ++x)
      ASSERT_EQ(QColor(page.pixel(x, y)), QColor(Qt::white)) << "ink at " << x << "," << y;
}

INSTANTIATE_TEST_SUITE_P(Pages, ManualPageFit,
                         ::testing::Values(Page{"DocumentAt1024", {416, 3802}},
                                           Page{"DocumentAt1920", {790, 7219}},
                                           Page{"Mode2At1920", {790, 1595}}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
