// The hold's quiz question « Quelle entrée ? »: the answer typed as a key
// or the entry's name, judged by the sectors with either entry right near an
// edge, and the series of the pattern "Attente" asking it every other time.

#include <gtest/gtest.h>

#include "exercises/quiz.h"

namespace {

// Builds the least a question needs to be judged. Text, position and navMode keep their
// value-initialised defaults, so these questions suit CheckAnswer, VerdictText and TruthText but
// say nothing about wording or display.
Question HoldQuestion(int course, TurnDirection turns, int heading) {
  Question q{};
  q.kind = QuestionKind::HoldEntry;
  q.station = 2;
  q.course = course;
  q.turns = turns;
  q.heading = heading;
  // Only the sector's own entry goes in, even near an edge. For course 280, right turns, heading
  // 34 lies 114 degrees round from the course, past the edge at 110, so truth holds Offset alone;
  // the direct entry that is also right there has to come from course, heading and turns.
  q.truth = {static_cast<int>(HoldEntryFor(course, heading, turns))};
  return q;
}

TEST(HoldQuiz, TheEntryTypedIsJudgedByTheSectors) {
  // Left turns mirror the sectors: heading 135 on course 45 is 90 degrees round, direct in a
  // right-hand hold, but counts as 270 with left turns, which is parallel. The two edge rows put
  // the tolerance between 4 and 6 degrees.
  struct Row {
    const char* name;
    int course;
    TurnDirection turns;
    int heading;
    const char* typed;
    AnswerVerdict verdict;
  } rows[] = {
      {"D in the direct sector", 280, TurnDirection::Right, 280, "D", AnswerVerdict::Right},
      {"its name, lower case", 280, TurnDirection::Right, 280, "directe", AnswerVerdict::Right},
      {"P in the parallel sector", 280, TurnDirection::Right, 155, "p", AnswerVerdict::Right},
      {"the name without its accent", 280, TurnDirection::Right, 155, "Parallele",
       AnswerVerdict::Right},
      {"T in the offset sector", 280, TurnDirection::Right, 65, "t", AnswerVerdict::Right},
      {"the name with its accents", 280, TurnDirection::Right, 65, " Décalée ",
       AnswerVerdict::Right},
      {"as the verdict names it", 280, TurnDirection::Right, 65, "entrée décalée",
       AnswerVerdict::Right},
      {"D in the offset sector", 280, TurnDirection::Right, 65, "d", AnswerVerdict::Wrong},
      {"T in the parallel sector, left turns", 45, TurnDirection::Left, 135, "T",
       AnswerVerdict::Wrong},
      {"P in the parallel sector, left turns", 45, TurnDirection::Left, 135, "P",
       AnswerVerdict::Right},
      {"the neighbour 4 degrees past an edge", 280, TurnDirection::Right, 34, "d",
       AnswerVerdict::Right},
      {"the neighbour 6 degrees past an edge", 280, TurnDirection::Right, 36, "d",
       AnswerVerdict::Wrong},
      {"a heading typed instead", 280, TurnDirection::Right, 65, "150",
       AnswerVerdict::NotUnderstood},
      {"nothing typed", 280, TurnDirection::Right, 65, "", AnswerVerdict::NotUnderstood},
      {"another word", 280, TurnDirection::Right, 65, "larme", AnswerVerdict::NotUnderstood},
  };
  for (const Row& r : rows) {
    const Question q = HoldQuestion(r.course, r.turns, r.heading);
    // The accented rows are UTF-8 bytes, decoded here before the answer is matched.
    EXPECT_EQ(CheckAnswer(q, QString::fromUtf8(r.typed)).verdict, r.verdict) << r.name;
  }
}

TEST(HoldQuiz, TheVerdictNamesTheEntriesThatWereRight) {
  const Question offset = HoldQuestion(280, TurnDirection::Right, 65);
  // The comparison is exact, including the no-break space before the colon.
  EXPECT_EQ(VerdictText(offset, CheckAnswer(offset, "d")).toStdString(),
            "Faux\u00a0: vous avez dit directe, c’est l’entrée décalée");
  EXPECT_EQ(VerdictText(offset, CheckAnswer(offset, "t")).toStdString(),
            "Juste\u00a0: entrée décalée");
  // 4 degrees past the edge at 110: both.
  const Question edge = HoldQuestion(280, TurnDirection::Right, 34);
  // The sector's own entry is named first, then its neighbour.
  EXPECT_EQ(TruthText(edge).toStdString(), "entrée décalée ou directe");
}

TEST(HoldQuiz, TheHoldsSeriesAsksTheEntryEveryOtherQuestion) {
  for (const uint32_t number : {1u, 48213u, 999999u}) {
    const QuizSeries series = GenerateQuiz(number, Pattern::Hold, AnyStation);
    // Fatal, since an empty series would otherwise run no checks below and pass.
    ASSERT_EQ(series.questions.size(), static_cast<size_t>(QuizLength));
    for (size_t i = 0; i < series.questions.size(); ++i) {
      const Question& q = series.questions[i];
      // Checked both ways: even indexes, the first question included, must ask the entry and odd
      // ones must not.
      EXPECT_EQ(q.kind == QuestionKind::HoldEntry, i % 2 == 0) << number << " " << i;
      if (q.kind != QuestionKind::HoldEntry) continue;
      // The drawn truth must agree with the question's own course, heading and turns; at() throws
      // if truth is empty.
      EXPECT_EQ(q.truth.at(0), static_cast<int>(HoldEntryFor(q.course, q.heading, q.turns)));
      EXPECT_TRUE(q.text.startsWith(QStringLiteral("Attente sur "))) << q.text.toStdString();
      EXPECT_TRUE(q.text.endsWith(QStringLiteral("quelle entrée\u00a0?"))) << q.text.toStdString();
      // The fix dead ahead on the heading: the RMI's needle on the nose.
      EXPECT_NEAR(std::abs(SignedAngle(QdmTo(q.position) - q.heading)), 0, 1e-6);
      EXPECT_TRUE(q.navMode == 3 || q.navMode == 4);
    }
  }
}

}  // namespace
