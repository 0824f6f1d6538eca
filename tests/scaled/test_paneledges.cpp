// The panels on a scaled screen: the wind panel's raised edge is drawn inside
// it, whole, at this executable's ratio.

#include "tests/paneledges.h"

namespace {

TEST(ScaledPanels, TheWindPanelsRaisedEdgeLiesWholeOnItsOutermostDevicePixels) {
  OpenWindPanel fx;
  ExpectRaisedEdgeOnTheOutermostDevicePixels(fx);
}

}  // namespace
