// The rule every student learns, checked around each VOR through the real
// tick: what the VOR indicator shows depends on where the aircraft is and on
// the OBS, never on the heading.

#include <gtest/gtest.h>

#include <algorithm>

#include "fixtures.h"
#include "instruments/vorindicator.h"
#include "nav/beacons.h"
#include "sim/arith.h"
#include "simulator/tick.h"

namespace {

enum class Bar { Left, Centred, Right };

Bar BarSide(int deviation) {
  const int shown = ClampDeviation(deviation);
  return shown < 0 ? Bar::Left : shown > 0 ? Bar::Right : Bar::Centred;
}

struct Position {
  const char* name;
  double east, north;  // pixels from the station
  int radial;          // the radial the aircraft stands on
  VorSense senseOn360;
  Bar barOn360;
};

// With the OBS on 360 the course runs north through the station. East and
// west lie a little north of level: exactly level, the receiver reads 0.
const Position Around[] = {
    {"North", 0, 60, 0, VorSense::From, Bar::Centred},
    {"South", 0, -60, 180, VorSense::To, Bar::Centred},
    {"East", 60, 5, 85, VorSense::From, Bar::Left},
    {"West", -60, 5, 275, VorSense::From, Bar::Right},
};

const int Headings[] = {0, 33, 90, 180, 270, 360};

class AroundEachVor : public ::testing::TestWithParam<const char*> {
 protected:
  // Flies nowhere: at rest at the point, pointing along heading, one tick.
  int VorBearingAt(const Position& p, int heading) {
    const Beacon& vor = Station();
    s.AircraftX = MapFrameToPixelX(vor.x, f.Image8->width()) + p.east;
    s.AircraftY = MapFrameToPixelY(vor.y, f.Image8->height()) - p.north;
    s.Heading = s.HeadingMarker = heading;
    s.TurnDirection = 0;
    s.VorBearing = -1;
    SimulationTick(s, f);
    return s.VorBearing;
  }
  const Beacon& Station() {
    for (const Beacon& b : BeaconTable)
      if (b.kind == BeaconKind::Vor && QLatin1String(b.frequency) == GetParam()) return b;
    ADD_FAILURE() << "no VOR on " << GetParam();
    return BeaconTable.back();
  }
  void SetUp() override {
    s.Radios.NavActive = GetParam();
    s.Throttle = 0;
    s.Obs = 360;
  }

  SimulatorFixture fx;
  SimState& s = fx.s();
  TForm1& f = fx.f();
};

TEST_P(AroundEachVor, TheRadialDependsOnThePositionNotTheHeading) {
  for (const Position& p : Around)
    for (int heading : Headings)
      EXPECT_EQ(VorBearingAt(p, heading), p.radial) << p.name << " heading " << heading;
}

TEST_P(AroundEachVor, WithTheObsOn360TheIndicatorShowsTheSideOfTheCourse) {
  for (const Position& p : Around)
    for (int heading : Headings) {
      const VorReading r = ReadVor(s.Obs, VorBearingAt(p, heading));
      EXPECT_EQ(r.sense, p.senseOn360) << p.name << " heading " << heading;
      EXPECT_EQ(BarSide(r.deviation), p.barOn360) << p.name << " heading " << heading;
    }
}

TEST_P(AroundEachVor, TheRadialOneStandsOnReadsFromItsReciprocalTo) {
  for (const Position& p : Around) {
    const int radial = VorBearingAt(p, 90);
    const VorReading outbound = ReadVor(radial, radial);
    EXPECT_EQ(outbound.sense, VorSense::From) << p.name;
    EXPECT_EQ(BarSide(outbound.deviation), Bar::Centred) << p.name;
    const VorReading inbound = ReadVor(WrapBelowFirst(radial + 180), radial);
    EXPECT_EQ(inbound.sense, VorSense::To) << p.name;
    EXPECT_EQ(BarSide(inbound.deviation), Bar::Centred) << p.name;
  }
}

INSTANTIATE_TEST_SUITE_P(Vors, AroundEachVor,
                         ::testing::Values("113.60", "112.90", "114.10", "111.65", "117.05"),
                         [](const auto& info) {
                           std::string name = info.param;
                           std::replace(name.begin(), name.end(), '.', '_');
                           return "Vor" + name;
                         });

}  // namespace
