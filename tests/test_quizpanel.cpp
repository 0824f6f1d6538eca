// The quiz over the simulator: the dials show the truth for the aircraft the
// panel places, a series typed right scores 10/10, the flight comes back as
// it was however the quiz ends, and the truth's layer leaves the map as
// before once it goes.

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QTest>

#include <memory>

#include "exercises/intercept.h"
#include "fixtures.h"
#include "instruments/adfindicator.h"
#include "instruments/vorindicator.h"
#include "instruments/warningflag.h"
#include "map/mappictures.h"
#include "map/quizlayer.h"
#include "toolkit/canvas.h"
#include "trainer/quizpanel.h"

namespace {

// A simulator on the screen with its quiz panel.
struct QuizFixture : SimulatorFixture {
  explicit QuizFixture(QSize screen = {1024, 768}) : SimulatorFixture(screen) {
    quiz = std::make_unique<QuizPanel>(f());
    quiz->FormCreate();
    f().show();
    f().activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(f().windowHandle()));
    SimulationTick(s(), f());
  }
  ~QuizFixture() { quiz.reset(); }
  QuizPanel& q() { return *quiz; }
  QWindow* window() { return f().windowHandle(); }
  const Question& Shown() { return q().Series().questions.at(static_cast<size_t>(q().Index())); }
  // Types an answer and validates it with Enter, as the student does.
  void Answer(const QString& typed) {
    q().AnswerEdit->clear();
    QTest::keyClicks(q().AnswerEdit, typed);
    QTest::keyClick(window(), Qt::Key_Return);
  }

  std::unique_ptr<QuizPanel> quiz;
};

// What the right-hand dial reads for the state the tick has drawn: the
// figures a student takes off it for this question.
std::vector<int> ReadOffTheDials(const SimState& s, const Question& q) {
  const int bearing = s.NavMode == 1 || s.NavMode == 4 ? s.VorBearing : s.AdfBearing;
  const int needle = AdfNeedleDirection(bearing, s.Heading);
  const auto dial = [](int d) { return d % 360 == 0 ? 360 : d % 360; };
  switch (q.kind) {
    case QuestionKind::Radial:
      return {dial(s.VorBearing)};
    case QuestionKind::AdfQdm:
      return {dial(static_cast<int>(QdmFromRelativeBearing(s.Heading, needle)))};
    case QuestionKind::RmiQdmQdr: {
      const int qdm = RmiCardReading(s.Heading, needle);
      return {qdm, dial(qdm + 180)};
    }
    case QuestionKind::ToFrom:
      return {ReadVor(s.Obs, s.VorBearing).sense == VorSense::To ? 1 : 0};
    case QuestionKind::InterceptInbound:
    case QuestionKind::InterceptOutbound: {
      const ToFrom sense = q.kind == QuestionKind::InterceptInbound ? ToFrom::To : ToFrom::From;
      const double off = AngleOffCourse(q.course, sense, bearing);
      return {dial(static_cast<int>(InterceptHeading(q.course, sense, off, q.interceptAngle)))};
    }
    case QuestionKind::ArcLeadRadial:  // worked out, not read off: tests/test_arcquiz.cpp
      return q.truth;
    case QuestionKind::HoldEntry:
      // The entry by the heading the dial shows.
      return {static_cast<int>(HoldEntryFor(q.course, s.Heading, q.turns))};
  }
  return {};
}

std::vector<int> Truth(const Question& q) {
  if (q.kind == QuestionKind::ToFrom) return {q.toFrom == ToFrom::To ? 1 : 0};
  return q.truth;
}

}  // namespace

