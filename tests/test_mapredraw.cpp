// The changed-rectangle repaint of the map and the dials against the whole
// repaint: long seeded random flights flown twice, once with the whole map
// recomposed and the whole dial redrawn at every redraw, compared pixel for
// pixel after every tick; and flown on a shown window, whose screen must show
// what the images hold after every tick.

#include <gtest/gtest.h>

#include <QScreen>
#include <QtTest/QTest>

#include <algorithm>
#include <random>

#include "config/windpanel.h"
#include "fixtures.h"
#include "instruments/knobs.h"
#include "nav/beacons.h"
#include "nav/radios.h"
#include "simulator/tick.h"

namespace {

struct Flight {
  const char* name;
  uint32_t seed;
  QSize screen;
  int ticks;
  int zoom = 1;  // above 1: flown zoomed, the zoom and the view changed at random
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
    both([frequency, swap](SimState& s, TForm1&) {
      s.Radios.NavStandby = frequency;
      if (swap) SwapNavFrequencies(s);
    });
  }
  if (chance(2)) {
    const char* frequency = AdfFrequencies[uniform(0, AdfFrequencies.size() - 1)];
    const bool swap = chance(50);
    both([frequency, swap](SimState& s, TForm1&) {
      s.Radios.AdfStandby = frequency;
      if (swap) SwapAdfFrequencies(s.Radios);
    });
  }
  // Every right-hand instrument and both left-hand dials, as the panel
  // chooses them.
  if (chance(1)) {
    const int mode = chance(40) ? 1 : uniform(2, 4);
    both([mode](SimState& s, TForm1&) {
      s.NavMode = mode;
      s.ModeChanged = 1;
    });
  }
  if (chance(1)) {
    const int left = uniform(1, 2);
    both([left](SimState& s, TForm1&) {
      if (s.LeftMode != left) s.GyroRedraw = 1;
      s.LeftMode = left;
    });
  }

  // The map's other layers, each changed as its control does (with a redraw
  // asked for) or behind its back, so that the layer alone must tell what
  // changed: the track shown, hidden and cleared, a wind, the estimate's
  // cross and its result.
  if (chance(2)) {
    const bool force = chance(50);
    both([force](SimState& s, TForm1&) {
      s.TrackShown = 1 - s.TrackShown;
      if (force) s.ForceRedraw = 1;
    });
  }
  if (chance(1))
    both([](SimState& s, TForm1&) {
      s.Track.Clear();
      s.ForceRedraw = 1;
    });
  if (chance(1)) {
    const int from = uniform(0, 35) * 10, kt = chance(20) ? 0 : uniform(1, 12) * 5;
    const bool force = chance(50);
    both([from, kt, force](SimState& s, TForm1& f) {
      s.WindFrom = from;
      s.WindSpeed = kt;
      ShowWindOnChart(s, f);
      if (!force) s.ForceRedraw = 0;
    });
  }
  if (a.s().Conditions >= 2 && chance(5)) {
    const QPointF at(uniform(0, w), uniform(0, h));
    const bool force = chance(50);
    both([at, force](SimState& s, TForm1&) {
      MarkEstimate(s.Estimate, at, {s.AircraftX, s.AircraftY}, 0);
      if (force) s.ForceRedraw = 1;
    });
  }
  if (a.s().Conditions >= 2 && chance(3)) {
    // Back to VMC: the result is scored and shown.
    a.f().BitBtn6Click();
    b.f().BitBtn6Click();
  }
  if (chance(1)) both([](SimState& s, TForm1&) { DismissEstimate(s.Estimate); });
}

