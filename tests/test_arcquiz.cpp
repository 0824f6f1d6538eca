// The quiz's DME arc question: asked every other question of a DRI series,
// round the VORs with a DME only; its truth is the lead radial worked out
// here from the aircraft's place on the arc (asin(r / (R - r)) before the
// final radial at 120 kt), and an answer passes within 2 radials.

#include <gtest/gtest.h>

#include <cmath>

#include "exercises/arcexercise.h"
#include "exercises/arcquiz.h"
#include "exercises/chart.h"
#include "exercises/quiz.h"

namespace {

TEST(ArcQuiz, EveryOtherQuestionAsksTheLeadRadialRoundAVorWithADme) {
  for (int station = AnyStation; station < static_cast<int>(BeaconTable.size()); ++station) {
    for (uint32_t n = 1; n <= 15; ++n) {
      const QuizSeries series = GenerateQuiz(n * 7919u, Pattern::Dri, station);
      ASSERT_EQ(series.questions.size(), static_cast<size_t>(QuizLength));
      EXPECT_EQ(series.station, IsDmeStation(station) ? station : AnyStation);
      for (size_t i = 0; i < series.questions.size(); ++i) {
        const Question& q = series.questions[i];
        EXPECT_TRUE(IsDmeStation(q.station)) << station << " n° " << n;
        EXPECT_EQ(q.kind == QuestionKind::ArcLeadRadial, i % 2 == 0) << i;
      }
    }
  }
}

TEST(ArcQuiz, TheTruthIsTheLeadRadialFromWhereTheAircraftStands) {
  const double r = 120 / 188.5;
  for (const int station : DmeArcStations()) {
    for (uint32_t n = 1; n <= 30; ++n) {
      for (const Question& q : GenerateQuiz(n, Pattern::Dri, station).questions) {
        if (q.kind != QuestionKind::ArcLeadRadial) continue;
        const double R = q.arcNm;
        EXPECT_TRUE(R == 6 || R == 8 || R == 10 || R == 12) << R;
        EXPECT_NEAR(std::hypot(q.position.x(), q.position.y()), R, 1e-9);
        const double side = q.arcDirection == ArcDirection::Clockwise ? 1 : -1;
        const double finalRadial = q.course - 180;
        const double lead = finalRadial - side * std::asin(r / (R - r)) * DegreesPerRadian;
        ASSERT_EQ(q.truth.size(), 1u);
        EXPECT_NEAR(SignedAngle(q.truth[0] - lead), 0, 0.5) << n;
        // On the arc before the lead, heading along it, inside the chart.
        const double before = SignedAngle(lead - RadialFrom(q.position)) * side;
        EXPECT_GE(before, ArcQuizMinBefore - 0.5);
        EXPECT_LE(before, ArcQuizMaxBefore + 0.5);
        EXPECT_NEAR(SignedAngle(q.heading - (RadialFrom(q.position) + side * 90)), 0, 0.5);
        EXPECT_GE(InsideVisibleChartNm(
                      BeaconOnChartNm(BeaconTable[static_cast<size_t>(q.station)]) + q.position),
                  PathMarginNm);
        EXPECT_EQ(q.navMode, 4);
      }
    }
  }
}

TEST(ArcQuiz, AnsweredWithinTwoRadials) {
  Question q{};
  q.kind = QuestionKind::ArcLeadRadial;
  q.station = DmeArcStations().front();
  q.arcNm = 10;
  q.course = 120;
  q.truth = {296};
  struct Row {
    const char* typed;
    AnswerVerdict verdict;
  } rows[] = {
      {"296", AnswerVerdict::Right},
      {"298", AnswerVerdict::Right},
      {"294", AnswerVerdict::Right},
      {"radial 297", AnswerVerdict::Right},
      {"299", AnswerVerdict::Wrong},
      {"293", AnswerVerdict::Wrong},
      {"300", AnswerVerdict::Wrong},
      {"cap 296", AnswerVerdict::NotUnderstood},
      {"QDM 296", AnswerVerdict::NotUnderstood},
      {"to", AnswerVerdict::NotUnderstood},
  };
  for (const Row& row : rows)
    EXPECT_EQ(CheckAnswer(q, QString::fromUtf8(row.typed)).verdict, row.verdict) << row.typed;
  // Across north as well.
  q.truth = {359};
  EXPECT_EQ(CheckAnswer(q, QStringLiteral("1")).verdict, AnswerVerdict::Right);
  EXPECT_EQ(CheckAnswer(q, QStringLiteral("3")).verdict, AnswerVerdict::Wrong);
  EXPECT_EQ(TruthText(q), QStringLiteral("radial 359"));
}

TEST(ArcQuiz, TheQuestionAsTheSchoolAsksIt) {
  for (uint32_t n = 1; n < 200; ++n) {
    for (const Question& q : GenerateQuiz(n, Pattern::Dri, 9).questions) {
      if (q.kind != QuestionKind::ArcLeadRadial) continue;
      EXPECT_TRUE(q.text.endsWith(
          QString::fromUtf8("Quel radial d'anticipation pour quitter l'arc\u00a0?")))
          << q.text.toStdString();
      if (q.arcNm == 10 && q.arcDirection == ArcDirection::Clockwise && q.course == 120) {
        EXPECT_EQ(q.text,
                  QString::fromUtf8("Arc 10\u00a0NM de CAV, horaire, QDM 120. "
                                    "Quel radial d'anticipation pour quitter l'arc\u00a0?"));
      }
      // The truth's line on the chart ends on the arc, at the lead radial.
      EXPECT_NEAR(RadialFrom(TruthPointNm(q)), q.truth[0] == 360 ? 0 : q.truth[0], 1e-6);
      EXPECT_NEAR(std::hypot(TruthPointNm(q).x(), TruthPointNm(q).y()), q.arcNm, 1e-9);
    }
  }
}

}  // namespace
