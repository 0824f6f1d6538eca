// The "Progrès" page: the score plot's arithmetic and picture, and the page
// over the start screen and over the simulator, listing, plotting, exporting
// and closing, laid out whole from 800 x 600 to 3840 x 2160.

#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QtTest/QTest>

#include <functional>
#include <memory>
#include <ostream>

#include "exercises/criteria.h"
#include "progress/csv.h"
#include "progress/progresspage.h"
#include "progress/resultstore.h"
#include "progress/scoreplot.h"
#include "shell/form3.h"
#include "tests/fixtures.h"
#include "toolkit/deviceimage.h"

namespace {

// Builds a complete result from four values, so that two calls with the same arguments compare
// alike cell by cell. The remaining fields follow from the arguments: day 14 at hour 9 gives
// number 14009, an even day gives a calm wind and an odd one 15. The day goes straight into a
// QDate, so it has to exist in that month.
ExerciseResult Result(const char* pattern, int day, int hour, int score) {
  ExerciseResult r;
  r.when = QDateTime(QDate(2026, 12, day), QTime(hour, 10));
  r.pattern = pattern;
  r.form = "En vol";
  r.station = "CLM";
  r.number = static_cast<uint32_t>(1000 * day + hour);
  r.profile = "Élève";
  r.windFrom = 270;
  r.windSpeed = day % 2 ? 15 : 0;
  r.ended = "Passage de la station";
  // The criterion's flag turns at a literal 75, while the result's own pass below turns at
  // PassMark. A score of 80 stores 72 as the criterion's value.
  r.criteria = {{"Temps dans la tolérance", score * 0.9, "%", score >= 75}};
  r.score = score;
  r.passed = score >= PassMark;
  return r;
}

// A dozen results of three patterns over four days, recorded in time order.
std::vector<ExerciseResult> Dozen() {
  // Both arrays are read by the same index: the pattern repeats every three entries, so "Bases"
  // takes scores 40, 70, 66 and 74. Six of the twelve scores are above 75, the number of passes
  // the page's summary is checked against.
  const char* patterns[] = {"Bases", "TTI", "TRI"};
  const int scores[] = {40, 55, 62, 70, 78, 81, 66, 85, 90, 74, 95, 100};
  std::vector<ExerciseResult> out;
  // i / 3 moves the day and i % 3 the hour, so the times strictly increase: i = 2 is day 14 at
  // 11:10 and i = 3 is day 15 at 9:10. Tests rely on this when they take front() as the oldest and
  // back() as the newest.
  for (int i = 0; i < 12; ++i)
    out.push_back(Result(patterns[i % 3], 14 + i / 3, 9 + i % 3, scores[i]));
  return out;
}

// A temporary folder holding a filled results file. The store used to fill it is local to the
// constructor and gone before a page opens the same path. Declare a Database before the OpenPage
// that reads it: locals are destroyed in reverse order, so the folder then outlasts the page.
struct Database {
  Database() {
    ResultStore store(path());
    for (const ExerciseResult& r : Dozen()) EXPECT_TRUE(store.Record(r));
  }
  QString path() const { return dir.filePath("resultats.sqlite"); }
  QTemporaryDir dir;
};

// The windows the page opens over.
struct Host {
  const char* name;
  // The caller owns what make returns, and keys must be given that same widget, because each host
  // casts it back to its own type without a check.
  std::function<std::unique_ptr<QWidget>(QSize)> make;
  std::function<KeyPreview*(QWidget*)> keys;
};
// GoogleTest finds this by argument-dependent lookup when it prints a parameter. Without it, a
// failing test would show the bytes of the struct instead of the window's name.
void PrintTo(const Host& h, std::ostream* os) {
  *os << h.name;
}

const Host StartScreenHost{"StartScreen",
                           [](QSize screen) {
                             // FormCreate runs here, before the window is handed over, so a test
                             // receives the form already set up and has no step of its own to
                             // remember.
                             auto f = std::make_unique<TForm3>(screen);
                             f->FormCreate();
                             return std::unique_ptr<QWidget>(std::move(f));
                           },
                           [](QWidget* w) { return static_cast<TForm3*>(w)->Keys(); }};

// Wraps the fixture in a QWidget so that both hosts can be held by the same kind of pointer. The
// wrapper itself is not shown; the window under test is the one inside the fixture, which is why
// WindowOf and keys reach through to it.
struct SimulatorHost : QWidget {
  SimulatorFixture fixture;
  explicit SimulatorHost(QSize screen) : fixture(screen) {}
};
const Host SimulatorWindowHost{
    "Simulator",
    [](QSize screen) { return std::unique_ptr<QWidget>(std::make_unique<SimulatorHost>(screen)); },
    [](QWidget* w) { return static_cast<SimulatorHost*>(w)->fixture.f().Keys(); }};

// Tells the hosts apart at run time. Whatever is not a SimulatorHost is taken to be a TForm3
// without a check, so a third host needs its own branch here.
FittedWindow& WindowOf(QWidget* w) {
  if (auto* host = dynamic_cast<SimulatorHost*>(w)) return host->fixture.f();
  return *static_cast<TForm3*>(w);
}

// Opens the page over a host in the order the tests need: window made, page made on it, window
// shown and active, page opened. The member order matters too, since window is initialised from
// holder and so must be declared after it.
struct OpenPage {
  OpenPage(const Host& host, const QString& path, QSize screen = {1024, 768})
      : holder(host.make(screen)), window(WindowOf(holder.get())) {
    page = new ProgressPage(window, host.keys(holder.get()), path);
    window.show();
    window.activateWindow();
    // Key presses sent by the tests depend on the window having focus, so the constructor waits
    // for it. EXPECT is used because ASSERT returns from the function, which does not compile in a
    // constructor.
    EXPECT_TRUE(QTest::qWaitForWindowActive(window.windowHandle()));
    page->Open();
    // Lets posted layout and paint events run, so that tests reading geometry or the plot's
    // picture straight after construction see settled values.
    QApplication::processEvents();
  }
  std::unique_ptr<QWidget> holder;
  FittedWindow& window;
  ProgressPage* page;  // the window's
};

class ProgressPageOver : public ::testing::TestWithParam<Host> {};

// Checks row 0 against every cell of the newest result but row 11 by its date and verdict, which
// is enough to prove the order is reversed from the order of recording.
TEST_P(ProgressPageOver, ListsEveryResultNewestFirstPlotsThemAndClosesWithEscape) {
  Database db;
  OpenPage o(GetParam(), db.path());
  ProgressPage& p = *o.page;
  ASSERT_TRUE(p.isVisible());
  ASSERT_EQ(p.List->topLevelItemCount(), 12);
  const ExerciseResult newest = Dozen().back(), oldest = Dozen().front();
  const QStringList cells = ListCells(newest);
  for (int c = 0; c < cells.size(); ++c) EXPECT_EQ(p.List->topLevelItem(0)->text(c), cells[c]) << c;
  EXPECT_EQ(p.List->topLevelItem(11)->text(0), oldest.when.toString("dd/MM/yyyy HH:mm"));
  EXPECT_EQ(p.List->topLevelItem(0)->text(8), "Réussi");
  EXPECT_EQ(p.List->topLevelItem(11)->text(8), "Échoué");
  EXPECT_EQ(p.Summary->Caption(), "12 exercices terminés, dont 6 réussis.");
  // The plot is a picture made at the size it is shown.
  EXPECT_TRUE(p.Plot->isVisible());
  // The picture is counted in device pixels and the widget in layout pixels, so the widget's size
  // is converted first. A picture of any other size would have to be stretched when shown.
  EXPECT_EQ(p.Plot->Picture().size(), DeviceSize(p.Plot->size()));
  EXPECT_TRUE(p.Message->text().isEmpty()) << p.Message->text().toStdString();

  // The key goes to the window's handle and not to the page, so the path from the window to the
  // page is tested as well.
  QTest::keyClick(o.window.windowHandle(), Qt::Key_Escape);
  EXPECT_FALSE(p.isVisible());
  EXPECT_TRUE(o.window.isVisible());  // Escape closed the page, not the window
}

TEST_P(ProgressPageOver, WithNoResultsSaysSoAndMakesNoFile) {
  QTemporaryDir dir;
  // The file's folder does not exist either. Opening the page is a read, so afterwards the folder
  // must still be missing, not merely the file.
  const QString path = dir.filePath("Balise/resultats.sqlite");
  OpenPage o(GetParam(), path);
  ProgressPage& p = *o.page;
  EXPECT_EQ(p.Message->text(), "Aucun exercice terminé pour l'instant.");
  EXPECT_FALSE(p.List->isVisible());
  EXPECT_FALSE(p.Plot->isVisible());
  EXPECT_FALSE(p.Export->isEnabled());
  EXPECT_FALSE(QFileInfo::exists(dir.filePath("Balise")));
  p.CloseButton->click();
  EXPECT_FALSE(p.isVisible());
}

INSTANTIATE_TEST_SUITE_P(Windows, ProgressPageOver,
                         ::testing::Values(StartScreenHost, SimulatorWindowHost),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ProgressPage, ShowsTheStoresProblem) {
  QTemporaryDir dir;
  const QString path = dir.filePath("resultats.sqlite");
  {
    // The inner block closes the file before the page opens it, so the bad content is on disk and
    // no longer held by this QFile.
    QFile text(path);
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("pas une base");
  }
  OpenPage o(StartScreenHost, path);
  EXPECT_TRUE(o.page->Message->text().contains("endommagé"))
      << o.page->Message->text().toStdString();
  // The store's problem does not replace the notice about the empty list: the message label has to
  // carry both.
  EXPECT_TRUE(o.page->Message->text().contains("Aucun exercice terminé"));
}

// The same page object is closed and opened again while a separate store adds a result in between.
// A page that kept its first reading would still list 12 rows instead of 13. Day 20 is later than
// the dozen's last day, 17, so the new result must come first.
TEST(ProgressPage, ReadsTheResultsAgainAtEachOpening) {
  Database db;
  OpenPage o(StartScreenHost, db.path());
  o.page->Close();
  // This store is a temporary, destroyed at the end of the statement and therefore before the page
  // reads the file again.
  ASSERT_TRUE(ResultStore(db.path()).Record(Result("TRI", 20, 8, 88)));
  o.page->Open();
  EXPECT_EQ(o.page->List->topLevelItemCount(), 13);
  EXPECT_EQ(o.page->List->topLevelItem(0)->text(7), "88/100");
}

TEST(ProgressPage, ExportsThroughADialogThatLeavesNoLoopRunning) {
  Database db;
  OpenPage o(StartScreenHost, db.path());
  ProgressPage& p = *o.page;
  // If the dialog ran its own event loop, this call would not return until the dialog closed and
  // the lines below would hang.
  QTest::keyClick(o.window.windowHandle(), Qt::Key_E, Qt::AltModifier);
  QFileDialog* d = p.ExportDialog();  // here: the click has returned
  ASSERT_NE(d, nullptr);
  EXPECT_TRUE(d->isVisible());
  EXPECT_NE(d->windowModality(), Qt::NonModal);
  const QString file = db.dir.filePath("pour-l-instructeur.csv");
  // As the student types it: the file name box, in the folder shown.
  d->setDirectory(db.dir.path());
  // "fileNameEdit" is the object name of the box inside Qt's own file dialog. A native dialog has
  // no such child, so the assertion below also stops the test if the platform's dialog is used.
  auto* name = d->findChild<QLineEdit*>("fileNameEdit");
  ASSERT_NE(name, nullptr);
  EXPECT_EQ(name->text(), "balise-resultats.csv");
  name->setText(QFileInfo(file).fileName());
  // accept() is protected in QFileDialog but public in QDialog, hence the cast. The call is
  // virtual, so QFileDialog's own handling of the chosen name still runs.
  static_cast<QDialog*>(d)->accept();
  QApplication::processEvents();
  // Compares lengths, not content. A missing file has size 0, so this also fails when nothing was
  // written.
  EXPECT_EQ(QFile(file).size(), CsvOfResults(ResultStore(db.path()).Results()).size());
  EXPECT_TRUE(p.Message->text().contains("12 résultats exportés"))
      << p.Message->text().toStdString();
  EXPECT_TRUE(p.isVisible());
}

TEST(ProgressPage, AsksBeforeReplacingAFileWithoutALoopOfItsOwn) {
  Database db;
  OpenPage o(StartScreenHost, db.path());
  const QString file = db.dir.filePath("ancien.csv");
  {
    QFile old(file);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("ancien");
  }
  // Enters where the file dialog would hand over its choice, which keeps this test to the question
  // about replacing.
  o.page->FileChosen(file);
  QMessageBox* box = o.page->ReplaceQuestion();
  ASSERT_NE(box, nullptr);
  EXPECT_TRUE(box->isVisible());
  // While the question is open the old content must be untouched. The file is closed again before
  // the click because the page rewrites it, and because open() fails on a QFile that is already
  // open.
  QFile old(file);
  ASSERT_TRUE(old.open(QIODevice::ReadOnly));
  EXPECT_EQ(old.readAll(), "ancien");
  old.close();
  // Picks the button by its position, so the order in which the box lists its buttons is part of
  // what this test relies on.
  box->buttons().first()->click();  // "Remplacer"
  QApplication::processEvents();
  ASSERT_TRUE(old.open(QIODevice::ReadOnly));
  // The three bytes are the UTF-8 byte order mark, which the old content did not have; finding
  // them shows the export took its place.
  EXPECT_TRUE(old.readAll().startsWith("\xEF\xBB\xBF"));
}

TEST(StartScreenProgress, AltPOpensThePageAndEscapeClosesItAlone) {
  TForm3 form({1024, 768});
  form.FormCreate();
  form.show();
  form.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
  EXPECT_EQ(form.Button3->text(), "&Progrès");
  QTest::keyClick(form.windowHandle(), Qt::Key_P, Qt::AltModifier);
  ASSERT_NE(form.Progress(), nullptr);
  EXPECT_TRUE(form.Progress()->isVisible());
  // The page must cover the layout area exactly, so that nothing of the start screen shows round
  // it.
  EXPECT_EQ(form.Progress()->geometry(), form.Client()->rect());
  QTest::keyClick(form.windowHandle(), Qt::Key_Escape);
  EXPECT_FALSE(form.Progress()->isVisible());
  EXPECT_TRUE(form.isVisible());
  // Opens a second time, now by the button, to show that closing with Escape leaves the page
  // usable.
  form.Button3->click();
  EXPECT_TRUE(form.Progress()->isVisible());
}

// Nothing cut off: every control inside the page, the page over the layout
// area, the buttons' captions whole, each column as wide as its title and
// its widest cell, the longest problem within the message's rows.
class ProgressPageFits : public ::testing::TestWithParam<QSize> {};

TEST_P(ProgressPageFits, EveryTextLiesWholeOnThePage) {
  Database db;
  // A filled database is needed here: with no results the list and plot are hidden and their
  // geometry would prove nothing.
  OpenPage o(StartScreenHost, db.path(), GetParam());
  ProgressPage& p = *o.page;
  EXPECT_TRUE(o.window.Client()->rect().contains(p.geometry()));
  for (QWidget* w : std::initializer_list<QWidget*>{p.Title, p.Summary, p.Message, p.Plot, p.List,
                                                    p.Export, p.CloseButton})
    EXPECT_TRUE(p.rect().contains(w->geometry())) << w->metaObject()->className();
  for (Button* b : {p.Export, p.CloseButton})
    EXPECT_LE(b->sizeHint().width(), b->width()) << b->text().toStdString();
  EXPECT_FALSE(p.Summary->geometry().intersects(p.Title->geometry()));

  // A result made of wide values, such as the largest 32-bit number with its ten digits. It is
  // measured against the columns without being recorded, so the widths must allow for it while
  // showing ordinary results.
  ExerciseResult wide = Result("Attente", 28, 23, 100);
  wide.form = "Questions";
  wide.profile = "Examen IR";
  wide.windFrom = 360;
  wide.windSpeed = 60;
  wide.number = 4294967295u;
  const QStringList cells = ListCells(wide);
  const QFontMetrics fm(p.List->font());
  // Room a cell needs beyond its text: the style's focus margin on both sides plus two pixels. A
  // margin of 3 gives 8.
  const int padding = 2 * p.List->style()->pixelMetric(QStyle::PM_FocusFrameHMargin) + 2;
  for (int c = 0; c < cells.size(); ++c) {
    const int width = p.List->header()->sectionSize(c);
    EXPECT_LE(fm.horizontalAdvance(cells[c]) + padding, width) << cells[c].toStdString();
    EXPECT_LE(fm.horizontalAdvance(p.List->headerItem()->text(c)) + padding, width) << c;
  }

  const QString longest =
      Breakable(QStringLiteral("Les résultats ne peuvent être ni lus ni enregistrés\u00a0: le "
                               "fichier «\u00a0/home/prenom.nom-de-famille/.local/share/Balise/"
                               "balise/resultats.sqlite\u00a0» est endommagé ou n'est pas une base "
                               "de résultats de Balise. Il est laissé tel quel pour pouvoir être "
                               "récupéré\u00a0; les exercices continuent sans enregistrement.\n"
                               "Aucun exercice terminé pour l'instant."));
  p.Message->setText(longest);
  // heightForWidth gives the height the text takes once wrapped at the label's present width. More
  // than the label's height would mean rows cut off.
  EXPECT_LE(p.Message->heightForWidth(p.Message->width()), p.Message->height());
}

INSTANTIATE_TEST_SUITE_P(Screens, ProgressPageFits,
                         ::testing::Values(QSize(800, 600), QSize(1024, 768), QSize(1280, 1024),
                                           QSize(1920, 1080), QSize(3840, 2160)),
                         [](const auto& info) {
                           return std::to_string(info.param.width()) + "x" +
                                  std::to_string(info.param.height());
                         });

TEST(ScoreSeries, GroupThePatternsInTheTrainersOrderEachInTimeOrder) {
  // Given newest first, as the page holds them.
  std::vector<ExerciseResult> given = Dozen();
  std::reverse(given.begin(), given.end());
  // Appended last because the list runs newest first and day 1 comes before the whole dozen. It is
  // the oldest result yet its series comes last, so series are not ordered by first appearance.
  given.push_back(Result("DRI", 1, 8, 50));  // the oldest of all
  const std::vector<ScoreSeries> s = SeriesOf(given);
  ASSERT_EQ(s.size(), 4u);
  EXPECT_EQ(s[0].pattern, "Bases");
  EXPECT_EQ(s[1].pattern, "TTI");
  EXPECT_EQ(s[2].pattern, "TRI");
  EXPECT_EQ(s[3].pattern, "DRI");
  EXPECT_EQ(s[3].points, std::vector<QPointF>{QPointF(0, 50)});
  // Bases: the first, fourth... of the dozen, one place on for the DRI.
  ASSERT_EQ(s[0].points.size(), 4u);
  // x is the result's rank in time over all patterns, not within its own. The DRI result takes
  // rank 0, so the dozen's indexes 0, 3, 6 and 9 become 1, 4, 7 and 10.
  EXPECT_EQ(s[0].points[0], QPointF(1, 40));
  EXPECT_EQ(s[0].points[1], QPointF(4, 70));
  EXPECT_EQ(s[0].points[3], QPointF(10, 74));
}

TEST(ScorePlot, PlacesAStepPerResultAndTheScoreFromBottomToTop) {
  const QRectF frame(10, 20, 200, 100);
  // Each result sits in the middle of its step: four results in a width of 200 give steps of 50,
  // so the first is at 10 + 25 = 35 and the last at 10 + 175 = 185. Score 0 lies on the bottom
  // edge, 20 + 100 = 120.
  EXPECT_EQ(PlotPoint(frame, 0, 4, 0), QPointF(35, 120));
  EXPECT_EQ(PlotPoint(frame, 3, 4, 100), QPointF(185, 20));
  // A single result is centred, 10 + 100 = 110, and 75 lies a quarter of the way down, 20 + 25 =
  // 45.
  EXPECT_EQ(PlotPoint(frame, 0, 1, 75), QPointF(110, 45));
  EXPECT_EQ(PlotPoint(frame, 0, 1, 140), QPointF(110, 20));  // kept on the plot
}

class ScorePlotAtRatio : public ::testing::TestWithParam<double> {};

TEST_P(ScorePlotAtRatio, DrawsEachScoreInItsPatternsColourAndThePassMarkAcross) {
  // The pixel ratio is shared by the whole program. It is put back right after the drawing, ahead
  // of the first ASSERT, because a failed ASSERT leaves the function and would pass the changed
  // ratio on to later tests.
  const double before = PixelRatio();
  SetPixelRatio(GetParam());
  const std::vector<ExerciseResult> results = Dozen();
  const QSize size(608, 180);
  const ScaleRatio ratio{1, 1};
  const QImage image = DrawScorePlot(results, size, ratio, 632);
  SetPixelRatio(before);
  ASSERT_EQ(image.size(), DeviceSize(size, GetParam()));
  const double r = GetParam();
  // Reads the picture at a layout position: at ratio 2, layout (35.5, 20) is pixel (71, 40).
  auto at = [&](QPointF layout) {
    return QColor(image.pixel(static_cast<int>(layout.x() * r), static_cast<int>(layout.y() * r)));
  };
  const QRectF frame = PlotFrame(size, ratio);
  for (const ScoreSeries& s : SeriesOf(results))
    for (const QPointF& pt : s.points)
      EXPECT_EQ(at(PlotPoint(frame, pt.x(), 12, pt.y())), PatternColour(s.pattern))
          << s.pattern.toStdString() << " at " << pt.x();
  // The pass mark: dashes along its row, between the marks; none at 50.
  auto darkShare = [&](double score) {
    // Measures how much of a score's row is dark, stepping half a layout pixel and staying 2
    // inside the frame's sides. Dashes leave gaps, so the test asks for a share and not for a full
    // line.
    const double y = PlotPoint(frame, 0, 1, score).y();
    int dark = 0, all = 0;
    for (double x = frame.left() + 2; x < frame.right() - 2; x += 0.5, ++all) {
      bool any = false;
      // Looks one device pixel above and below as well, since rounding may put the line on a
      // neighbouring row. Dividing by r keeps that to one device pixel at either ratio.
      for (double dy : {-1.0, 0.0, 1.0}) any = any || at(QPointF(x, y + dy / r)).lightness() < 100;
      dark += any;
    }
    return static_cast<double>(dark) / all;
  };
  EXPECT_GT(darkShare(PassMark), 0.35);
  // Not zero, because a score's mark or other drawing may touch the row at 50.
  EXPECT_LT(darkShare(50), 0.1);
}

// Test names may not contain a dot, so the ratios are spelt out.
INSTANTIATE_TEST_SUITE_P(Ratios, ScorePlotAtRatio, ::testing::Values(1.0, 2.0),
                         [](const auto& info) { return info.param == 1.0 ? "One" : "Two"; });

}  // namespace
