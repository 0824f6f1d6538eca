// The debrief panel: every criterion with its value and verdict, the score
// and the verdict, the lines above them, the pages of a long table, the
// buttons by click, access letter and Escape, and every text whole on the
// smallest and the largest screens.

#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>
#include <QtTest/QTest>

#include <functional>
#include <memory>

#include "debrieffixture.h"
#include "fixtures.h"
#include "toolkit/palette.h"
#include "trainer/debriefpanel.h"

namespace {

// Puts a real DebriefPanel on a simulator's window, hands it an ExerciseOutcome and compares what
// its labels, buttons and pages then show with that outcome. The outcomes start from FlownTti and
// have fields overwritten, so a test knows what text to expect. The functions that write values,
// title and conditions are also called directly, with no window. The parameterized suites run one
// body over written values, ways of pressing a button and screen sizes. Key presses go through the
// window and need it active, which DebriefFixture waits for before a test body starts.
const QChar Nbsp(0x00a0);

// A simulator on the screen with the debrief panel, as the run creates it.
struct DebriefFixture : SimulatorFixture {
  // The base builds the form first, then the panel is made on it, and the window is shown last.
  // Failure to become active is reported with EXPECT, since the ASSERT macros return and cannot
  // stand in a constructor.
  explicit DebriefFixture(QSize screen = {1024, 768}) : SimulatorFixture(screen) {
    panel = std::make_unique<DebriefPanel>(f());
    panel->FormCreate();
    f().show();
    f().activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(f().windowHandle()));
  }
  // The panel was built on the form, so it goes while the form still exists: this body runs before
  // the base's destructor.
  ~DebriefFixture() { panel.reset(); }
  DebriefPanel& p() { return *panel; }
  std::unique_ptr<DebriefPanel> panel;
};

// Whether some pixel of a label's text has the colour: the strokes' cores.
bool Inks(Label* label, QColor colour) {
  // One exact match is enough. Smoothing blends the edges of a stroke with the background, so the
  // search relies on a pixel that the stroke covers whole.
  const QImage image = label->grab().toImage();
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (image.pixelColor(x, y) == colour) return true;
  return false;
}

TEST(DebriefTable, ShowsEveryCriterionWithItsValueAndVerdictAndTheScore) {
  DebriefFixture fx;
  ExerciseOutcome o = FlownTti(48213);
  // One failed, to see both verdicts.
  o.criteria[1].passed = false;
  // The score is a field of its own and does not follow a change in the criteria, so it is
  // computed again after the verdict is flipped.
  o.score = ScoreOf(o.criteria);
  ASSERT_GE(o.criteria.size(), 5u);
  // All the criteria must fit on one page: row i is compared with criterion i, and the MorePages
  // button is expected hidden at the end.
  ASSERT_LE(o.criteria.size(), DebriefPanel::RowsPerPage);
  fx.p().ShowOutcome(o);
  EXPECT_TRUE(fx.p().IsOpen());
  // The loop runs over the whole page and not just the criteria, so that text left in an unused
  // row is caught.
  for (std::size_t i = 0; i < DebriefPanel::RowsPerPage; ++i) {
    const DebriefPanel::Row& row = fx.p().Rows[i];
    if (i >= o.criteria.size()) {
      EXPECT_TRUE(row.name->Caption().isEmpty()) << i;
      continue;
    }
    const Criterion& c = o.criteria[i];
    EXPECT_EQ(row.name->Caption(), c.name) << i;
    EXPECT_EQ(row.value->Caption(), CriterionValueText(c)) << i;
    EXPECT_EQ(row.verdict->Caption(), c.passed ? "réussi" : "échoué") << i;
    EXPECT_TRUE(Inks(row.verdict, c.passed ? palette::CriterionPassed : palette::CriterionFailed))
        << i;
  }
  EXPECT_EQ(fx.p().ScoreLabel->Caption(),
            QString("Note") + Nbsp + ": " + QString::number(o.score.points) + "/100");
  EXPECT_EQ(fx.p().Verdict->Caption(), VerdictText(o.score));
  EXPECT_TRUE(fx.p().Title->Caption().startsWith("Exercice n° 48213"));
  EXPECT_FALSE(fx.p().Plot->Picture().isNull());
  EXPECT_FALSE(fx.p().MorePages->isVisible());
  // A copy: the outcome it was given may go.
  o.criteria.clear();
  EXPECT_FALSE(fx.p().Outcome()->criteria.empty());
}

