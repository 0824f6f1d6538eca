// The changed-rectangle repaint of the map against the whole repaint: long
// seeded random flights flown twice, once with the whole map recomposed at
// every redraw, compared pixel for pixel after every tick.

#include <gtest/gtest.h>

#include <random>

#include "fixtures.h"
#include "instruments/knobs.h"
#include "nav/beacons.h"
#include "nav/radios.h"
#include "sim/tick.h"

namespace {

struct Flight {
  const char* name;
  uint32_t seed;
  QSize screen;
  int ticks;
};

std::ostream& operator<<(std::ostream& os, const Flight& f) {
  return os << f.name;
}

class RandomFlight : public testing::TestWithParam<Flight> {};

// One pilot action, applied alike to both simulators.
void Act(std::mt19937& random, SimulatorFixture& a, SimulatorFixture& b) {
  auto chance = [&random](int percent) {
    return std::uniform_int_distribution<int>(0, 99)(random) < percent;
  };
  auto uniform = [&random](int lo, int hi) {
    return std::uniform_int_distribution<int>(lo, hi)(random);
  };
  auto both = [&a, &b](auto&& action) {
    action(a.s(), a.f());
    action(b.s(), b.f());
  };
  const int w = a.f().Image8->width(), h = a.f().Image8->height();

  if (chance(6)) {
    const int marker = uniform(0, 360);
    both([marker](SimState& s, TForm1&) { s.HeadingMarker = marker; });
  }
  if (chance(4)) {
    const int position = uniform(0, 8);
    both([position](SimState&, TForm1& f) {
      f.TrackBar1->SetPosition(position);
      f.TrackBar1Change();
    });
  }
  // Short pauses.
  if (chance(a.s().Running == 1 ? 1 : 10)) both([](SimState&, TForm1& f) { f.BitBtn5Click(); });
  if (chance(2)) {
    // Clicks anywhere, the edges and beyond included: the next ticks bounce.
    const int x =
        chance(30) ? (chance(50) ? uniform(-5, 3) : uniform(w - 3, w + 5)) : uniform(0, w);
    const int y =
        chance(30) ? (chance(50) ? uniform(-5, 3) : uniform(h - 3, h + 5)) : uniform(0, h);
    both([x, y](SimState&, TForm1& f) { f.Image8MouseDown(Qt::LeftButton, x, y); });
  }
  if (chance(1)) {
    // The exercise places the aircraft at random: the second takes the first's.
    a.f().BitBtn6Click();
    b.f().BitBtn6Click();
    b.s().AircraftX = a.s().AircraftX;
    b.s().AircraftY = a.s().AircraftY;
    b.s().Heading = a.s().Heading;
    b.s().HeadingMarker = a.s().HeadingMarker;
  }
  if (chance(2)) {
    // As the panel does (with a redraw), or behind its back.
    const bool force = chance(50);
    both([force](SimState& s, TForm1&) {
      s.RadialsShown = 1 - s.RadialsShown;
      if (force) s.ForceRedraw = 1;
    });
  }
  if (chance(3)) {
    const int n = chance(50) ? 1 : 5;
    const bool up = chance(50);
    both([n, up](SimState& s, TForm1& f) { up ? StepObsUp(s, f, n) : StepObsDown(s, f, n); });
  }
  // The knob held for a few ticks.
  if (chance(a.s().ObsFineUp == 1 ? 30 : 1)) {
    const uint8_t held = a.s().ObsFineUp == 1 ? 2 : 1;
    both([held](SimState& s, TForm1&) { s.ObsFineUp = held; });
  }
  if (chance(2)) {
    const char* frequency = NavFrequencies[uniform(0, NavFrequencies.size() - 1)];
    const bool swap = chance(50);
    both([frequency, swap](SimState& s, TForm1& f) {
      f.Label2->SetCaption(frequency);
      if (swap) SwapNavFrequencies(s, f);
    });
  }
  if (chance(1)) {
    const int mode = chance(70) ? 1 : 2;
    both([mode](SimState& s, TForm1&) {
      s.NavMode = mode;
      s.ModeChanged = 1;
    });
  }
}

TEST_P(RandomFlight, EveryTickLeavesTheMapAsAWholeRepaintDoes) {
  const Flight& flight = GetParam();
  SimulatorFixture partial(flight.screen), whole(flight.screen);
  whole.f().MapContents.wholeOnly = true;
  std::mt19937 random(flight.seed);
  for (SimulatorFixture* fx : {&partial, &whole}) {
    fx->s().RadialsShown = 1;
    fx->f().TrackBar1->SetPosition(0);
    fx->f().TrackBar1Change();
  }
  int partialRedraws = 0;
  for (int tick = 0; tick < flight.ticks; ++tick) {
    Act(random, partial, whole);
    SimulationTick(partial.s(), partial.f());
    SimulationTick(whole.s(), whole.f());
    ASSERT_EQ(partial.s().AircraftX, whole.s().AircraftX) << "tick " << tick;
    ASSERT_EQ(partial.s().Heading, whole.s().Heading) << "tick " << tick;
    ASSERT_TRUE(partial.f().Image8->image() == whole.f().Image8->image()) << "tick " << tick;
    const QRect redrawn = partial.f().MapContents.redrawn;
    partialRedraws += !redrawn.isEmpty() && redrawn != partial.f().Image8->rect();
  }
  // Many ticks redraw a part of the map only: the comparison is about them.
  EXPECT_GT(partialRedraws, flight.ticks / 10);
}

INSTANTIATE_TEST_SUITE_P(Seeds, RandomFlight,
                         testing::Values(Flight{"Seed1At1024", 1, {1024, 768}, 2500},
                                         Flight{"Seed2At1024", 2, {1024, 768}, 2500},
                                         Flight{"Seed3At1280x1024", 3, {1280, 1024}, 1500},
                                         Flight{"Seed4At1920", 4, {1920, 1080}, 1000}),
                         [](const testing::TestParamInfo<Flight>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
