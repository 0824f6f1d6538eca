/*
 * Turns a finished exercise's outcome into French captions, a plot picture and a paged table. The
 * controls are built once in design pixels, FormCreate scales them to the window, and ShowOutcome
 * then refills them for each outcome. The table runs through the criteria and then the failure's
 * rows as one sequence, counted by RowCount and written by ShowPage into ten fixed rows of labels.
 * ShowPage and the paging work on the panel's own copy of the outcome.
 */
#include "trainer/debriefpanel.h"

#include <QStringList>

#include <algorithm>
#include <cmath>

#include "exercises/chart.h"
#include "nav/beacons.h"
#include "realism/needles.h"
#include "simulator/form1.h"
#include "toolkit/deviceimage.h"
#include "toolkit/fonts.h"
#include "toolkit/layout.h"
#include "toolkit/palette.h"
#include "trainer/deviationplot.h"

namespace {

// Laid out like the simulator window, 632 design pixels across; the part of
// the instrument panel below its strip that every screen shows is 137 rows.
constexpr int DesignWidth = 632;

// Keeps a figure and its unit, or a word and its colon, from being split at a line's end.
constexpr QChar Nbsp(0x00a0);

// The design rectangles, left to right: the plot, the table's three
// columns, the buttons.
constexpr QRect TitleRect(6, 2, 420, 15);
constexpr QRect ConditionsRect(6, 18, 420, 13);
constexpr QRect RealismRect(284, 4, 150, 13);  // clear of the longest title
constexpr QRect ScoreRect(436, 2, 120, 15);
constexpr QRect VerdictRect(560, 2, 66, 15);
constexpr QRect PlotRect(4, 33, 250, 102);
// Ten rows of 10 from 33 end at 133, within the 137 rows that every screen shows. Another row or a
// taller one would pass that limit.
constexpr int TableTop = 33, RowHeight = 10, TableFontPixels = 9;
constexpr int NameLeft = 260, NameWidth = 184;
constexpr int ValueLeft = 446, ValueWidth = 50;
constexpr int VerdictLeft = 498, VerdictWidth = 38;
// Four buttons at a step of 26 start at 33, 59, 85 and 111, the last ending at 133.
constexpr int ButtonLeft = 540, ButtonWidth = 88, ButtonHeight = 22, ButtonStep = 26;
constexpr QRect MoreRect(446, 18, 88, 14);

// The hold's sector at the fix, which the entries are judged against (both
// of an edge's entries within its flexibility): " · secteur : Parallèle".
QString HoldSectorText(const ExerciseOutcome& o) {
  const Exercise& e = o.exercise;
  if (e.task != Task::Hold) return {};
  // Only the first crossing of the fix counts, since the loop returns from it. The heading is that
  // of the first sample at or after the event, with a hair's tolerance for rounding in the times.
  for (const ExerciseEvent& ev : o.events) {
    if (ev.kind != EventKind::HoldFix) continue;
    double heading = 0;
    for (const FlightSample& s : o.record)
      if (s.seconds >= ev.seconds - 1e-9) {
        heading = s.heading;
        break;
      }
    QStringList names;
    // Near a sector's edge more than one entry can be accepted, and the names are then joined with
    // "ou".
    for (const HoldEntry entry : {HoldEntry::Direct, HoldEntry::Parallel, HoldEntry::Offset})
      if (HoldEntryAccepted(entry, e.course, heading, e.turns)) names << HoldEntryName(entry);
    return QStringLiteral(" · secteur%1: %2").arg(Nbsp).arg(names.join(QStringLiteral(" ou ")));
  }
  return QStringLiteral(" · repère non atteint");
}

// A number with a decimal comma and a true minus sign.
QString Decimal(double v, int decimals) {
  QString text = QString::number(std::abs(v), 'f', decimals).replace('.', ',');
  // True when only zeros and a comma are left after rounding, so that -0.04 at one decimal reads
  // "0,0" without a minus sign.
  const bool zero = text.count(QLatin1Char('0')) + text.count(QLatin1Char(',')) == text.size();
  return v < 0 && !zero ? QStringLiteral("\u2212") + text : text;
}

}  // namespace