// The simulation's own tick reads the placed aircraft: its receivers, the
// needles and the TO/FROM give the quiz's truth, on two screens.
TEST(QuizPanel, TheDialsShowTheTruthForThePlacedAircraft) {
  for (const QSize screen : {QSize(1024, 768), QSize(1920, 1080)}) {
    QuizFixture fx(screen);
    int checked = 0;
    for (const Pattern p : {Pattern::Bases, Pattern::Tti, Pattern::Tri, Pattern::Hold})
      for (const uint32_t number : {3u, 48213u, 977u}) {
        fx.q().Start(number, p, AnyStation);
        for (int i = 0; i < QuizLength; ++i) {
          SimulationTick(fx.s(), fx.f());
          const Question& q = fx.Shown();
          const SimState& s = fx.s();
          EXPECT_EQ(s.NavMode, q.navMode);
          EXPECT_EQ(s.Conditions, 2) << "hidden while asked";
          EXPECT_EQ(s.Running, 0);
          // The station's receiver hears it: no flag on the dial.
          const bool vor = s.NavMode == 1 || s.NavMode == 4;
          EXPECT_EQ(s.DialFlagShown & (vor ? NavFlagShown : AdfFlagShown), 0);
          EXPECT_EQ(ReadOffTheDials(s, q), Truth(q))
              << screen.width() << " n° " << number << " question " << i << ": "
              << q.text.toStdString();
          ++checked;
          fx.q().AnswerEdit->setText(TruthText(q));
          fx.q().ValidateClick();
          fx.q().NextClick();
        }
        fx.q().CloseClick();
      }
    EXPECT_EQ(checked, 120);
  }
}

TEST(QuizPanel, ASeriesTypedRightScoresTenOutOfTen) {
  QuizFixture fx;
  std::optional<QuizSummary> finished;
  fx.q().onFinished = [&](const QuizSummary& s) { finished = s; };
  fx.q().Start(48213, Pattern::Tti, AnyStation);
  ASSERT_TRUE(fx.q().IsOpen());
  for (int i = 0; i < QuizLength; ++i) {
    EXPECT_EQ(fx.q().TitleLabel->Caption(), QuestionTitle(i + 1, QuizLength));
    EXPECT_TRUE(fx.q().AnswerEdit->hasFocus());
    fx.Answer(TruthText(fx.Shown()));
    ASSERT_TRUE(fx.q().Answered()) << fx.q().VerdictLabel->text().toStdString();
    EXPECT_TRUE(fx.q().VerdictLabel->text().startsWith("Juste"));
    // Enter again goes on.
    QTest::keyClick(fx.window(), Qt::Key_Return);
  }
  EXPECT_EQ(fx.q().TitleLabel->Caption(), QString::fromUtf8("Score\u00a0: 10/10"));
  EXPECT_EQ(fx.q().VerdictLabel->text(), "Aucune erreur.");
  ASSERT_TRUE(finished.has_value());
  EXPECT_EQ(finished->score, 100);
  EXPECT_EQ(finished->right, std::vector<bool>(QuizLength, true));
  EXPECT_EQ(finished->number, 48213u);
  EXPECT_EQ(finished->pattern, Pattern::Tti);
  EXPECT_EQ(finished->station, AnyStation);
}

TEST(QuizPanel, AWrongAnswerCountsAndShowsTheTruthOnTheChart) {
  QuizFixture fx;
  fx.q().Start(7, Pattern::Bases, 7);
  const Question& q = fx.Shown();
  EXPECT_EQ(fx.f().ShownQuizTruth, nullptr);
  fx.Answer(q.kind == QuestionKind::ToFrom
                ? (q.toFrom == ToFrom::To ? "FROM" : "TO")
                : CourseText(q.truth.at(0) + 90) + (q.truth.size() > 1 ? " 100" : ""));
  ASSERT_TRUE(fx.q().Answered());
  EXPECT_TRUE(fx.q().VerdictLabel->text().startsWith("Faux"));
  EXPECT_EQ(fx.q().Summary().right, std::vector<bool>{false});
  // The aircraft and the truth on the chart.
  EXPECT_LT(fx.s().Conditions, 2);
  ASSERT_NE(fx.f().ShownQuizTruth, nullptr);
  EXPECT_EQ(fx.f().ShownQuizTruth->label, ChartLabel(q));
  EXPECT_EQ(fx.f().ShownQuizTruth->aircraft, QPointF(fx.s().AircraftX, fx.s().AircraftY));
  // The next question hides them again.
  QTest::keyClick(fx.window(), Qt::Key_Return);
  EXPECT_EQ(fx.q().Index(), 1);
  EXPECT_EQ(fx.f().ShownQuizTruth, nullptr);
  EXPECT_EQ(fx.s().Conditions, 2);
}

