// The exercises bound to the simulator: the pattern buttons, the exercise
// panel, the run, and the results kept when an exercise ends.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "exercises/quiz.h"
#include "panelfixture.h"
#include "trainer/quizpanel.h"
#include "trainer/trainer.h"

namespace {

struct TrainerFixture : PanelFixture {
  explicit TrainerFixture(const QString& database) {
    trainer = std::make_unique<Trainer>(s(), f(), p(), database);
    trainer->FormCreate();
    trainer->Panel().drawNumber = [] { return 48213u; };
    trainer->tellProblem = [this](const QString& problem) { told.push_back(problem); };
  }
  ~TrainerFixture() { trainer.reset(); }
  // From the configuration panel's pattern button to "Commencer".
  void StartFromTheButtons(Button* pattern) {
    f().BitBtn4->click();
    pattern->click();
    ASSERT_TRUE(trainer->Panel().isVisible());
    trainer->Panel().Start->click();
  }
  std::unique_ptr<Trainer> trainer;
  std::vector<QString> told;
};

TEST(Trainer, APatternButtonOpensItsPanelAndCommencerFliesTheNumberShown) {
  QTemporaryDir dir;
  TrainerFixture x(dir.filePath("r.sqlite"));
  x.StartFromTheButtons(x.p().Button14);
  ASSERT_TRUE(x.trainer->Run().Flying());
  EXPECT_EQ(x.trainer->Run().Settings().request.pattern, Pattern::Tti);
  EXPECT_EQ(x.trainer->Run().Settings().request.number, 48213u);
  // No second exercise while one flies.
  EXPECT_FALSE(x.p().Button10->isEnabled());
  EXPECT_FALSE(x.p().Button7->isEnabled());  // nor the wind
  // Nothing is written before an exercise ends.
  EXPECT_FALSE(QFile::exists(dir.filePath("r.sqlite")));
}

// An ended exercise is kept, and its debrief opens over the instruments,
// the chart drawing its outcome; closing it gives free flight back.
TEST(Trainer, AnEndedExerciseIsRecordedAndDebriefed) {
  QTemporaryDir dir;
  TrainerFixture x(dir.filePath("r.sqlite"));
  x.StartFromTheButtons(x.p().Button15);
  x.f().FormKeyPress(QChar(27));
  const std::vector<ExerciseResult> kept = x.trainer->Results().Results();
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_EQ(kept[0].pattern, "TRI");
  EXPECT_EQ(kept[0].number, 48213u);
  EXPECT_EQ(kept[0].ended, "Abandon");
  EXPECT_TRUE(x.told.empty());
  DebriefPanel& debrief = x.trainer->Debrief();
  ASSERT_TRUE(debrief.isVisible());
  ASSERT_TRUE(debrief.Outcome().has_value());
  EXPECT_EQ(x.f().ShownExercise, &*debrief.Outcome());
  EXPECT_EQ(x.s().Conditions, 1);
  debrief.CloseButton->click();
  EXPECT_EQ(x.f().ShownExercise, nullptr);
  EXPECT_FALSE(x.trainer->Run().Active());
  EXPECT_TRUE(x.p().Button10->isEnabled());
}

TEST(Trainer, TheDebriefFliesTheSameNumberAgainOrSetsUpANewOne) {
  QTemporaryDir dir;
  TrainerFixture x(dir.filePath("r.sqlite"));
  x.StartFromTheButtons(x.p().Button14);
  x.f().FormKeyPress(QChar(27));
  x.trainer->Debrief().Restart->click();
  ASSERT_TRUE(x.trainer->Run().Flying());
  EXPECT_EQ(x.trainer->Run().Settings().request.number, 48213u);
  const Exercise e = GenerateExercise(x.trainer->Run().Settings().request);
  EXPECT_EQ(x.s().Heading, e.startHeading);
  x.f().FormKeyPress(QChar(27));
  x.trainer->Debrief().NewExercise->click();
  EXPECT_FALSE(x.trainer->Run().Active());
  EXPECT_TRUE(x.trainer->Panel().isVisible());
  EXPECT_EQ(x.trainer->Panel().Settings().request.pattern, Pattern::Tti);
  EXPECT_EQ(x.trainer->Results().Results().size(), 2u);
}

TEST(Trainer, TheDebriefOpensTheProgressPageOverIt) {
  QTemporaryDir dir;
  TrainerFixture x(dir.filePath("r.sqlite"));
  x.StartFromTheButtons(x.p().Button10);
  x.f().FormKeyPress(QChar(27));
  x.trainer->Debrief().Progress->click();
  ASSERT_NE(x.trainer->Progress(), nullptr);
  EXPECT_TRUE(x.trainer->Progress()->isVisible());
  EXPECT_TRUE(x.trainer->Debrief().isVisible());
}

// The simulator closing with the debrief open leaves free flight as after
// Fermer.
TEST(Trainer, TheWindowClosingUnderTheDebriefGivesFreeFlightBack) {
  QTemporaryDir dir;
  TrainerFixture x(dir.filePath("r.sqlite"));
  x.StartFromTheButtons(x.p().Button14);
  x.f().FormKeyPress(QChar(27));
  ASSERT_TRUE(x.trainer->Debrief().isVisible());
  x.f().close();
  QApplication::processEvents();
  EXPECT_FALSE(x.trainer->Debrief().IsOpen());
  EXPECT_EQ(x.f().ShownExercise, nullptr);
  EXPECT_FALSE(x.trainer->Run().Active());
  EXPECT_TRUE(x.p().Button10->isEnabled());
}

// A database that cannot be written: the exercise still ends as it would,
// and the problem is told once, not at every exercise.
TEST(Trainer, AnUnwritableDatabaseLetsTheExercisesGoOnAndSaysSoOnce) {
  QTemporaryDir dir;
  const QString path = dir.filePath("r.sqlite");
  QFile junk(path);
  ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
  junk.write("pas une base de données");
  junk.close();
  TrainerFixture x(path);
  x.StartFromTheButtons(x.p().Button14);
  x.f().FormKeyPress(QChar(27));
  ASSERT_EQ(x.told.size(), 1u);
  EXPECT_FALSE(x.told[0].isEmpty());
  EXPECT_EQ(x.s().ExerciseClock, 0);
  EXPECT_TRUE(x.trainer->Debrief().isVisible());
  x.trainer->Debrief().Restart->click();
  EXPECT_TRUE(x.trainer->Run().Flying());
  x.f().FormKeyPress(QChar(27));
  EXPECT_EQ(x.told.size(), 1u);
}

// The form "Questions" opens the quiz on the number shown; a series answered
// to its tenth question is kept, its right answers counted.
TEST(Trainer, AQuizAnsweredToTheEndIsRecorded) {
  QTemporaryDir dir;
  TrainerFixture x(dir.filePath("r.sqlite"));
  x.f().BitBtn4->click();
  x.p().Button10->click();
  x.trainer->Panel().Questions->click();
  x.trainer->Panel().Start->click();
  QuizPanel& quiz = x.trainer->Quiz();
  ASSERT_TRUE(quiz.isVisible());
  EXPECT_EQ(quiz.Series().number, 48213u);
  EXPECT_FALSE(x.p().Button14->isEnabled());
  for (int i = 0; i < QuizLength; ++i) {
    const Question& q = quiz.Series().questions[static_cast<size_t>(quiz.Index())];
    // Every other one wrong: 5 right out of 10.
    const QString wrong = q.kind == QuestionKind::ToFrom
                              ? QString(q.toFrom == ToFrom::To ? "FROM" : "TO")
                              : CourseText(q.truth.at(0) + 90) + (q.truth.size() > 1 ? " 100" : "");
    quiz.AnswerEdit->setText(i % 2 ? TruthText(q) : wrong);
    quiz.ValidateClick();
    quiz.NextClick();
  }
  const std::vector<ExerciseResult> kept = x.trainer->Results().Results();
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_EQ(kept[0].form, "Questions");
  EXPECT_EQ(kept[0].pattern, "Bases");
  EXPECT_EQ(kept[0].score, 50);
  ASSERT_EQ(kept[0].criteria.size(), 1u);
  EXPECT_EQ(kept[0].criteria[0].value, 5);
  quiz.CloseClick();
  EXPECT_TRUE(x.p().Button14->isEnabled());
}

}  // namespace