// The unit in the criterion's rule chooses the format, so a new unit falls through to one decimal
// unless it gets a case here.
QString CriterionValueText(const Criterion& c) {
  const QString unit = QString::fromUtf8(RuleOf(c.kind).unit);
  // 4.23 gives "4,2°" and 12.6 gives "13°". The number of decimals is chosen before rounding, so
  // 9.96 reads "10,0°".
  if (unit == QStringLiteral("°")) return Decimal(c.value, std::abs(c.value) < 10 ? 1 : 0) + unit;
  if (unit == QStringLiteral("%")) return Decimal(c.value, 0) + Nbsp + unit;
  if (unit == QStringLiteral("s"))
    return c.value < 0 ? QStringLiteral("\u2014") : Decimal(c.value, 0) + Nbsp + unit;
  // The value carries a HoldEntry as a number, negative when there is none to name; the cast needs
  // it to be one of the enumerators.
  if (unit == QStringLiteral("entrée"))
    return c.value < 0 ? QStringLiteral("\u2014") : HoldEntryName(static_cast<HoldEntry>(c.value));
  // Only the sign matters here: positive is right, negative left, zero neither.
  if (unit == QStringLiteral("côté"))
    return c.value > 0   ? QStringLiteral("à droite")
           : c.value < 0 ? QStringLiteral("à gauche")
                         : QStringLiteral("aucun");
  // 0.354 gives "0,35 NM" and 1.26 gives "1,3 NM".
  if (unit == QStringLiteral("NM"))
    return Decimal(c.value, std::abs(c.value) < 1 ? 2 : 1) + Nbsp + unit;
  return Decimal(c.value, 1) + Nbsp + unit;
}

QString DebriefTitle(const ExerciseOutcome& o) {
  // The station is used as an index into the table unchecked, so it must be a valid one.
  const Beacon& b = BeaconTable[static_cast<std::size_t>(o.exercise.station)];
  const QString kind = b.kind == BeaconKind::Vor ? QStringLiteral("VOR") : QStringLiteral("NDB");
  return ExerciseTitle(o.exercise.number) + QStringLiteral(" \u2014 ") +
         PatternCaption(o.exercise.pattern) + QStringLiteral(" \u2014 ") + kind + Nbsp +
         StationIdent(b);
}

QString DebriefConditions(const ExerciseOutcome& o) {
  const QString wind = o.windSpeed == 0 ? QStringLiteral("sans vent")
                                        : QStringLiteral("vent du %1° à %2%3kt")
                                              .arg(CourseText(o.windFrom))
                                              .arg(o.windSpeed)
                                              .arg(Nbsp);
  // The first arg fills both %1 marks. The three texts then go in together in one pass, so a
  // percent sign within one of them is not taken for a place mark. The profile pointer must be
  // set.
  QString text = QStringLiteral("Profil «%1%2%1» · %3 · %4")
                     .arg(Nbsp)
                     .arg(QString::fromUtf8(o.profile->name), wind, EndReasonText(o.end));
  return text + HoldSectorText(o);
}

QString DebriefRealism(const ExerciseOutcome& o) {
  // The empty text blanks the label, which may still hold an earlier exercise's line.
  if (!o.realism) return {};
  return QStringLiteral("Réalisme%1: %2%3")
      .arg(Nbsp)
      .arg(AltitudeText(o.altitudeFt), o.night ? QStringLiteral(", de nuit") : QString());
}

QString ScoreText(const Score& score) {
  return QStringLiteral("Note%1: %2/100").arg(Nbsp).arg(score.points);
}

DebriefPanel::DebriefPanel(TForm1& form) : ModalPanel(form.Client(), form.Keys()), form_(form) {
  BuildControls();
}