TEST(QuizPanel, AnAnswerNotUnderstoodIsAskedAgain) {
  QuizFixture fx;
  fx.q().Start(11, Pattern::Bases, AnyStation);
  fx.Answer("euh");
  EXPECT_FALSE(fx.q().Answered());
  EXPECT_EQ(fx.q().Index(), 0);
  EXPECT_TRUE(fx.q().Summary().right.empty());
  EXPECT_TRUE(fx.q().VerdictLabel->text().startsWith(QString::fromUtf8("Réponse non comprise")));
  EXPECT_EQ(fx.f().ShownQuizTruth, nullptr);
  EXPECT_TRUE(fx.q().AnswerEdit->hasFocus());
  fx.Answer(TruthText(fx.Shown()));
  EXPECT_TRUE(fx.q().Answered());
  EXPECT_EQ(fx.q().Summary().right, std::vector<bool>{true});
}

namespace {

// A flight with every field the quiz changes away from its defaults.
void SetFlight(SimState& s) {
  s.AircraftX = 123.25;
  s.AircraftY = 201.5;
  s.Heading = 211;
  s.TurnDirection = 1;
  s.Obs = 135;
  s.NavMode = 2;
  s.Running = 1;
  s.TrackShown = 1;
  s.Conditions = 1;
  s.Radios.NavActive = "116.02";
  s.Radios.AdfActive = "320";
  s.Estimate.resultShown = true;
  s.Estimate.cross = {40, 50};
}

void ExpectFlight(const SimState& s) {
  EXPECT_EQ(s.AircraftX, 123.25);
  EXPECT_EQ(s.AircraftY, 201.5);
  EXPECT_EQ(s.Heading, 211);
  EXPECT_EQ(s.TurnDirection, 1);
  EXPECT_EQ(s.Obs, 135);
  EXPECT_EQ(s.NavMode, 2);
  EXPECT_EQ(s.Running, 1);
  EXPECT_EQ(s.TrackShown, 1);
  EXPECT_EQ(s.Conditions, 1);
  EXPECT_EQ(s.Radios.NavActive, "116.02");
  EXPECT_EQ(s.Radios.AdfActive, "320");
  EXPECT_TRUE(s.Estimate.resultShown);
  EXPECT_EQ(s.Estimate.cross, QPointF(40, 50));
}

}  // namespace

TEST(QuizPanel, EscapeGivesTheFlightBack) {
  QuizFixture fx;
  SetFlight(fx.s());
  bool ended = false;
  fx.q().onEnded = [&] { ended = true; };
  fx.q().Start(5, Pattern::Tri, AnyStation);
  SimulationTick(fx.s(), fx.f());
  fx.Answer(TruthText(fx.Shown()));
  QTest::keyClick(fx.window(), Qt::Key_Return);
  SimulationTick(fx.s(), fx.f());
  QTest::keyClick(fx.window(), Qt::Key_Escape);
  EXPECT_FALSE(fx.q().IsOpen());
  EXPECT_TRUE(ended);
  ExpectFlight(fx.s());
  EXPECT_EQ(fx.f().ShownQuizTruth, nullptr);
  EXPECT_EQ(fx.f().Label3->Caption(), "320");
}

TEST(QuizPanel, ClosingAfterTheScoreGivesTheFlightBackOnceAfterARestart) {
  QuizFixture fx;
  SetFlight(fx.s());
  fx.q().Start(9, Pattern::Bases, AnyStation);
  for (int round = 0; round < 2; ++round) {
    for (int i = 0; i < QuizLength; ++i) {
      fx.Answer(TruthText(fx.Shown()));
      fx.q().NextClick();
    }
    EXPECT_TRUE(fx.q().RestartButton->isVisible());
    // Recommencer: the same series again, from its first question.
    if (round == 0) fx.q().RestartClick();
    EXPECT_EQ(fx.q().Index(), round == 0 ? 0 : QuizLength);
  }
  fx.q().CloseClick();
  ExpectFlight(fx.s());
}