struct ValueCase {
  const char* name;
  CriterionKind kind;
  double value;
  const char* text;  // "~" stands for a non-breaking space
};
// GoogleTest finds this by the argument's type and prints the case's name in a failure instead of
// the struct's bytes.
void PrintTo(const ValueCase& c, std::ostream* os) {
  *os << c.name;
}
class CriterionValue : public testing::TestWithParam<ValueCase> {};

TEST_P(CriterionValue, IsWrittenWithItsUnitAsFrenchWritesIt) {
  const ValueCase& c = GetParam();
  QString expected = QString::fromUtf8(c.text);
  // A non-breaking space looks like a plain one in the source, so the table writes "~" and the
  // real character is put in here.
  expected.replace('~', Nbsp);
  EXPECT_EQ(CriterionValueText({c.kind, "", c.value, true}), expected);
}

// The decimals depend on the size: 4.24 keeps one and 31.6 none, while 0.354 miles keep two and
// 12.34 one. The decimal mark is a comma, the minus is U+2212 and not a hyphen, the share is
// already in per cent, and a passage of -1 is written as a dash.
INSTANTIATE_TEST_SUITE_P(
    Units, CriterionValue,
    testing::Values(ValueCase{"SmallAngle", CriterionKind::TrackRms, 4.24, "4,2°"},
                    ValueCase{"LargeAngle", CriterionKind::InterceptHeading, 31.6, "32°"},
                    ValueCase{"NegativeAngle", CriterionKind::TurnSide, -35, "\u221235°"},
                    ValueCase{"Share", CriterionKind::HoldShare, 85.4, "85~%"},
                    ValueCase{"NearMiles", CriterionKind::Homing, 0.354, "0,35~NM"},
                    ValueCase{"FarMiles", CriterionKind::Homing, 12.34, "12,3~NM"},
                    ValueCase{"Seconds", CriterionKind::TimeToEstablish, 95.4, "95~s"},
                    ValueCase{"NeverPassed", CriterionKind::Passage, -1, "\u2014"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DebriefLines, NameTheExerciseTheProfileTheWindAndTheEnd) {
  ExerciseOutcome o = FlownTti(7, 3);  // BRY's NDB
  o.profile = &ExamenIrProfile;
  o.windFrom = 270;
  o.windSpeed = 15;
  o.end = EndReason::OffChart;
  QString title = QString::fromUtf8("Exercice n° 7 — TTI — NDB~BRY");
  QString conditions =
      QString::fromUtf8("Profil «~Examen IR~» · vent du 270° à 15~kt · Sortie de carte");
  title.replace('~', Nbsp);
  conditions.replace('~', Nbsp);
  EXPECT_EQ(DebriefTitle(o), title);
  EXPECT_EQ(DebriefConditions(o), conditions);
  // The direction stays at 270, so the speed alone must decide that there is no wind.
  o.windSpeed = 0;
  EXPECT_TRUE(DebriefConditions(o).contains(" · sans vent · "));
}

// Thirteen criteria: every kind once.
ExerciseOutcome EveryCriterion() {
  // The list is replaced by one passed criterion for each rule, in the table's order. The value 1
  // is a filler, since the paging test compares names.
  ExerciseOutcome o = FlownTti(48213);
  o.criteria.clear();
  for (const CriterionRule& r : CriterionRules)
    o.criteria.push_back({r.kind, QString::fromUtf8(r.name), 1, true});
  return o;
}

TEST(DebriefTable, PagesCriteriaBeyondAPageAndComesBackToTheFirst) {
  DebriefFixture fx;
  const ExerciseOutcome o = EveryCriterion();
  fx.p().ShowOutcome(o);
  DebriefPanel& p = fx.p();
  ASSERT_TRUE(p.MorePages->isVisible());
  EXPECT_EQ(p.Rows[9].name->Caption(), o.criteria[9].name);
  // Page after page, the last one's rows beyond the criteria left empty.
  const std::size_t rows = DebriefPanel::RowsPerPage;
  // Division rounded up: 13 criteria on pages of ten rows would give (13 + 9) / 10 = 2 pages, the
  // second one partly filled.
  const std::size_t pages = (o.criteria.size() + rows - 1) / rows;
  for (std::size_t page = 1; page < pages; ++page) {
    p.MorePages->click();
    for (std::size_t i = 0; i < rows; ++i) {
      // The row's place in the whole list. With ten rows, row 2 of page 1 is criterion 12, the
      // last of thirteen, and row 3 must be blank.
      const std::size_t n = page * rows + i;
      if (n < o.criteria.size())
        EXPECT_EQ(p.Rows[i].name->Caption(), o.criteria[n].name) << n;
      else
        EXPECT_TRUE(p.Rows[i].name->Caption().isEmpty()) << n;
    }
  }
  p.MorePages->click();
  EXPECT_EQ(p.Rows[0].name->Caption(), o.criteria[0].name);
  // A new outcome starts at its first page.
  p.MorePages->click();
  // The click just before left the first page, so this shows that ShowOutcome itself goes back to
  // page 0. Otherwise a shorter table could open on a page beyond its end.
  p.ShowOutcome(o);
  EXPECT_EQ(p.Page(), 0u);
}

struct Way {
  const char* name;
  std::function<void(DebriefFixture&)> press;
  const char* ran;  // the callback that ran: "restart", "new", "progress" or "closed"
  bool staysOpen;
};
void PrintTo(const Way& w, std::ostream* os) {
  *os << w.name;
}
class DebriefButtons : public testing::TestWithParam<Way> {};

TEST_P(DebriefButtons, RunTheirCallback) {
  DebriefFixture fx;
  DebriefPanel& p = fx.p();
  // The callbacks append, so the string keeps their order and any repeat. Restart must leave
  // "closedrestart", with onClosed first; closing leaves "closed" once; progress leaves "progress"
  // alone, as the panel stays open.
  std::string ran;
  p.onRestart = [&] { ran += "restart"; };
  p.onNewExercise = [&] { ran += "new"; };
  p.onProgress = [&] { ran += "progress"; };
  p.onClosed = [&] { ran += "closed"; };
  p.ShowOutcome(FlownTti(48213));
  GetParam().press(fx);
  // The run's callbacks come after the panel is closed: a restart is not
  // also a closing.
  EXPECT_EQ(ran, std::string(GetParam().staysOpen ? "" : "closed") +
                     (std::string(GetParam().ran) == "closed" ? "" : GetParam().ran));
  EXPECT_EQ(p.IsOpen(), GetParam().staysOpen);
}

// The key goes to the window and not to a chosen widget, so Qt's own focus and shortcut handling
// decides which button it reaches.
void Key(DebriefFixture& fx, Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
  QTest::keyClick(fx.f().windowHandle(), key, modifiers);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, DebriefButtons,
    testing::Values(
        Way{"ClickRestart", [](DebriefFixture& fx) { fx.p().Restart->click(); }, "restart", false},
        Way{"ClickNew", [](DebriefFixture& fx) { fx.p().NewExercise->click(); }, "new", false},
        Way{"ClickProgress", [](DebriefFixture& fx) { fx.p().Progress->click(); }, "progress",
            true},
        Way{"ClickClose", [](DebriefFixture& fx) { fx.p().CloseButton->click(); }, "closed", false},
        Way{"AltR", [](DebriefFixture& fx) { Key(fx, Qt::Key_R, Qt::AltModifier); }, "restart",
            false},
        Way{"AltN", [](DebriefFixture& fx) { Key(fx, Qt::Key_N, Qt::AltModifier); }, "new", false},
        Way{"AltP", [](DebriefFixture& fx) { Key(fx, Qt::Key_P, Qt::AltModifier); }, "progress",
            true},
        Way{"AltF", [](DebriefFixture& fx) { Key(fx, Qt::Key_F, Qt::AltModifier); }, "closed",
            false},
        Way{"Escape", [](DebriefFixture& fx) { Key(fx, Qt::Key_Escape); }, "closed", false},
        Way{"Enter", [](DebriefFixture& fx) { Key(fx, Qt::Key_Return); }, "closed", false},
        Way{"TabThenEnter",
            [](DebriefFixture& fx) {
              // From "Fermer", Tab goes round to the first button.
              Key(fx, Qt::Key_Tab);
              // Return presses the button that has the focus. Getting "restart" here, where Return
              // alone gives "closed", shows that Tab moved it.
              Key(fx, Qt::Key_Return);
            },
            "restart", false}),
    [](const auto& info) { return std::string(info.param.name); });

// The longest texts the panel meets: the largest number, the longest
// profile, a wind, the longest end, every criterion's name.
ExerciseOutcome Longest() {
  // The largest 32-bit unsigned number, ten digits long.
  ExerciseOutcome o = FlownTti(4294967295u);
  o.profile = &ExamenIrProfile;
  o.windFrom = 360;
  o.windSpeed = 60;
  o.end = EndReason::Passage;
  o.criteria.clear();
  for (const CriterionRule& r : CriterionRules)
    o.criteria.push_back({r.kind, QString::fromUtf8(r.name), -188.8, false});
  // Set by hand and not with ScoreOf: 100 has three digits, although the criteria above are all
  // failed.
  o.score = {100, true};
  return o;
}

class DebriefOnScreen : public testing::TestWithParam<QSize> {};

TEST_P(DebriefOnScreen, ShowsEveryTextWholeWithinThePanelsVisiblePart) {
  DebriefFixture fx(GetParam());
  DebriefPanel& p = fx.p();
  const ExerciseOutcome o = Longest();
  // The part of the panel the window shows.
  const QRect visible = p.rect() & QRect(-p.pos(), p.parentWidget()->size());
  // The page number serves the failure messages alone; the caller must have turned to that page
  // first.
  auto check = [&](std::size_t page) {
    for (QWidget* w : p.findChildren<QWidget*>()) {
      if (!w->isVisibleTo(&p)) continue;
      const QRect design = static_cast<const ModalPanel&>(p).Layout().DesignRect(w);
      if (design.isEmpty()) continue;
      // Right edge less left edge, each scaled by itself. When scaling rounds, this can differ by
      // a pixel from the scaled width.
      const int room = p.Ratio()(design.left() + design.width()) - p.Ratio()(design.left());
      // Both rectangles are in the panel's coordinates. For a panel at x = -10, the parent's area
      // starts at 10 there, so a widget at x = 5 would fail.
      EXPECT_TRUE(visible.contains(w->geometry()))
          << page << ": " << w->geometry().x() << "," << w->geometry().y();
      if (auto* l = dynamic_cast<Label*>(w)) {
        // The text is compared with the designed room, because a label that grew with its caption
        // would fit its own width whatever the text.
        const int text = QFontMetrics(l->font()).horizontalAdvance(l->Caption());
        EXPECT_LE(text, room) << page << ": " << l->Caption().toStdString();
      }
      if (auto* b = dynamic_cast<Button*>(w)) {
        // The "&" marks the access letter and is not drawn, so it must not count in the width.
        const QString caption = b->text().remove('&');
        const int text = QFontMetrics(b->font()).horizontalAdvance(caption);
        // The style's frame and margins on either side.
        EXPECT_LE(text + 8, b->width()) << caption.toStdString();
      }
    }
  };
  p.ShowOutcome(o);
  EXPECT_LE(DeviationLegendRight(p.PlotLook()), p.Plot->width());
  check(0);
  // The labels hold one page's names at a time, so the remaining criteria are measured after
  // turning the page.
  p.NextPage();
  check(1);
}

INSTANTIATE_TEST_SUITE_P(Screens, DebriefOnScreen,
                         testing::Values(QSize(800, 600), QSize(1024, 768), QSize(1280, 1024),
                                         QSize(3840, 2160)),
                         [](const auto& info) {
                           // GoogleTest allows letters, digits and underscores in these names,
                           // hence "800x600" with a letter x.
                           return std::to_string(info.param.width()) + "x" +
                                  std::to_string(info.param.height());
                         });

}  // namespace