// Zoomed flights: the zoom stepped now and then, and the view held on a
// point and released, alike on both simulators. Their own random numbers
// leave the other actions as in the flights at x1.
void ActOnZoom(std::mt19937& random, SimulatorFixture& a, SimulatorFixture& b) {
  auto chance = [&random](int perMille) {
    return std::uniform_int_distribution<int>(0, 999)(random) < perMille;
  };
  auto uniform = [&random](int lo, int hi) {
    return std::uniform_int_distribution<int>(lo, hi)(random);
  };
  if (chance(8)) {
    const int zoom = 1 << uniform(0, 2);
    for (SimulatorFixture* fx : {&a, &b}) fx->f().SetMapZoom(zoom);
  }
  if (chance(4)) {
    const QPointF at(uniform(0, a.f().Image8->width()), uniform(0, a.f().Image8->height()));
    const int zoom = 1 << uniform(1, 2);
    for (SimulatorFixture* fx : {&a, &b}) fx->f().HoldMapView(at, zoom);
  }
  if (a.f().ShownMapView().zoom > 1 && chance(6))
    for (SimulatorFixture* fx : {&a, &b}) fx->f().ReleaseMapView();
}

// The workers render the zoomed chart at their own pace: both simulators
// wait for them after each tick, so that both show the same chart.
void Settle(SimulatorFixture& fx) {
  fx.f().ZoomedMap().Wait();
}

TEST_P(RandomFlight, EveryTickLeavesTheMapAsAWholeRepaintDoes) {
  const Flight& flight = GetParam();
  SimulatorFixture partial(flight.screen), whole(flight.screen);
  whole.f().MapContents.wholeOnly = true;
  whole.f().VorContents.wholeOnly = true;
  std::mt19937 random(flight.seed);
  // One clock for both, advanced a tick at a time: on a loaded machine the
  // wall clock can turn between the two IMC clicks of one action, which
  // would hide the two aircraft apart and time their estimates differently.
  int64_t now = 0;
  for (SimulatorFixture* fx : {&partial, &whole}) {
    fx->f().SetPilotClock([&now] { return now; });
    fx->s().RadialsShown = 1;
    fx->f().TrackBar1->SetPosition(0);
    fx->f().TrackBar1Change();
    fx->f().SetMapZoom(flight.zoom);
  }
  std::mt19937 zoomRandom(flight.seed + 1000);
  int partialRedraws = 0;
  for (int tick = 0; tick < flight.ticks; ++tick) {
    now += 150;
    Act(random, partial, whole);
    if (flight.zoom > 1) ActOnZoom(zoomRandom, partial, whole);
    SimulationTick(partial.s(), partial.f());
    SimulationTick(whole.s(), whole.f());
    Settle(partial);
    Settle(whole);
    ASSERT_EQ(partial.s().AircraftX, whole.s().AircraftX) << "tick " << tick;
    ASSERT_EQ(partial.s().Heading, whole.s().Heading) << "tick " << tick;
    ASSERT_TRUE(partial.f().Image8->image() == whole.f().Image8->image()) << "tick " << tick;
    ASSERT_TRUE(partial.f().Image5->image() == whole.f().Image5->image()) << "tick " << tick;
    ASSERT_TRUE(partial.f().Image4->image() == whole.f().Image4->image()) << "tick " << tick;
    const QRect redrawn = partial.f().MapContents.Redrawn();
    partialRedraws += !redrawn.isEmpty() && redrawn != partial.f().Image8->rect();
  }
  // Many ticks redraw a part of the map only: the comparison is about them.
  EXPECT_GT(partialRedraws, flight.ticks / 10);
}

INSTANTIATE_TEST_SUITE_P(Seeds, RandomFlight,
                         testing::Values(Flight{"Seed1At1024", 1, {1024, 768}, 2500},
                                         Flight{"Seed2At1024", 2, {1024, 768}, 2500},
                                         Flight{"Seed3At1280x1024", 3, {1280, 1024}, 1500},
                                         Flight{"Seed4At1920", 4, {1920, 1080}, 1000},
                                         Flight{"Seed7At1024Zoomed", 7, {1024, 768}, 1500, 4},
                                         Flight{"Seed8At1920Zoomed", 8, {1920, 1080}, 700, 2}),
                         [](const testing::TestParamInfo<Flight>& info) {
                           return std::string(info.param.name);
                         });

// The offscreen platform reads a window back at its size in layout pixels
// only: the screen is compared on unscaled screens.
#ifndef TEST_SCALE_FACTOR