// The box over the top of the chart, clear of the instrument panel, its
// texts whole, on the smallest and on large screens.
TEST(QuizPanel, TheBoxLiesOverTheChartWithItsTextsWhole) {
  for (const QSize screen : {QSize(800, 600), QSize(1024, 768), QSize(1920, 1080)}) {
    QuizFixture fx(screen);
    for (const Pattern p : {Pattern::Bases, Pattern::Tti, Pattern::Tri, Pattern::Hold}) {
      fx.q().Start(31, p, AnyStation);
      for (int i = 0; i < QuizLength; ++i) {
        const QRect box = fx.q().geometry();
        EXPECT_LE(box.bottom(), fx.f().Panel1->y()) << screen.width();
        EXPECT_TRUE(fx.f().Client()->rect().contains(box)) << screen.width();
        QLabel* text = fx.q().QuestionLabel;
        EXPECT_LE(text->heightForWidth(text->width()), text->height())
            << screen.width() << ": " << text->text().toStdString();
        // The longest verdicts: a wrong RMI reading, what to type.
        const Question& q = fx.Shown();
        for (const char* typed : {"?", "QDM 100 QDR 280", "100"}) {
          QLabel* verdict = fx.q().VerdictLabel;
          verdict->setText(VerdictText(q, CheckAnswer(q, typed)));
          EXPECT_LE(verdict->heightForWidth(verdict->width()), verdict->height())
              << screen.width() << ": " << verdict->text().toStdString();
        }
        // The keyboard types the hold's entry by its letter.
        fx.Answer(q.kind == QuestionKind::HoldEntry ? QStringLiteral("t") : TruthText(q));
        fx.q().NextClick();
      }
      fx.q().CloseClick();
    }
  }
}

// Null, the layer changes nothing: the map comes back pixel for pixel once
// the truth goes, and the partial repaints equal whole ones throughout.
TEST(QuizLayer, TheMapIsAsBeforeOnceTheTruthGoes) {
  QuizFixture partial;
  SimulatorFixture whole;
  whole.f().MapContents.wholeOnly = true;
  for (SimulatorFixture* fx : {static_cast<SimulatorFixture*>(&partial), &whole}) {
    fx->s().Conditions = 0;
    fx->s().AircraftX = 300;
    fx->s().AircraftY = 200;
    SimulationTick(fx->s(), fx->f());
  }
  const QImage before = partial.f().Image8->image();
  ASSERT_TRUE(before == whole.f().Image8->image());
  const QuizTruth first{{200, 150}, {300, 200}, "radial 117"};
  const QuizTruth second{{200, 150}, {260, 90}, "QDM 146, QDR 326"};
  const QuizTruth* steps[] = {&first, &first, &second, nullptr, nullptr};
  for (const QuizTruth* t : steps) {
    partial.f().ShownQuizTruth = whole.f().ShownQuizTruth = t;
    SimulationTick(partial.s(), partial.f());
    SimulationTick(whole.s(), whole.f());
    ASSERT_TRUE(partial.f().Image8->image() == whole.f().Image8->image());
    EXPECT_EQ(partial.f().Image8->image() == before, t == nullptr);
  }
}

// Without a truth the layer never asks for a repaint and composes nothing,
// even over a whole map; with one it draws within the rectangle it gives.
TEST(QuizLayer, DrawsNothingWithoutATruthAndOnlyInItsRectangleWithOne) {
  SimState state;
  const MapPictures pictures;
  MapMarksLook look;
  look.estimate = {5, 1, 13};
  look.visibleMap = QRect(0, 0, 640, 360);
  QImage image(640, 400, QImage::Format_RGB32);
  image.fill(Qt::white);
  const QImage blank = image;
  QuizLayer layer;
  MapScene scene{state, pictures, look, image.size(), 1024, std::nullopt, nullptr};
  EXPECT_EQ(layer.Change(scene).kind, LayerChange::Kind::Unchanged);
  {
    Canvas canvas(&image);
    layer.Compose(scene, canvas, image.rect());
  }
  EXPECT_TRUE(image == blank);

  const QuizTruth truth{{100, 100}, {300, 250}, "radial 127"};
  scene.quiz = &truth;
  EXPECT_EQ(layer.Change(scene).kind, LayerChange::Kind::Within);
  {
    Canvas canvas(&image);
    layer.Compose(scene, canvas, image.rect());
  }
  const QRect drawn = QuizTruthRect(truth, look);
  int inked = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (image.pixel(x, y) != blank.pixel(x, y)) {
        ++inked;
        EXPECT_TRUE(drawn.contains(x, y)) << x << "," << y;
      }
  EXPECT_GT(inked, 200);
  layer.Shown(scene);
  EXPECT_EQ(layer.Change(scene).kind, LayerChange::Kind::Unchanged);
}
