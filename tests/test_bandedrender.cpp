// The chart rendered in bands on worker threads, dropped before its result is
// read: the workers are done when it goes.

#include <gtest/gtest.h>

#include <QThreadPool>

#include "resources/pictures.h"

namespace {

TEST(BandedRender, DroppedUnreadItWaitsForItsWorkers) {
  QThreadPool::globalInstance()->waitForDone();
  {
    // Large enough that no band is done by the time it is dropped.
    pictures::BandedRender chart =
        pictures::StartRenderOpaque("carte", {3840, 2470}, Qt::white, 4);
    ASSERT_FALSE(chart.bands.empty());
  }
  EXPECT_EQ(QThreadPool::globalInstance()->activeThreadCount(), 0);
}

}  // namespace
