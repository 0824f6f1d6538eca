// The DME arc over a real simulator window: "DRI" offers only the VORs with
// a DME, the flight switches the DME on and shows the arc's help over the
// chart where it hides least of the arc, the debrief takes the help away,
// and free flight gets its DME back as the student had it.

#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QLabel>
#include <QTemporaryDir>

#include "exercises/arcexercise.h"
#include "exercises/chart.h"
#include "exercises/quiz.h"
#include "panelfixture.h"
#include "toolkit/palette.h"
#include "trainer/arcbriefing.h"
#include "trainer/arcview.h"
#include "trainer/deviationplot.h"
#include "trainer/exercisepanel.h"
#include "trainer/quizpanel.h"
#include "trainer/trainer.h"

namespace {

constexpr int Mv = 2, Cav = 9;

struct ArcFixture : PanelFixture {
  explicit ArcFixture(const QString& database, QSize screen = {1024, 768}) : PanelFixture(screen) {
    trainer = std::make_unique<Trainer>(s(), f(), p(), database);
    trainer->FormCreate();
    trainer->Panel().drawNumber = [] { return 48213u; };
  }
  ~ArcFixture() { trainer.reset(); }
  std::unique_ptr<Trainer> trainer;
};

TEST(ArcRun, TheStationsOfferedAreTheVorsWithADme) {
  QTemporaryDir dir;
  ArcFixture x(dir.filePath("r.sqlite"));
  ExercisePanel& panel = x.trainer->Panel();
  // A station chosen for another pattern (an NDB) stands for any in DRI.
  panel.OpenFor(Pattern::Tti);
  panel.Stations[6]->click();  // the first NDB
  ASSERT_EQ(panel.Settings().request.station, 0);
  panel.Close();
  panel.OpenFor(Pattern::Dri);
  EXPECT_TRUE(panel.Stations[0]->isEnabled());  // "Au hasard"
  for (size_t i = 1; i < panel.Stations.size(); ++i) {
    const QString ident = panel.Stations[i]->text();
    const bool dme = ident == "CLM" || ident == "BRY" || ident == "CAV" || ident == "PGS";
    EXPECT_EQ(panel.Stations[i]->isEnabled(), dme && i <= 5) << ident.toStdString();
  }
  EXPECT_EQ(Caption(panel.Stations[0]), palette::ChoiceCaption(true));
  EXPECT_EQ(Caption(panel.Stations[6]), palette::ChoiceCaption(false));
  // Back to another pattern, every station is offered again.
  panel.Close();
  panel.OpenFor(Pattern::Tri);
  for (Button* b : panel.Stations) EXPECT_TRUE(b->isEnabled());
  panel.Close();
}

TEST(ArcRun, TheFlightShowsTheDmeAndTheArcsHelpAndFreeFlightGetsItsDmeBack) {
  QTemporaryDir dir;
  ArcFixture x(dir.filePath("r.sqlite"));
  x.s().DmeEnabled = 0;
  ExerciseSettings settings;
  settings.request = {1, Pattern::Dri, Cav, ExerciseForm::InFlight};  // an 8 NM arc
  x.trainer->Panel().onStart(settings);
  const ExerciseRun& run = x.trainer->Run();
  ASSERT_TRUE(run.Flying());
  EXPECT_EQ(x.s().DmeEnabled, 1);
  const Exercise e = GenerateExercise(settings.request);
  ASSERT_TRUE(run.Briefing().Shown());
  EXPECT_EQ(run.Briefing().Text(), ArcHelpText(e));
  // Over the shown chart, above the instrument panel, clear of its buttons.
  const QRect box = run.Briefing().Geometry();
  EXPECT_TRUE(QRect(0, 0, x.f().LayoutWidth(), x.f().Panel1->y()).contains(box));
  EXPECT_FALSE(box.intersects(x.f().AbandonButton->geometry()));
  for (const Button* zoom : x.f().ZoomButtons) EXPECT_FALSE(box.intersects(zoom->geometry()));

  // The chart held on the arc as close as it shows it whole, till the debrief closes.
  const QRect visible(0, -x.f().Image8->y(), x.f().Image8->width(), x.f().Panel1->y());
  const HeldView held = ArcHeldView(
      ArcExtentOnMap(e, StationPixel(x.f(), e.station), x.f().LayoutWidth()), visible.size());
  EXPECT_EQ(x.f().MapZoom(), held.zoom);
  EXPECT_GT(held.zoom, 1);

  x.f().FormKeyPress(QChar(27));  // abandoned: the debrief
  EXPECT_FALSE(run.Briefing().Shown());
  EXPECT_EQ(x.f().MapZoom(), held.zoom);
  EXPECT_EQ(x.s().DmeEnabled, 1);  // the debrief still shows the flight's instruments
  x.trainer->Debrief().Close();
  EXPECT_EQ(x.s().DmeEnabled, 0);
  EXPECT_EQ(x.f().MapZoom(), 1);  // the student's own zoom again
}

// Every arc question reads whole in the quiz's box, on every screen: the
// words wrapped within the label's width take no more than its height.
TEST(ArcRun, EveryArcQuestionFitsTheQuizBox) {
  for (const QSize screen : {QSize(800, 600), QSize(1024, 768), QSize(1920, 1080)}) {
    QTemporaryDir dir;
    ArcFixture x(dir.filePath("r.sqlite"), screen);
    const QLabel* label = x.trainer->Quiz().QuestionLabel;
    const QFontMetrics metrics(label->font());
    for (const int station : DmeArcStations())
      for (uint32_t n = 1; n <= 20; ++n)
        for (const Question& q : GenerateQuiz(n, Pattern::Dri, station).questions) {
          if (q.kind != QuestionKind::ArcLeadRadial) continue;
          const QRect needed =
              metrics.boundingRect(QRect(0, 0, label->width(), 10000), Qt::TextWordWrap, q.text);
          EXPECT_LE(needed.height(), label->height())
              << q.text.toStdString() << " at " << screen.width();
        }
  }
}

// The help's corner: the one that covers fewest of the arc's points, the
// top-left on a tie, one whose box would meet a button moved past it.
TEST(ArcRun, TheHelpTakesTheCornerThatHidesLeastOfTheArc) {
  const QRect shown(0, 0, 1000, 500);
  const QSize box(300, 40);
  struct Row {
    const char* name;
    QPolygonF avoid;
    QPoint topLeft;
  } rows[] = {
      {"nothing to avoid", {}, QPoint(10, 10)},
      {"arc top left", {{20, 20}, {100, 30}}, QPoint(10, 450)},
      {"arc left", {{20, 20}, {20, 470}}, QPoint(690, 60)},
      {"a tie, the top-left",
       {{20, 20}, {20, 470}, {900, 70}, {950, 470}, {960, 480}},
       QPoint(10, 10)},
      {"everywhere but bottom right", {{20, 20}, {20, 470}, {900, 70}}, QPoint(690, 450)},
  };
  for (const Row& r : rows)
    EXPECT_EQ(ArcBriefingPlace(box, shown, r.avoid, 10, {QRect(900, 10, 90, 40)}).topLeft(),
              r.topLeft)
        << r.name;
  // Past a button at the bottom too, when the corner's box meets it.
  EXPECT_EQ(ArcBriefingPlace(box, shown, {{20, 20}}, 10, {QRect(200, 470, 50, 20)}).topLeft(),
            QPoint(10, 420));
}

// The debrief's plot of an arc: its miles are the DME's off the arc, where a
// course's would be across it.
TEST(ArcRun, ThePlotsMilesAreTheDmeOffTheArc) {
  Exercise e{};
  e.task = Task::DmeArc;
  e.course = 120;
  e.arc = {10, ArcDirection::Clockwise, 200, 300, RadialSense::Inbound};
  struct Row {
    QPointF at;
    double nm;
  } rows[] = {{{0, -10}, 0}, {{0, -11.5}, 1.5}, {{-9, 0}, -1}, {{6, 8}, 0}};
  for (const Row& r : rows) EXPECT_NEAR(DeviationRightNm(e, r.at), r.nm, 1e-9) << r.nm;
  e.task = Task::InterceptInbound;
  EXPECT_NEAR(DeviationRightNm(e, {0, -10}), CrossTrackNm({0, -10}, 120), 1e-12);
}

// The chart held for an arc: zoomed in as far as the arc and its entry fit
// the shown part, centred on them.
TEST(ArcRun, TheViewHeldIsTheClosestThatShowsTheWholeArc) {
  const QSize shown(1024, 507);
  struct Row {
    const char* name;
    QRectF extent;
    int zoom;
  } rows[] = {
      {"small", QRectF(100, 100, 250, 120), 4},
      {"just too tall for x4", QRectF(100, 100, 250, 127), 2},
      {"half the width", QRectF(0, 0, 512, 200), 2},
      {"wider than half", QRectF(0, 0, 513, 200), 1},
  };
  for (const Row& r : rows) {
    const HeldView v = ArcHeldView(r.extent, shown);
    EXPECT_EQ(v.zoom, r.zoom) << r.name;
    EXPECT_EQ(v.centre, r.extent.center()) << r.name;
  }
  // Every arc drawn at CAV: the arc, its start and the station inside.
  for (uint32_t n = 1; n <= 20; ++n) {
    const Exercise e = GenerateExercise({n, Pattern::Dri, Cav});
    const QPointF station(500, 200);
    const QRectF extent = ArcExtentOnMap(e, station, 1024);
    EXPECT_TRUE(extent.contains(station));
    EXPECT_TRUE(extent.contains(MapPixelFromStation(station, e.start, 1024)));
    for (const double d : {0.0, 0.5, 1.0}) {
      const double sweep = ArcSweep(e.arc.fromRadial, e.arc.toRadial, e.arc.direction);
      const double radial =
          e.arc.fromRadial + (e.arc.direction == ArcDirection::Clockwise ? 1 : -1) * d * sweep;
      EXPECT_TRUE(
          extent.contains(MapPixelFromStation(station, OnRadial(radial, e.arc.radiusNm), 1024)))
          << n;
    }
  }
}

}  // namespace