DebriefPanel::~DebriefPanel() = default;

// Places everything in design pixels; ScaleAndPlace, called from FormCreate, gives the real sizes.
void DebriefPanel::BuildControls() {
  DesignLayout& L = Layout();
  L.SetFont(this, UiFace, 11);
  auto label = [&](const QRect& r, int pixels) {
    auto* l = new Label(this, QString());
    l->SetFontColor(palette::WindowText);
    L.Place(l, r.left(), r.top(), r.width(), r.height());
    L.SetFont(l, UiFace, pixels);
    return l;
  };
  Title = label(TitleRect, 12);
  Conditions = label(ConditionsRect, 10);
  Realism = label(RealismRect, 10);
  Realism->setToolTip(QStringLiteral(
      "Volé avec le cône au-dessus du VOR, la distance oblique du DME, les aiguilles amorties "
      "et les erreurs de l'ADF"));
  ScoreLabel = label(ScoreRect, 13);
  Verdict = label(VerdictRect, 13);
  Plot = L.Place(new ImageControl(this), PlotRect.left(), PlotRect.top(), PlotRect.width(),
                 PlotRect.height());
  for (std::size_t i = 0; i < RowsPerPage; ++i) {
    const int top = TableTop + static_cast<int>(i) * RowHeight;
    Rows[i] = {label(QRect(NameLeft, top, NameWidth, RowHeight), TableFontPixels),
               label(QRect(ValueLeft, top, ValueWidth, RowHeight), TableFontPixels),
               label(QRect(VerdictLeft, top, VerdictWidth, RowHeight), TableFontPixels)};
  }
  auto button = [&](const char* caption, int index) {
    auto* b = new Button(this, QString::fromUtf8(caption));
    L.Place(b, ButtonLeft, TableTop + index * ButtonStep, ButtonWidth, ButtonHeight);
    return b;
  };
  Restart = button("&Recommencer", 0);
  NewExercise = button("&Nouvel exercice", 1);
  Progress = button("&Progrès", 2);
  CloseButton = button("&Fermer", 3);
  MorePages = new Button(this, QStringLiteral("&Suite \u25b8"));
  L.Place(MorePages, MoreRect.left(), MoreRect.top(), MoreRect.width(), MoreRect.height());
  L.SetFont(MorePages, UiFace, 10);
  MorePages->hide();
  // Disabled as well as hidden, since it is listed among the tab stops below. ShowOutcome changes
  // both together.
  MorePages->setEnabled(false);
  SetTabStops({Restart, NewExercise, Progress, CloseButton, MorePages});
  SetDefaultButton(CloseButton);

  // The panel closes before the callback runs, so whatever that opens does not find the debrief
  // still up. Progress below leaves the debrief open instead.
  connect(Restart, &QPushButton::clicked, this, [this] {
    Close();
    if (onRestart) onRestart();
  });
  connect(NewExercise, &QPushButton::clicked, this, [this] {
    Close();
    if (onNewExercise) onNewExercise();
  });
  connect(Progress, &QPushButton::clicked, this, [this] {
    if (onProgress) onProgress();
  });
  connect(CloseButton, &QPushButton::clicked, this, [this] { Close(); });
  connect(MorePages, &QPushButton::clicked, this, [this] { NextPage(); });
}

void DebriefPanel::FormCreate() {
  // Over the instrument panel from just below its top strip, as the
  // configuration panel lies, down to the layout's bottom edge.
  const int strip = form_.Image7->height();
  const int width = form_.LayoutWidth();
  const int top = form_.Panel1->geometry().top() + strip;
  // At least one row, so that a very low window still gives the panel a height.
  const int height = std::max(1, form_.Client()->height() - top);
  const ScaleRatio ratio{width, DesignWidth};
  // The height goes back to design pixels rounded up, so that no row is left bare at the bottom:
  // at a width of 1264, 275 rows make 137.5 and so 138.
  ScaleAndPlace(ratio, QPoint(0, top),
                QSize(DesignWidth, (height * DesignWidth + width - 1) / width));
}

