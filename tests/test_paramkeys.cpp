// The configuration panel from the keyboard: Enter presses the focused
// button, or OK where none has the focus; the wind and track buttons' access
// letters; the track button's caption says what its next press does.

#include <gtest/gtest.h>

#include <ostream>

#include "config/windpanel.h"
#include "panelfixture.h"

namespace {

// Enter presses the focused button, as on the start screen and in desktop
// dialogs; OK where no button of the panel has the focus.
struct EnterCase {
  const char* name;
  Button* Tparam::*focused;  // nullptr: no button has the focus
  std::function<bool(PanelFixture&)> pressed;
};
void PrintTo(const EnterCase& c, std::ostream* os) {
  *os << c.name;
}

class PanelEnter : public ::testing::TestWithParam<EnterCase> {};

TEST_P(PanelEnter, PressesTheFocusedButtonOrOk) {
  PanelFixture fx;
  bool pressed = false;
  fx.WhileOpen([&] {
    fx.s().ForceRedraw = 0;
    if (GetParam().focused)
      (fx.p().*GetParam().focused)->setFocus(Qt::TabFocusReason);
    else
      fx.f().setFocus();  // the window itself, under the panel
    QTest::keyClick(fx.window(), Qt::Key_Return);
    pressed = GetParam().pressed(fx);
  });
  EXPECT_TRUE(pressed);
}

INSTANTIATE_TEST_SUITE_P(
    Buttons, PanelEnter,
    ::testing::Values(
        EnterCase{"OnAdf", &Tparam::BitBtn5,
                  [](PanelFixture& fx) { return fx.s().NavMode == 2 && fx.p().isVisible(); }},
        EnterCase{"OnDme", &Tparam::BitBtn2,
                  [](PanelFixture& fx) { return fx.s().DmeEnabled == 0 && fx.p().isVisible(); }},
        EnterCase{"OnTheHsi", &Tparam::Button5,
                  [](PanelFixture& fx) { return fx.s().LeftMode == 2 && fx.p().isVisible(); }},
        EnterCase{"OnTheTrack", &Tparam::Button9,
                  [](PanelFixture& fx) { return fx.s().TrackShown == 1 && fx.p().isVisible(); }},
        EnterCase{"OnTheWind", &Tparam::Button7,
                  [](PanelFixture& fx) { return fx.p().Wind()->isVisible(); }},
        EnterCase{"OnOk", &Tparam::BitBtn1,
                  [](PanelFixture& fx) { return fx.s().ForceRedraw == 1 && !fx.p().isVisible(); }},
        EnterCase{"WithoutAFocusedButton", nullptr,
                  [](PanelFixture& fx) {
                    return fx.s().ForceRedraw == 1 && !fx.p().isVisible() && fx.s().NavMode == 1;
                  }}),
    [](const auto& info) { return std::string(info.param.name); });

// The wind and track buttons' access letters, bare on a focused button or
// with Alt.
struct DiversKey {
  const char* name;
  char key;
  Qt::KeyboardModifiers modifiers;
  bool windOpen;
  int32_t trackShown;
  bool trackCleared;
};
void PrintTo(const DiversKey& c, std::ostream* os) {
  *os << c.name;
}

class PanelDiversKeys : public ::testing::TestWithParam<DiversKey> {};

TEST_P(PanelDiversKeys, ALetterPressesTheWindOrATrackButton) {
  PanelFixture fx;
  const DiversKey& k = GetParam();
  fx.s().Track.Record(QPointF(100, 100));
  fx.s().Track.Record(QPointF(110, 100));
  fx.WhileOpen([&] {
    QTest::keyClick(fx.window(), k.key, k.modifiers);
    EXPECT_EQ(fx.p().Wind()->isVisible(), k.windOpen);
    EXPECT_EQ(fx.s().TrackShown, k.trackShown);
    EXPECT_EQ(fx.s().Track.Points().empty(), k.trackCleared);
    EXPECT_TRUE(fx.p().isVisible());
  });
}

INSTANTIATE_TEST_SUITE_P(Letters, PanelDiversKeys,
                         ::testing::Values(DiversKey{"W", 'w', {}, true, 0, false},
                                           DiversKey{"AltW", 'w', Qt::AltModifier, true, 0, false},
                                           DiversKey{"R", 'r', {}, false, 1, false},
                                           DiversKey{"AltR", 'r', Qt::AltModifier, false, 1, false},
                                           DiversKey{"F", 'f', {}, false, 0, true},
                                           DiversKey{"AltF", 'f', Qt::AltModifier, false, 0, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PanelTrackButton, SaysWhatTheNextPressDoes) {
  PanelFixture fx;
  Tparam& p = fx.p();
  EXPECT_EQ(p.Button9->text(), "Voi&r trace");
  fx.WhileOpen([&] {
    p.Button9->click();
    EXPECT_EQ(p.Button9->text(), "Cache&r trace");
    EXPECT_EQ(Caption(p.Button9), Red);
    p.Button9->click();
    EXPECT_EQ(p.Button9->text(), "Voi&r trace");
    EXPECT_EQ(Caption(p.Button9), Black);
  });
  // Shown behind the panel's back: the next opening says so.
  fx.s().TrackShown = 1;
  fx.WhileOpen([&] { EXPECT_EQ(p.Button9->text(), "Cache&r trace"); });
}

}  // namespace
