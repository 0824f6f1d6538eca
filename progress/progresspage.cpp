/*
 * Shows the finished exercises as a plot and a list, newest first, and exports them as CSV. The
 * constructor lays out the controls; Opening reads the database into shown_ and problem_ and
 * refreshes what depends on them. An export advances through signals, not nested event loops:
 * ExportClick opens the file dialog, FileChosen asks before an existing file is replaced, and
 * ExportTo writes and reports. Opening and ExportTo each make their own ResultStore on path_, so
 * none is kept between them.
 */
#include "progress/progresspage.h"

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollBar>
#include <QStandardPaths>
#include <QTranslator>
#include <QTreeWidget>

#include <algorithm>
#include <array>

#include "exercises/criteria.h"
#include "progress/scoreplot.h"
#include "toolkit/fittedwindow.h"
#include "toolkit/fonts.h"
#include "toolkit/palette.h"

namespace {

// Laid out, like the windows under it, for a layout 632 design pixels wide,
// and as tall as their layout area; its rows below the buttons' are the
// list's.
constexpr int DesignWidth = 632;
constexpr int Margin = 12;
// Four lines of message: the longest problem, with a path, and what follows it.
constexpr int MessageTop = 30, MessageHeight = 54;
// The rows stack without overlap: the message ends at 84, the plot runs from 86 to 254, the list
// starts at 260.
constexpr int PlotTop = 86, PlotHeight = 168;
constexpr int ListTop = 260;
constexpr int ButtonHeight = 25, ButtonsBelow = 8;

const char* const Times = SerifFace;

struct ColumnDesign {
  const char* title;
  int width;  // design pixels; the last column takes what is left
};
// In the order of ListCells. The first eight take 522 of the list's 608 design pixels, which
// leaves at most 86 for the verdict.
constexpr std::array<ColumnDesign, 9> Columns{{
    {"Date", 104},
    {"Patron", 50},
    {"Forme", 60},
    {"Station", 48},
    {"N°", 64},
    {"Profil", 66},
    {"Vent", 78},
    {"Note", 52},
    {"Verdict", 0},
}};
// Must follow the verdict's place in Columns and ListCells: Opening colours this cell.
constexpr int VerdictColumn = 8;

// Qt's own texts in the file dialog (its columns, its menus) in French,
// where the system has Qt's translations.
void UseQtFrenchTexts() {
  static bool tried = false;
  if (tried) return;
  // Set before the attempt, so that a missing translation is not looked for again and a loaded one
  // is not installed twice.
  tried = true;
  // Installing a translator does not pass its ownership; as a child of the application it lives as
  // long as the texts may be needed.
  auto* qt = new QTranslator(QCoreApplication::instance());
  if (qt->load(QStringLiteral("qtbase_fr"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
    QCoreApplication::installTranslator(qt);
  else
    delete qt;
}

}  // namespace

std::vector<ExerciseResult> NewestFirst(std::vector<ExerciseResult> results) {
  // The stable sort keeps equal times in the order it finds them, so reversing first puts the
  // later entry on top: A then B, both at 10:00, come out as B, A.
  std::reverse(results.begin(), results.end());
  std::stable_sort(
      results.begin(), results.end(),
      [](const ExerciseResult& a, const ExerciseResult& b) { return a.when > b.when; });
  return results;
}

QStringList ListCells(const ExerciseResult& r) {
  return {r.when.toString(QStringLiteral("dd/MM/yyyy HH:mm")),
          r.pattern,
          r.form,
          r.station,
          QString::number(r.number),
          r.profile,
          WindText(r.windFrom, r.windSpeed),
          ScoreText(r.score),
          VerdictText(Score{r.score, r.passed})};
}

// No results give an empty text; three with one passed give "3 exercices terminés, dont 1 réussi."
QString SummaryText(const std::vector<ExerciseResult>& results) {
  const auto passed = std::count_if(results.begin(), results.end(),
                                    [](const ExerciseResult& r) { return r.passed; });
  const qsizetype n = static_cast<qsizetype>(results.size());
  if (n == 0) return {};
  const QString done = n == 1 ? QStringLiteral("1 exercice terminé")
                              : QStringLiteral("%1 exercices terminés").arg(n);
  const QString ok = passed == 0   ? QStringLiteral("aucun réussi")
                     : passed == 1 ? QStringLiteral("1 réussi")
                                   : QStringLiteral("%1 réussis").arg(passed);
  return QStringLiteral("%1, dont %2.").arg(done, ok);
}

QString DefaultExportPath() {
  QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  // A documents folder may be named by the system and yet not exist; the home folder stands in for
  // it.
  if (folder.isEmpty() || !QDir(folder).exists()) folder = QDir::homePath();
  return QDir(folder).filePath(QStringLiteral("balise-resultats.csv"));
}

// A zero-width space after each slash lets a long path wrap in the message. The result is for
// display only: as a path it would name another file.
QString Breakable(QString text) {
  return text.replace(u'/', QStringLiteral("/\u200b"));
}

ProgressPage::ProgressPage(FittedWindow& window, KeyPreview* windowKeys, QString databasePath)
    : ModalPanel(window.Client(), windowKeys),
      path_(std::move(databasePath)),
      layoutWidth_(window.LayoutWidth()) {
  const ScaleRatio ratio{layoutWidth_, DesignWidth};
  // As many design rows as the layout area holds once scaled.
  const int height = window.Client()->height() * DesignWidth / std::max(layoutWidth_, 1);
  // Counted up from the bottom edge: with 450 design rows the buttons start at 417, and the list
  // gets 417 - 6 - 260 = 151 rows.
  const int buttonsTop = height - ButtonsBelow - ButtonHeight;
  const int inner = DesignWidth - 2 * Margin;

  DesignLayout& L = Layout();
  L.SetFont(this, UiFace, 11);
  Title = L.Place(new Label(this, QStringLiteral("Progrès")), Margin, 6, 80, 21);
  Title->SetFontColor(palette::WindowText);
  L.SetFont(Title, Times, 19);
  Summary = L.Place(new Label(this, QString()), 100, 12, 300, 15);
  Summary->SetFontColor(palette::WindowText);
  L.SetFont(Summary, Times, 13);

  Message = L.Place(new QLabel(this), Margin, MessageTop, inner, MessageHeight);
  Message->setWordWrap(true);
  Message->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  // Paths and problem texts are shown literally, even where they look like markup.
  Message->setTextFormat(Qt::PlainText);
  QPalette text = Message->palette();
  text.setColor(QPalette::WindowText, palette::WindowText);
  Message->setPalette(text);
  L.SetFont(Message, UiFace, 11);

  Plot = L.Place(new ImageControl(this), Margin, PlotTop, inner, PlotHeight);

  List = L.Place(new QTreeWidget(this), Margin, ListTop, inner,
                 std::max(buttonsTop - 6 - ListTop, 40));
  List->setRootIsDecorated(false);
  List->setUniformRowHeights(true);
  List->setSelectionMode(QAbstractItemView::NoSelection);
  // The list takes no keyboard focus; FormKeyDown and eventFilter scroll it instead.
  List->setFocusPolicy(Qt::NoFocus);
  List->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  List->setTextElideMode(Qt::ElideRight);
  QStringList titles;
  for (const ColumnDesign& c : Columns) titles << QString::fromUtf8(c.title);
  List->setHeaderLabels(titles);
  List->header()->setSectionsMovable(false);
  List->header()->setStretchLastSection(true);
  L.SetFont(List, UiFace, 11);

  Export = L.Place(new Button(this, QStringLiteral("&Exporter en CSV…")), 392, buttonsTop, 129,
                   ButtonHeight);
  L.SetFont(Export, Times, 13);
  CloseButton =
      L.Place(new Button(this, QStringLiteral("&Fermer")), 539, buttonsTop, 81, ButtonHeight);
  L.SetFont(CloseButton, Times, 13);

  ScaleAndPlace(ratio, QPoint(0, 0), QSize(DesignWidth, height));
  // Header sections are not placed controls, so their widths are scaled by hand. The last is left
  // out because it stretches.
  for (size_t i = 0; i + 1 < Columns.size(); ++i)
    List->setColumnWidth(static_cast<int>(i), ratio(Columns[i].width));
  SetTabStops({Export, CloseButton});
  SetDefaultButton(CloseButton);
  KeepArrowKeys();
  SetRaisedEdge(true);

  connect(Export, &QPushButton::clicked, this, &ProgressPage::ExportClick);
  connect(CloseButton, &QPushButton::clicked, this, &ProgressPage::CloseClick);
}

// Reads the results afresh, so exercises finished since the last opening appear.
void ProgressPage::Opening() {
  const ResultStore store(path_);
  shown_ = NewestFirst(store.Results());
  // Asked after Results, so that trouble met while reading can be shown too.
  problem_ = store.Problem();

  // Deletes the old rows; the tree takes ownership of the new ones when they are added below.
  List->clear();
  QList<QTreeWidgetItem*> rows;
  for (const ExerciseResult& r : shown_) {
    auto* row = new QTreeWidgetItem(ListCells(r));
    row->setForeground(VerdictColumn, r.passed ? palette::Green : palette::Red);
    rows << row;
  }
  List->addTopLevelItems(rows);
  Summary->SetCaption(SummaryText(shown_));

  // With no results the list and plot are hidden and the export is disabled, leaving the message
  // to explain the empty page.
  const bool any = !shown_.empty();
  List->setVisible(any);
  Plot->setVisible(any);
  Export->setEnabled(any);
  // The plot is drawn here, once an opening, at the size it is shown.
  Plot->SetPicture(any ? DrawScorePlot(shown_, Plot->size(), Ratio(), layoutWidth_) : QImage());
  ShowMessage(any ? QString() : QStringLiteral("Aucun exercice terminé pour l'instant."));
}

// The database's problem keeps the first line and the passing text goes under it, so an export's
// outcome does not hide it. Two empty texts clear the message.
void ProgressPage::ShowMessage(const QString& text) {
  QStringList lines;
  if (!problem_.isEmpty()) lines << Breakable(problem_);
  if (!text.isEmpty()) lines << Breakable(text);
  Message->setText(lines.join(u'\n'));
}

void ProgressPage::ExportClick() {
  // A second click brings the open dialog forward instead of making another. This relies on
  // dialog_ being null once the dialog has deleted itself on closing.
  if (dialog_) {
    dialog_->raise();
    dialog_->activateWindow();
    return;
  }
  // Comes before the dialog is built, since its widgets fetch their texts as they are made.
  UseQtFrenchTexts();
  auto* d = new QFileDialog(window(), QStringLiteral("Exporter les résultats en CSV"),
                            DefaultExportPath(), QStringLiteral("Fichiers CSV (*.csv)"));
  d->setAcceptMode(QFileDialog::AcceptSave);
  d->setFileMode(QFileDialog::AnyFile);
  d->setDefaultSuffix(QStringLiteral("csv"));
  d->setLabelText(QFileDialog::Accept, QStringLiteral("Enregistrer"));
  d->setLabelText(QFileDialog::Reject, QStringLiteral("Annuler"));
  d->setLabelText(QFileDialog::FileName, QStringLiteral("Nom du fichier\u00a0:"));
  d->setLabelText(QFileDialog::FileType, QStringLiteral("Type\u00a0:"));
  d->setLabelText(QFileDialog::LookIn, QStringLiteral("Dossier\u00a0:"));
  // Qt's own question would spin a loop of its own: the page asks instead.
  d->setOption(QFileDialog::DontConfirmOverwrite);
  d->setAttribute(Qt::WA_DeleteOnClose);
  connect(d, &QFileDialog::fileSelected, this, &ProgressPage::FileChosen);
  dialog_ = d;
  // Returns at once; the choice arrives later in FileChosen, and cancelling emits no fileSelected.
  d->open();
}

void ProgressPage::FileChosen(const QString& file) {
  if (!QFileInfo::exists(file)) {
    ExportTo(file);
    return;
  }
  auto* box = new QMessageBox(QMessageBox::Question, QStringLiteral("Exporter en CSV"),
                              QStringLiteral("Le fichier «\u00a0%1\u00a0» existe déjà. Le "
                                             "remplacer\u00a0?")
                                  .arg(QDir::toNativeSeparators(file)),
                              QMessageBox::NoButton, window());
  QPushButton* replace = box->addButton(QStringLiteral("Remplacer"), QMessageBox::AcceptRole);
  // Cancel is the default, so a hasty Enter does not replace the file.
  box->setDefaultButton(box->addButton(QStringLiteral("Annuler"), QMessageBox::RejectRole));
  box->setAttribute(Qt::WA_DeleteOnClose);
  // Finished comes however the box is closed, so only the replace button leads to the export. The
  // lambda copies file, as the reference may be gone by the time the user answers.
  connect(box, &QMessageBox::finished, this, [this, box, replace, file] {
    if (box->clickedButton() == replace) ExportTo(file);
  });
  confirm_ = box;
  box->open();
}

void ProgressPage::ExportTo(const QString& file) {
  const ResultStore store(path_);
  if (store.ExportCsv(file)) {
    // Replaces what Opening found by this store's own report; after a failure the earlier problem
    // stays above the new one.
    problem_ = store.Problem();
    const qsizetype n = static_cast<qsizetype>(shown_.size());
    ShowMessage(
        QStringLiteral("%1 exportés dans «\u00a0%2\u00a0».")
            .arg(n == 1 ? QStringLiteral("1 résultat") : QStringLiteral("%1 résultats").arg(n),
                 QDir::toNativeSeparators(file)));
  } else {
    ShowMessage(store.Problem());
  }
}

void ProgressPage::Scroll(int action) {
  // The scroll bar's own actions use its step sizes and stop at its ends.
  List->verticalScrollBar()->triggerAction(static_cast<QAbstractSlider::SliderAction>(action));
}

// Handles single steps only; page and end keys go through eventFilter.
void ProgressPage::FormKeyDown(int virtualKey) {
  if (virtualKey == 38) Scroll(QAbstractSlider::SliderSingleStepSub);
  if (virtualKey == 40) Scroll(QAbstractSlider::SliderSingleStepAdd);
}

bool ProgressPage::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    switch (static_cast<QKeyEvent*>(event)->key()) {
      case Qt::Key_PageUp:
        Scroll(QAbstractSlider::SliderPageStepSub);
        // Returning true consumes the key, so neither the watched object nor ModalPanel's filter
        // acts on it as well.
        return true;
      case Qt::Key_PageDown:
        Scroll(QAbstractSlider::SliderPageStepAdd);
        return true;
      case Qt::Key_Home:
        Scroll(QAbstractSlider::SliderToMinimum);
        return true;
      case Qt::Key_End:
        Scroll(QAbstractSlider::SliderToMaximum);
        return true;
      default:
        break;
    }
  }
  return ModalPanel::eventFilter(watched, event);
}

QFileDialog* ProgressPage::ExportDialog() const {
  return dialog_;
}

QMessageBox* ProgressPage::ReplaceQuestion() const {
  return confirm_;
}