// The window's pixels where `widget` shows, and those of them within the
// window that no other control covers: the controls stacked above it or
// above one of its parents.
struct ShownPart {
  QRect rect;
  QRegion uncovered;
};
ShownPart ShownPartOf(QWidget* window, QWidget* widget) {
  auto inWindow = [window](QWidget* w) { return QRect(w->mapTo(window, QPoint(0, 0)), w->size()); };
  const QRect rect = inWindow(widget);
  QRegion uncovered = QRegion(rect) & window->rect();
  for (QWidget* node = widget; node != window; node = node->parentWidget()) {
    const QObjectList& siblings = node->parentWidget()->children();
    for (qsizetype i = siblings.indexOf(node) + 1; i < siblings.size(); ++i) {
      auto* above = qobject_cast<QWidget*>(siblings[i]);
      if (above && above->isVisible() && !above->isWindow()) uncovered -= inWindow(above);
    }
  }
  return {rect, uncovered};
}

// Where the screen differs from the image a control holds, or nothing. Both
// are RGB32 images.
std::optional<QPoint> FirstDifference(const QImage& screen, QWidget* window,
                                      ImageControl* control) {
  const QImage image = control->image().convertToFormat(QImage::Format_RGB32);
  const ShownPart part = ShownPartOf(window, control);
  for (const QRect& r : part.uncovered)
    for (int y = r.top(); y <= r.bottom(); ++y) {
      const auto* shown = reinterpret_cast<const QRgb*>(screen.constScanLine(y)) + r.left();
      const auto* held = reinterpret_cast<const QRgb*>(image.constScanLine(y - part.rect.y())) +
                         r.left() - part.rect.x();
      if (std::equal(shown, shown + r.width(), held)) continue;
      const auto at = std::mismatch(shown, shown + r.width(), held).first - shown;
      return QPoint(r.left() + static_cast<int>(at) - part.rect.x(), y - part.rect.y());
    }
  return std::nullopt;
}

class ShownFlight : public testing::TestWithParam<Flight> {};

TEST_P(ShownFlight, TheScreenShowsWhatTheMapAndTheDialsHold) {
  const Flight& flight = GetParam();
  SimulatorFixture shown(flight.screen), whole(flight.screen);
  whole.f().MapContents.wholeOnly = true;
  whole.f().VorContents.wholeOnly = true;
  TForm1& f = shown.f();
  f.Timer1->stop();
  f.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
  std::mt19937 random(flight.seed);
  for (SimulatorFixture* fx : {&shown, &whole}) {
    fx->s().RadialsShown = 1;
    fx->f().TrackBar1->SetPosition(0);
    fx->f().TrackBar1Change();
    fx->f().SetMapZoom(flight.zoom);
  }
  std::mt19937 zoomRandom(flight.seed + 1000);
  for (int tick = 0; tick < flight.ticks; ++tick) {
    Act(random, shown, whole);
    if (flight.zoom > 1) ActOnZoom(zoomRandom, shown, whole);
    SimulationTick(shown.s(), shown.f());
    SimulationTick(whole.s(), whole.f());
    Settle(shown);
    Settle(whole);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
    const QImage screen =
        f.screen()->grabWindow(f.winId()).toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(screen.isNull());
    const std::pair<const char*, ImageControl*> controls[] = {
        {"map", f.Image8}, {"right-hand dial", f.Image5}, {"left-hand dial", f.Image4}};
    for (const auto& [name, control] : controls) {
      const std::optional<QPoint> at = FirstDifference(screen, &f, control);
      ASSERT_FALSE(at) << "tick " << tick << ", " << name << " at " << at->x() << "," << at->y();
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Seeds, ShownFlight,
                         testing::Values(Flight{"Seed5At1024", 5, {1024, 768}, 1200},
                                         Flight{"Seed6At1920", 6, {1920, 1080}, 300},
                                         Flight{"Seed9At1024Zoomed", 9, {1024, 768}, 400, 4}),
                         [](const testing::TestParamInfo<Flight>& info) {
                           return std::string(info.param.name);
                         });

#endif

}  // namespace
