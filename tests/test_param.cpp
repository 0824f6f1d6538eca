// The configuration panel: where it lies over the instrument panel, the red
// captions of the active choices, the exchange of the ADF box's texts between
// the two instrument groups, and the panel shown modally inside the simulator
// window, driven by keys and clicks while the timer keeps ticking underneath.

#include <gtest/gtest.h>

#include <ostream>

#include <QDir>
#include <QTimer>
#include <QtTest/QTest>

#include <functional>
#include <optional>

#include "config/param.h"
#include "nav/radios.h"
#include "panelfixture.h"
#include "simulator/tick.h"

namespace {

// The part of a control that lies in the layout's area: what is seen.
QRect InClient(TForm1& f, const QWidget* w) {
  return QRect(w->mapTo(f.Client(), QPoint(0, 0)), w->size());
}

struct Placement {
  const char* name;
  QSize screen;
  QRect panel;  // in the layout's area
  QRect ok, off;
  int buttonPixels, labelPixels;
};
void PrintTo(const Placement& c, std::ostream* os) {
  *os << c.name;
}

class PanelPlacement : public ::testing::TestWithParam<Placement> {};

// Worked by hand from the main window's scaled Panel1 and Image7 and the
// panel's own ratio, layout width over 640.
//  1024 x 768: main ratio 1024/632. Panel1 top 505.5 -> 506, height 779 - 506
//  = 273; Image7 height 40.5 -> 41. Panel top 547, height (273 - 41) x 1.6 =
//  371.2 -> 371, width 1024 x 1.6 -> 1638. OK (536, 96)-(617, 129) x 1.6 ->
//  (858, 154)-(987, 206); Off (584, 32)-(625, 57) -> (934, 51)-(1000, 91).
//  Fonts: 11 px = 8 pt -> 12.8 -> 13 pt = 17 px; 13 px = 10 pt -> 16 pt = 21 px.
//  1920 x 1080: main ratio 1080/474, layout width 1440. Panel1 top 710.9 ->
//  711, bottom 1095.9 -> 1096; Image7 height 57.0 -> 57. Panel top 768, height
//  328 x 2.25 = 738, width 3240. OK -> (1206, 216)-(1388.25 -> 1388, 290.25 ->
//  290), its last row 768 + 289 = 1057 on the screen; Off -> (1314, 72)-(1406,
//  128). Fonts: 8 pt -> 18 pt = 24 px; 10 pt -> 22.5 -> 23 pt = 31 px.
INSTANTIATE_TEST_SUITE_P(Screens, PanelPlacement,
                         ::testing::Values(Placement{"Screen1024x768",
                                                     {1024, 768},
                                                     {0, 547, 1638, 371},
                                                     {858, 154, 129, 52},
                                                     {934, 51, 66, 40},
                                                     17,
                                                     21},
                                           Placement{"Screen1920x1080",
                                                     {1920, 1080},
                                                     {0, 768, 3240, 738},
                                                     {1206, 216, 182, 74},
                                                     {1314, 72, 92, 56},
                                                     24,
                                                     31}),
                         [](const auto& info) { return std::string(info.param.name); });

// Looked at by eye: with BALISE_SCREENSHOTS naming a folder, the simulator
// with the panel open is saved there at each screen size.
void SaveScreenshot(PanelFixture& fx, const char* name) {
  const QString folder = qEnvironmentVariable("BALISE_SCREENSHOTS");
  if (folder.isEmpty()) return;
  SimulationTick(fx.s(), fx.f());
  fx.WhileOpen([&] {
    QApplication::processEvents();
    fx.f().grab().save(QDir(folder).filePath(QString("param-%1.png").arg(name)));
  });
}

TEST_P(PanelPlacement, LiesOverTheInstrumentsBelowTheStripScaledBeyondTheLayout) {
  const Placement& want = GetParam();
  PanelFixture fx(want.screen);
  Tparam& p = fx.p();
  EXPECT_EQ(p.parentWidget(), fx.f().Client());
  EXPECT_EQ(p.geometry(), want.panel);
  EXPECT_EQ(p.BitBtn1->geometry(), want.ok);
  EXPECT_EQ(p.BitBtn9->geometry(), want.off);
  EXPECT_EQ(p.BitBtn2->font().pixelSize(), want.buttonPixels);
  EXPECT_EQ(p.BitBtn1->font().pixelSize(), want.buttonPixels);  // the panel's own font
  EXPECT_EQ(p.Label1->font().pixelSize(), want.labelPixels);
  EXPECT_EQ(p.Button6->font().pixelSize(), want.labelPixels);
  // The strip with the credit line stays visible above the panel.
  EXPECT_EQ(p.y(), fx.f().Panel1->y() + fx.f().Image7->height());
  SaveScreenshot(fx, want.name);
}

TEST_P(PanelPlacement, EveryCaptionLiesWhollyOnTheVisiblePart) {
  PanelFixture fx(GetParam().screen);
  const QRect area = fx.f().Client()->rect();
  for (QWidget* w : fx.p().findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
    EXPECT_TRUE(area.contains(InClient(fx.f(), w)))
        << w->metaObject()->className() << " " << InClient(fx.f(), w).y();
}

TEST(PanelButtons, CarryTheirCaptionsByteForByteInTabOrder) {
  PanelFixture fx;
  Tparam& p = fx.p();
  // Column by column, each from the top, as the student reads the panel.
  const std::vector<std::pair<Button*, QString>> order{{p.BitBtn3, "Direc&tionnel "},
                                                       {p.Button5, "&HSI"},
                                                       {p.Button8, "HSI Rose H/S"},
                                                       {p.BitBtn2, "DM&E "},
                                                       {p.BitBtn4, "&VOR "},
                                                       {p.BitBtn5, "&ADF "},
                                                       {p.BitBtn6, "RMI A&DF "},
                                                       {p.BitBtn7, "RM&I VOR "},
                                                       {p.Button7, "Vent (&W)"},
                                                       {p.Button9, "Voi&r trace"},
                                                       {p.Button6, "E&ffacer trace"},
                                                       {p.Button10, "Bases"},
                                                       {p.Button14, "TTI"},
                                                       {p.Button15, "TRI"},
                                                       {p.Button16, "DRI"},
                                                       {p.Button17, "Attente"},
                                                       {p.BitBtn10, "VFR"},
                                                       {p.Button11, "IFR"},
                                                       {p.Button12, "Apch 1"},
                                                       {p.Button13, "Apch 2"},
                                                       {p.BitBtn8, "O&n "},
                                                       {p.BitBtn9, "&Off "},
                                                       {p.BitBtn1, "O&K "}};
  QWidget* w = order.front().first;
  for (const auto& [button, caption] : order) {
    EXPECT_EQ(button->text(), caption);
    EXPECT_EQ(w, button) << caption.toStdString();  // the focus chain follows the table
    w = w->nextInFocusChain();
  }
  EXPECT_EQ(p.Label1->Caption(), "Instruments ");
  EXPECT_EQ(p.Label2->Caption(), "Patrons");
  EXPECT_EQ(p.Label3->Caption(), "Radiales");
  EXPECT_EQ(p.Label5->Caption(), "Divers ");
  EXPECT_EQ(p.Label6->Caption(), "Fond  de  carte ");
}

TEST(PanelColours, AtTheFirstShowingTheStartChoicesAreRedAndTheOffersNotMadeGreyed) {
  PanelFixture fx;
  Tparam& p = fx.p();
  fx.WhileOpen([&] {
    EXPECT_EQ(Caption(p.BitBtn4), Red);    // VOR
    EXPECT_EQ(Caption(p.BitBtn2), Red);    // DME
    EXPECT_EQ(Caption(p.BitBtn9), Red);    // Off
    EXPECT_EQ(Caption(p.BitBtn5), Black);  // ADF
    EXPECT_EQ(Caption(p.BitBtn8), Black);  // On
    EXPECT_EQ(Caption(p.BitBtn3), Red);    // Directionnel
    EXPECT_EQ(Caption(p.BitBtn10), Red);   // VFR
    EXPECT_EQ(Caption(p.Button5), Black);  // HSI
    EXPECT_EQ(Caption(p.BitBtn6), Black);  // RMI ADF
    EXPECT_EQ(Caption(p.BitBtn7), Black);  // RMI VOR
    EXPECT_EQ(Caption(p.Button7), Black);  // Vent: no wind
    EXPECT_EQ(Caption(p.Button9), Black);  // Voir trace: hidden
    const std::vector<Button*> enabled{
        p.BitBtn1, p.BitBtn2,  p.BitBtn3,  p.BitBtn4,  p.BitBtn5,  p.BitBtn6,  p.BitBtn7,
        p.BitBtn8, p.BitBtn9,  p.BitBtn10, p.Button5,  p.Button6,  p.Button7,  p.Button8,
        p.Button9, p.Button10, p.Button14, p.Button15, p.Button16, p.Button17, p.RealismButton};
    for (Button* b : p.findChildren<Button*>()) {
      const bool offered = std::find(enabled.begin(), enabled.end(), b) != enabled.end();
      EXPECT_EQ(b->isEnabled(), offered) << b->text().toStdString();
      if (offered) continue;
      // Greyed: the style's disabled text, whatever colour the caption has.
      const QColor text = b->palette().color(QPalette::Disabled, QPalette::ButtonText);
      EXPECT_NE(text, Black) << b->text().toStdString();
      EXPECT_NE(text, Red) << b->text().toStdString();
    }
  });
}

struct Choices {
  const char* name;
  int navMode, dme, radials;
  std::vector<Button * Tparam::*> red;
};
void PrintTo(const Choices& c, std::ostream* os) {
  *os << c.name;
}

class PanelChoiceColours : public ::testing::TestWithParam<Choices> {};

TEST_P(PanelChoiceColours, RedMarksExactlyTheActiveChoices) {
  PanelFixture fx;
  Tparam& p = fx.p();
  fx.s().NavMode = GetParam().navMode;
  fx.s().DmeEnabled = GetParam().dme;
  fx.s().RadialsShown = GetParam().radials;
  p.ShowActiveChoices();
  for (auto button : {&Tparam::BitBtn2, &Tparam::BitBtn4, &Tparam::BitBtn5, &Tparam::BitBtn6,
                      &Tparam::BitBtn7, &Tparam::BitBtn8, &Tparam::BitBtn9}) {
    const auto& red = GetParam().red;
    const bool active = std::find(red.begin(), red.end(), button) != red.end();
    EXPECT_EQ(Caption(p.*button), active ? Red : Black) << (p.*button)->text().toStdString();
  }
  EXPECT_EQ(Caption(p.BitBtn3), Red);
  EXPECT_EQ(Caption(p.BitBtn10), Red);
}

INSTANTIATE_TEST_SUITE_P(
    States, PanelChoiceColours,
    ::testing::Values(
        Choices{"VorDmeNoRadials", 1, 1, 0, {&Tparam::BitBtn4, &Tparam::BitBtn2, &Tparam::BitBtn9}},
        Choices{"AdfNoDmeRadials", 2, 0, 1, {&Tparam::BitBtn5, &Tparam::BitBtn8}},
        Choices{"RmiAdf", 3, 0, 0, {&Tparam::BitBtn6, &Tparam::BitBtn9}},
        Choices{"RmiVor", 4, 0, 0, {&Tparam::BitBtn7, &Tparam::BitBtn9}},
        Choices{"ValuesThatDoNotOccur", 7, 5, 5, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// A sequence of actions on the panel and the radio box: V and A press VOR and
// ADF, D and I the RMI ADF and the RMI VOR, s steps the ADF standby text, w
// swaps the ADF box.
struct BankSequence {
  const char* name;
  const char* actions;
  int navMode;
  const char *active, *standby;  // the ADF box afterwards
};
void PrintTo(const BankSequence& c, std::ostream* os) {
  *os << c.name;
}

class BankExchange : public ::testing::TestWithParam<BankSequence> {};

TEST_P(BankExchange, TheAdfBoxShowsTheBankOfTheSelectedGroup) {
  PanelFixture fx;
  Tparam& p = fx.p();
  for (const char* a = GetParam().actions; *a; ++a) {
    fx.s().ForceRedraw = 0;
    fx.s().ModeChanged = 0;
    if (*a == 'V') p.BitBtn4->click();
    if (*a == 'A') p.BitBtn5->click();
    if (*a == 'D') p.BitBtn6->click();
    if (*a == 'I') p.BitBtn7->click();
    if (*a == 's') fx.f().FormKeyPress('i');
    if (*a == 'w') fx.f().FormKeyPress(';');
    if (*a == 'V' || *a == 'A' || *a == 'D' || *a == 'I') {
      // Every press redraws, the mode already selected as well.
      EXPECT_EQ(fx.s().ForceRedraw, 1);
      EXPECT_EQ(fx.s().ModeChanged, 1);
    }
  }
  EXPECT_EQ(fx.s().NavMode, GetParam().navMode);
  EXPECT_EQ(fx.f().Label3->Caption(), GetParam().active);
  EXPECT_EQ(fx.f().Label4->Caption(), GetParam().standby);
}

INSTANTIATE_TEST_SUITE_P(
    Sequences, BankExchange,
    ::testing::Values(BankSequence{"FirstAdfShowsTheStoredAdfBank", "A", 2, "434", "347"},
                      BankSequence{"VorAdfVorLeavesTheStartTexts", "VAV", 1, "434", "370"},
                      BankSequence{"AdfTwiceSwapsOnlyOnce", "AA", 2, "434", "347"},
                      BankSequence{"VorTwiceSwapsNothing", "VV", 1, "434", "370"},
                      // 347 -> 349, then swapped: 349 active, 434 standby.
                      BankSequence{"TunedInAdfModeThenVor", "AswV", 1, "434", "370"},
                      BankSequence{"TunedInAdfModeVorAndBack", "AswVA", 2, "349", "434"},
                      BankSequence{"TunedInVorModeAdfAndBack", "sAV", 1, "434", "434"},
                      // The RMI ADF belongs to the ADF group, the RMI VOR to the VOR group.
                      BankSequence{"RmiAdfShowsTheStoredAdfBank", "D", 3, "434", "347"},
                      BankSequence{"RmiVorFromVorSwapsNothing", "I", 4, "434", "370"},
                      BankSequence{"AdfThenRmiAdfSwapsNothing", "AswD", 3, "349", "434"},
                      BankSequence{"RmiAdfThenRmiVorSwaps", "DI", 4, "434", "370"},
                      BankSequence{"TunedInAdfModeThenRmiVor", "AswI", 4, "434", "370"},
                      BankSequence{"TunedInRmiVorModeAdfAndBack", "sIAV", 1, "434", "434"},
                      BankSequence{"TunedInRmiAdfModeRmiVorAndBack", "DswID", 3, "349", "434"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(BankExchange, TheBankNotShownIsStoredInItsPair) {
  PanelFixture fx;
  fx.p().BitBtn5->click();
  EXPECT_EQ(fx.s().VorBankActive, "434");
  EXPECT_EQ(fx.s().VorBankStandby, "370");
  fx.p().BitBtn4->click();
  EXPECT_EQ(fx.s().AdfBankActive, "434");
  EXPECT_EQ(fx.s().AdfBankStandby, "347");
}

TEST(PanelSwitches, DmeTogglesWithoutARedrawAndRadialsForceOne) {
  PanelFixture fx;
  Tparam& p = fx.p();
  SimState& s = fx.s();
  p.BitBtn2->click();
  EXPECT_EQ(s.DmeEnabled, 0);
  EXPECT_EQ(Caption(p.BitBtn2), Black);
  p.BitBtn2->click();
  EXPECT_EQ(s.DmeEnabled, 1);
  EXPECT_EQ(s.ForceRedraw, 0);

  p.BitBtn8->click();
  EXPECT_EQ(s.RadialsShown, 1);
  EXPECT_EQ(s.ForceRedraw, 1);
  EXPECT_EQ(Caption(p.BitBtn8), Red);
  EXPECT_EQ(Caption(p.BitBtn9), Black);
  s.ForceRedraw = 0;
  p.BitBtn9->click();
  EXPECT_EQ(s.RadialsShown, 0);
  EXPECT_EQ(s.ForceRedraw, 1);
  EXPECT_EQ(Caption(p.BitBtn8), Black);

  // The two fixed choices do nothing.
  s.ForceRedraw = 0;
  p.BitBtn3->click();
  p.BitBtn10->click();
  EXPECT_EQ(s.ForceRedraw, 0);
  EXPECT_EQ(s.NavMode, 1);
}

struct Closing {
  const char* name;
  std::function<void(PanelFixture&)> close;
  int forceRedraw;
};
void PrintTo(const Closing& c, std::ostream* os) {
  *os << c.name;
}

class PanelClosing : public ::testing::TestWithParam<Closing> {};

TEST_P(PanelClosing, EndsTheModalShowingAndGivesTheFocusBack) {
  PanelFixture fx;
  bool closed = false;
  fx.WhileOpen([&] {
    EXPECT_TRUE(fx.p().BitBtn1->hasFocus());  // the first enabled button in tab order
    fx.p().BitBtn5->click();                  // a choice made before closing stays
    fx.s().ForceRedraw = 0;
    GetParam().close(fx);
    closed = !fx.p().isVisible();
  });
  EXPECT_TRUE(closed);
  EXPECT_EQ(fx.s().ForceRedraw, GetParam().forceRedraw);
  EXPECT_EQ(fx.s().NavMode, 2);
  EXPECT_TRUE(fx.f().BitBtn4->hasFocus());
  EXPECT_TRUE(fx.f().isVisible());
}

INSTANTIATE_TEST_SUITE_P(
    Ways, PanelClosing,
    ::testing::Values(
        Closing{"Escape", [](PanelFixture& fx) { QTest::keyClick(fx.window(), Qt::Key_Escape); },
                0},
        Closing{"OkButton", [](PanelFixture& fx) { fx.p().BitBtn1->click(); }, 1},
        Closing{"Enter", [](PanelFixture& fx) { QTest::keyClick(fx.window(), Qt::Key_Return); }, 1},
        Closing{"LetterK", [](PanelFixture& fx) { QTest::keyClick(fx.window(), 'k'); }, 1},
        Closing{"AltK",
                [](PanelFixture& fx) { QTest::keyClick(fx.window(), Qt::Key_K, Qt::AltModifier); },
                1}),
    [](const auto& info) { return std::string(info.param.name); });

struct AccessKey {
  const char* name;
  char key;
  Qt::KeyboardModifiers modifiers;
  int navMode, dme, radials, forceRedraw, modeChanged;
};
void PrintTo(const AccessKey& c, std::ostream* os) {
  *os << c.name;
}

class PanelAccessKeys : public ::testing::TestWithParam<AccessKey> {};

// Start: VOR, DME on, radials off, no flag raised. Keys of the simulator
// (the marker, the ADF selector, the close keys) do nothing while the panel
// is open.
TEST_P(PanelAccessKeys, ALetterPressesTheEnabledButtonItMarks) {
  PanelFixture fx;
  SimState& s = fx.s();
  const AccessKey& k = GetParam();
  bool open = false;
  fx.WhileOpen([&] {
    s.ForceRedraw = 0;
    s.ModeChanged = 0;
    s.HeadingMarker = 100;
    // No tick meanwhile: on a slow machine it could serve the flags first.
    s.TickSuspended = 1;
    QTest::keyClick(fx.window(), k.key, k.modifiers);
    open = fx.p().isVisible();
    EXPECT_EQ(s.NavMode, k.navMode);
    EXPECT_EQ(s.DmeEnabled, k.dme);
    EXPECT_EQ(s.RadialsShown, k.radials);
    EXPECT_EQ(s.ForceRedraw, k.forceRedraw);
    EXPECT_EQ(s.ModeChanged, k.modeChanged);
    EXPECT_EQ(s.HeadingMarker, 100);
    const bool adfGroup = k.navMode == 2 || k.navMode == 3;
    EXPECT_EQ(fx.f().Label4->Caption(), adfGroup ? "347" : "370");
  });
  EXPECT_TRUE(open);
  EXPECT_TRUE(fx.f().isVisible());
}

INSTANTIATE_TEST_SUITE_P(
    Letters, PanelAccessKeys,
    ::testing::Values(AccessKey{"V", 'v', {}, 1, 1, 0, 1, 1},
                      AccessKey{"A", 'a', {}, 2, 1, 0, 1, 1},
                      AccessKey{"UpperA", 'A', Qt::ShiftModifier, 2, 1, 0, 1, 1},
                      AccessKey{"AltA", 'a', Qt::AltModifier, 2, 1, 0, 1, 1},
                      AccessKey{"E", 'e', {}, 1, 0, 0, 0, 0},
                      AccessKey{"N", 'n', {}, 1, 1, 1, 1, 0},
                      AccessKey{"O", 'o', {}, 1, 1, 0, 1, 0},
                      AccessKey{"TheInertDirectionnel", 't', {}, 1, 1, 0, 0, 0},
                      AccessKey{"HsiLeavesTheRightHandDial", 'h', {}, 1, 1, 0, 0, 0},
                      AccessKey{"RmiAdfInTheAdfGroup", 'd', {}, 3, 1, 0, 1, 1},
                      AccessKey{"RmiVorInTheVorGroup", 'i', {}, 4, 1, 0, 1, 1},
                      AccessKey{"SimulatorMarkerKey", '6', {}, 1, 1, 0, 0, 0},
                      AccessKey{"SimulatorCloseKey", '?', {}, 1, 1, 0, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// H and T choose the left-hand instrument: red marks the one shown, and only a
// change has the left-hand dial redrawn; the right-hand instrument stays.
TEST(PanelLeftInstrument, HChoosesTheHsiAndTTheHeadingIndicatorAgain) {
  PanelFixture fx;
  SimState& s = fx.s();
  Tparam& p = fx.p();
  fx.WhileOpen([&] {
    s.GyroRedraw = 0;
    QTest::keyClick(fx.window(), 'h');
    EXPECT_EQ(s.LeftMode, 2);
    EXPECT_EQ(s.GyroRedraw, 1);
    EXPECT_EQ(Caption(p.Button5), Red);
    EXPECT_EQ(Caption(p.BitBtn3), Black);
    s.GyroRedraw = 0;
    QTest::keyClick(fx.window(), 'h');
    EXPECT_EQ(s.GyroRedraw, 0);
    QTest::keyClick(fx.window(), 't');
    EXPECT_EQ(s.LeftMode, 1);
    EXPECT_EQ(s.GyroRedraw, 1);
    EXPECT_EQ(Caption(p.Button5), Black);
    EXPECT_EQ(Caption(p.BitBtn3), Red);
    EXPECT_EQ(s.NavMode, 1);
    EXPECT_EQ(s.ForceRedraw, 0);
    EXPECT_EQ(s.ModeChanged, 0);
  });
}

TEST(PanelModal, TabCyclesThroughTheEnabledButtonsOfThePanelOnly) {
  PanelFixture fx;
  Tparam& p = fx.p();
  std::vector<QWidget*> visited;
  fx.WhileOpen([&] {
    for (int i = 0; i < 21; ++i) {
      visited.push_back(QApplication::focusWidget());
      QTest::keyClick(fx.window(), Qt::Key_Tab);
    }
    visited.push_back(QApplication::focusWidget());
    QTest::keyClick(fx.window(), Qt::Key_Backtab);
    visited.push_back(QApplication::focusWidget());
  });
  // From OK round the enabled buttons column by column, back to OK.
  const std::vector<QWidget*> want{p.BitBtn1,  p.BitBtn3,  p.Button5,  p.Button8,  p.BitBtn2,
                                   p.BitBtn4,  p.BitBtn5,  p.BitBtn6,  p.BitBtn7,  p.RealismButton,
                                   p.Button7,  p.Button9,  p.Button6,  p.Button10, p.Button14,
                                   p.Button15, p.Button16, p.Button17, p.BitBtn10, p.BitBtn8,
                                   p.BitBtn9,  p.BitBtn1,  p.BitBtn9};
  EXPECT_EQ(visited, want);
}

TEST(PanelModal, TheChartTakesNoClickWhileThePanelIsOpen) {
  PanelFixture fx;
  const QPoint onChart(100, 200);  // the layout's area starts at the window's corner
  fx.WhileOpen([&] {
    QTest::mouseClick(fx.window(), Qt::LeftButton, {}, onChart);
    EXPECT_EQ(fx.s().AircraftX, 512);
    EXPECT_EQ(fx.s().ForceRedraw, 0);
    // The simulator's buttons over the chart are out of reach too.
    QTest::mouseClick(fx.window(), Qt::LeftButton, {}, fx.f().BitBtn6->geometry().center());
    EXPECT_EQ(fx.s().Conditions, 0);
  });
  QTest::mouseClick(fx.window(), Qt::LeftButton, {}, onChart);
  EXPECT_EQ(fx.s().AircraftX, 100);
}

TEST(PanelModal, TheTickKeepsRunningUnderThePanel) {
  PanelFixture fx;
  std::optional<bool> ticked;
  fx.WhileOpen([&] {
    // The first tick turns the aircraft a degree and writes the DME window.
    ticked = QTest::qWaitFor([&] { return fx.s().Heading != 0; }, 3000);
    EXPECT_TRUE(fx.p().isVisible());
    EXPECT_NE(fx.f().Label5->Caption(), "-- Nm");
  });
  EXPECT_EQ(ticked, true);
}

TEST(PanelModal, OpensAgainAndAgainWithFreshColours) {
  PanelFixture fx;
  fx.WhileOpen([&] { QTest::keyClick(fx.window(), 'a'); });
  fx.s().NavMode = 1;  // changed behind the panel's back
  fx.WhileOpen([&] {
    EXPECT_EQ(Caption(fx.p().BitBtn4), Red);
    EXPECT_EQ(Caption(fx.p().BitBtn5), Black);
  });
  // The key that opens it: the bare access letter of "Co&nfig.".
  bool open = false;
  QTimer::singleShot(0, [&] {
    open = fx.p().isVisible();
    QTest::keyClick(fx.window(), Qt::Key_Escape);
  });
  QTest::keyClick(fx.window(), 'n');
  QApplication::processEvents();  // the panel opens without a loop: run what is due
  EXPECT_TRUE(open);
  EXPECT_FALSE(fx.p().isVisible());
}

}  // namespace

// Each offered pattern closes the panel and asks for its exercise panel,
// and its tooltip says what it stands for.
TEST(PanelPatterns, APatternClosesThePanelAndAsksForItsExercise) {
  PanelFixture fx;
  Tparam& p = fx.p();
  std::vector<Pattern> asked;
  p.onPattern = [&](Pattern pattern) { asked.push_back(pattern); };
  for (Button* b : {p.Button10, p.Button14, p.Button15, p.Button16, p.Button17}) {
    fx.f().BitBtn4->click();
    ASSERT_TRUE(p.isVisible());
    EXPECT_FALSE(b->toolTip().isEmpty());
    b->click();
    EXPECT_FALSE(p.isVisible());
  }
  EXPECT_EQ(asked, (std::vector<Pattern>{Pattern::Bases, Pattern::Tti, Pattern::Tri, Pattern::Dri,
                                         Pattern::Hold}));
  EXPECT_TRUE(p.Button16->toolTip().startsWith(QStringLiteral("Arc DME")));
}