void DebriefPanel::ShowOutcome(const ExerciseOutcome& outcome) {
  outcome_ = outcome;
  // Refers to the panel's copy, not the caller's object.
  const ExerciseOutcome& o = *outcome_;
  Title->SetCaption(DebriefTitle(o));
  Conditions->SetCaption(DebriefConditions(o));
  Realism->SetCaption(DebriefRealism(o));
  ScoreLabel->SetCaption(ScoreText(o.score));
  Verdict->SetCaption(VerdictText(o.score));
  Verdict->SetFontColor(o.score.passed ? palette::CriterionPassed : palette::CriterionFailed);
  Plot->SetPicture(RenderDeviationPlot(o, PlotLook(), PixelRatio()));
  // Must come before RowCount is asked below, which adds these rows to the criteria.
  failureRows_ = FailureRows(o);
  page_ = 0;
  // Out of the Tab round while it is hidden.
  MorePages->setVisible(RowCount() > RowsPerPage);
  // isVisibleTo, because the panel itself is not open yet at a first showing and isVisible would
  // then be false whatever the button's own state.
  MorePages->setEnabled(MorePages->isVisibleTo(this));
  ShowPage();
  Open();
}

DeviationPlotLook DebriefPanel::PlotLook() const {
  // The plot's present size is read here, so the panel must have been scaled first. Its text is 8
  // design pixels high.
  return {Plot->size(), Ratio()(8), LayoutLineWidth(form_.LayoutWidth(), PixelRatio())};
}

void DebriefPanel::NextPage() {
  // No rows would mean no pages, and a remainder by zero below.
  if (!outcome_ || RowCount() == 0) return;
  // Rounded up: 23 rows make 3 pages, and the page after the last is the first again.
  const std::size_t pages = (RowCount() + RowsPerPage - 1) / RowsPerPage;
  page_ = (page_ + 1) % pages;
  ShowPage();
}

std::size_t DebriefPanel::RowCount() const {
  return outcome_ ? outcome_->criteria.size() + failureRows_.size() : 0;
}

// Needs an outcome, which both callers make sure of. With 12 criteria and 3 failure rows, the
// second page has n from 10 to 19: 10 and 11 are criteria, 12 to 14 are failure rows 0 to 2, and
// the rest are blanked.
void DebriefPanel::ShowPage() {
  const std::vector<Criterion>& criteria = outcome_->criteria;
  for (std::size_t i = 0; i < RowsPerPage; ++i) {
    const std::size_t n = page_ * RowsPerPage + i;
    const Row& row = Rows[i];
    if (n >= criteria.size() && n < RowCount()) {
      const DebriefRow& r = failureRows_[n - criteria.size()];
      row.name->SetCaption(r.name);
      row.value->SetCaption(r.value);
      row.verdict->SetCaption(r.verdict);
      // The colour is set again because the same label may have shown a passed or failed criterion
      // on another page.
      row.verdict->SetFontColor(palette::WindowText);
      continue;
    }
    if (n >= criteria.size()) {
      for (Label* l : {row.name, row.value, row.verdict}) l->SetCaption(QString());
      continue;
    }
    const Criterion& c = criteria[n];
    row.name->SetCaption(c.name);
    row.value->SetCaption(CriterionValueText(c));
    row.verdict->SetCaption(c.passed ? QStringLiteral("réussi") : QStringLiteral("échoué"));
    row.verdict->SetFontColor(c.passed ? palette::CriterionPassed : palette::CriterionFailed);
    // A measure that weighs nothing in the score has no verdict of its own.
    if (RuleOf(c.kind).weight == 0) {
      row.verdict->SetCaption(QStringLiteral("indicatif"));
      row.verdict->SetFontColor(palette::WindowText);
    }
  }
}
