// The chart rendered in bands on worker threads, dropped before its result is
// read: its workers are done when it goes.

#include <gtest/gtest.h>

#include <QFuture>

#include <vector>

#include "resources/pictures.h"

namespace {

TEST(BandedRender, DroppedUnreadItWaitsForItsWorkers) {
  std::vector<QFuture<void>> bands;
  {
    // Large enough that no band is done by the time it is dropped.
    pictures::BandedRender chart =
        pictures::StartRenderOpaque("carte", {3840, 2470}, Qt::white, 4);
    bands = chart.bands;
    ASSERT_EQ(bands.size(), 4u);
  }
  for (const QFuture<void>& band : bands) EXPECT_TRUE(band.isFinished());
}

}  // namespace
