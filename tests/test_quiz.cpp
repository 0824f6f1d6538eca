// The quiz's series drawn from their numbers: reproducible, placed where the
// student sees the aircraft, asking only what the station can answer, and
// the answers read as a student types them.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "exercises/chart.h"
#include "exercises/quiz.h"
#include "nav/bearing.h"
#include "toolkit/layout.h"

namespace {

// Requests loops over these, so a pattern added here enters every test built on it, including the
// counts of questions per pattern below.
constexpr Pattern Patterns[] = {Pattern::Bases, Pattern::Tti, Pattern::Tri};

struct Request {
  uint32_t number;
  Pattern pattern;
  // An index into BeaconTable, or AnyStation to leave the choice to the generator.
  int station;
};

// Each pattern, on each station and on any, for a sample of numbers.
std::vector<Request> Requests(uint32_t numbers) {
  // The station loop starts at AnyStation and runs through the table, which relies on AnyStation
  // being the value just before index 0. Multiplying by 7919 spreads the sample: n = 1, 2, 3 ask
  // for 7919, 15838 and 23757 instead of neighbouring numbers.
  std::vector<Request> requests;
  for (uint32_t n = 1; n <= numbers; ++n)
    for (const Pattern p : Patterns)
      for (int s = AnyStation; s < static_cast<int>(BeaconTable.size()); ++s)
        requests.push_back({n * 7919u, p, s});
  return requests;
}

// Takes a question's station, which is a real index. AnyStation would turn into a huge index in
// the cast, so do not pass a request's station here.
BeaconKind KindOf(int station) {
  return BeaconTable[static_cast<size_t>(station)].kind;
}

// Groups the two interception kinds, the ones for which the course and intercept angle are
// checked.
bool Intercept(QuestionKind k) {
  return k == QuestionKind::InterceptInbound || k == QuestionKind::InterceptOutbound;
}

}  // namespace

TEST(Quiz, TheSameNumberGivesTheSameSeries) {
  for (const Request& r : Requests(10)) {
    // Two separate calls with the same arguments: any state kept between calls, or any other
    // source of chance, would make them differ.
    const QuizSeries a = GenerateQuiz(r.number, r.pattern, r.station);
    const QuizSeries b = GenerateQuiz(r.number, r.pattern, r.station);
    ASSERT_EQ(a.questions.size(), b.questions.size());
    for (size_t i = 0; i < a.questions.size(); ++i) {
      const Question &x = a.questions[i], &y = b.questions[i];
      EXPECT_EQ(x.kind, y.kind);
      EXPECT_EQ(x.station, y.station);
      EXPECT_EQ(x.position, y.position) << r.number << " question " << i;
      EXPECT_EQ(x.heading, y.heading);
      EXPECT_EQ(x.obs, y.obs);
      EXPECT_EQ(x.text, y.text);
      EXPECT_EQ(x.truth, y.truth);
    }
  }
  // And another number, another series.
  EXPECT_NE(GenerateQuiz(1, Pattern::Bases, AnyStation).questions.front().position,
            GenerateQuiz(2, Pattern::Bases, AnyStation).questions.front().position);
}

// Pinned: mt19937's sequence is the standard's and the mapping to ranges the
// program's own, so these hold on every machine.
TEST(Quiz, PinnedQuestionsOfKnownNumbers) {
  // Each row fixes one question of one series. The truths can be checked by hand: intercepting
  // radial 220 outbound at 30° gives 220 + 30 = 250, QDM 260 at 45° gives 260 - 45 = 215, and QDM
  // 247 has the reciprocal QDR 067. Drawing random numbers in another order or quantity changes
  // these rows even if the new questions are valid, and a series number would then no longer
  // recall the same series.
  struct Row {
    uint32_t number;
    Pattern pattern;
    int station;
    int question;
    const char* text;
    const char* truth;
  } rows[] = {
      {48213, Pattern::Bases, AnyStation, 0, "Sur PGS, TO ou FROM ?", "FROM"},
      {48213, Pattern::Bases, AnyStation, 5, "Sur quel radial de CAV êtes-vous ?", "radial 338"},
      {48213, Pattern::Tri, 7, 0,
       "Quel cap pour intercepter le radial 220 de CLM en éloignement à 30° ?", "cap 250"},
      {1, Pattern::Bases, 2, 0, "QDM de MV ?", "QDM 179"},
      {1, Pattern::Tti, AnyStation, 0, "Quel cap pour intercepter le QDM 260 de OYE à 45° ?",
       "cap 215"},
      {2, Pattern::Bases, 7, 0, "Lisez le RMI : QDM et QDR de CLM", "QDM 247, QDR 067"},
  };
  for (const Row& r : rows) {
    const QuizSeries series = GenerateQuiz(r.number, r.pattern, r.station);
    // at() throws on an index beyond the series, so a series that is too short fails the test
    // instead of reading past its end.
    const Question& q = series.questions.at(r.question);
    EXPECT_EQ(q.text, QString::fromUtf8(r.text)) << r.number;
    EXPECT_EQ(TruthText(q), QString::fromUtf8(r.truth)) << r.number;
  }
}

TEST(Quiz, TenQuestionsOnStationsThatCanAnswerThem) {
  for (const Request& r : Requests(20)) {
    const QuizSeries series = GenerateQuiz(r.number, r.pattern, r.station);
    ASSERT_EQ(series.questions.size(), static_cast<size_t>(QuizLength));
    // The series keeps the station as it was asked for, AnyStation included, while each question
    // carries the station actually drawn.
    EXPECT_EQ(series.station, r.station);
    for (const Question& q : series.questions) {
      if (r.station != AnyStation) {
        EXPECT_EQ(q.station, r.station);
      }
      // The kind is taken from the question's own station, since the request may have named none.
      const BeaconKind kind = KindOf(q.station);
      // Ties each kind of question to an instrument that can answer it. As the checks show, mode 1
      // goes with a VOR and 2 with an NDB, while the RMI is 4 for a VOR and 3 for an NDB.
      switch (q.kind) {
        case QuestionKind::Radial:
        case QuestionKind::ToFrom:
          EXPECT_EQ(kind, BeaconKind::Vor) << r.number;
          EXPECT_EQ(q.navMode, 1);
          break;
        case QuestionKind::AdfQdm:
          EXPECT_EQ(kind, BeaconKind::Ndb) << r.number;
          EXPECT_EQ(q.navMode, 2);
          break;
        case QuestionKind::RmiQdmQdr:
          // The RMI's needle of the station's own receiver.
          EXPECT_EQ(q.navMode, kind == BeaconKind::Vor ? 4 : 3);
          break;
        case QuestionKind::InterceptInbound:
        case QuestionKind::InterceptOutbound:
          // An interception may be flown on either instrument of the station's kind, so two modes
          // are accepted where the other kinds allow one.
          if (kind == BeaconKind::Vor) {
            EXPECT_TRUE(q.navMode == 1 || q.navMode == 4) << q.navMode;
          } else {
            EXPECT_TRUE(q.navMode == 2 || q.navMode == 3) << q.navMode;
          }
          break;
        case QuestionKind::ArcLeadRadial:  // DRI's: tests/test_arcquiz.cpp
          EXPECT_EQ(kind, BeaconKind::Vor) << r.number;
          break;
        case QuestionKind::HoldEntry:
          EXPECT_EQ(q.navMode, kind == BeaconKind::Vor ? 4 : 3);
          break;
      }
    }
  }
}

TEST(Quiz, EachPatternAsksItsOwnQuestions) {
  for (const Request& r : Requests(20)) {
    // Counts by adding comparisons, each worth 0 or 1. Every question that is not an interception
    // counts as orientation, so the three counts add up to the length of the series.
    int inbound = 0, outbound = 0, orientation = 0;
    for (const Question& q : GenerateQuiz(r.number, r.pattern, r.station).questions) {
      inbound += q.kind == QuestionKind::InterceptInbound;
      outbound += q.kind == QuestionKind::InterceptOutbound;
      orientation += !Intercept(q.kind);
    }
    // Tti and Tri give half their series to their own interception and the rest to orientation: a
    // series of ten has five of each. The other interception must not appear at all, hence the 0.
    EXPECT_EQ(inbound, r.pattern == Pattern::Tti ? QuizLength / 2 : 0) << r.number;
    EXPECT_EQ(outbound, r.pattern == Pattern::Tri ? QuizLength / 2 : 0) << r.number;
    EXPECT_EQ(orientation, r.pattern == Pattern::Bases ? QuizLength : QuizLength / 2);
  }
  // Bases asks every one of its four questions over a few series.
  std::vector<int> asked(4);
  // The kind's value is used as an index, which needs the four kinds Bases asks to be the first
  // four enumerators. at() throws if Bases draws any other kind. Several series are pooled because
  // a single one may miss a kind by chance.
  for (uint32_t n = 1; n <= 5; ++n)
    for (const Question& q : GenerateQuiz(n, Pattern::Bases, AnyStation).questions)
      ++asked.at(static_cast<size_t>(q.kind));
  for (const int count : asked) EXPECT_GT(count, 0);
}

TEST(Quiz, DialSettingsAreThoseADialCanShow) {
  for (const Request& r : Requests(20))
    for (const Question& q : GenerateQuiz(r.number, r.pattern, r.station).questions) {
      // North is written 360, not 0, for the heading and the OBS alike, so the ranges start at 1
      // and, in steps of five, at 5.
      EXPECT_GE(q.heading, 1);
      EXPECT_LE(q.heading, 360);
      EXPECT_EQ(q.obs % 5, 0) << q.obs;
      EXPECT_GE(q.obs, 5);
      EXPECT_LE(q.obs, 360);
      // Worked out from the position, so the checks below hold the OBS against where the aircraft
      // really is.
      const int radial = ReceivedRadial(q.position);
      if (q.kind == QuestionKind::ToFrom) {
        // Well clear of abeam, where TO and FROM swap.
        const double off = std::abs(SignedAngle(radial - q.obs));
        // off runs from 0 to 180 and 90 is abeam. Radial 100 with OBS 30 gives 70, just far enough
        // at 20 from abeam; OBS 20 would give 80 and fail.
        EXPECT_GE(std::abs(off - 90), 20) << r.number;
      }
      if (q.kind == QuestionKind::Radial) {
        // The bar off its stop: the radial is read from the OBS and the bar.
        const double off = std::abs(SignedAngle(radial - q.obs));
        // The bar centres on the selected radial and on its reciprocal, so the nearer of the two
        // counts: an offset of 175 leaves the bar 5 degrees from centre.
        EXPECT_LT(std::min(off, 180 - off), VorFullScaleDegrees) << r.number;
      }
      if (Intercept(q.kind)) {
        EXPECT_EQ(q.course % 5, 0);
        // Question texts name the angle, and the right heading depends on it, so an unset angle
        // would show up here.
        EXPECT_TRUE(q.interceptAngle == 30 || q.interceptAngle == 45);
      }
    }
}

// In the pixels of real layouts: the aircraft at least a mile inside the
// part of the map the window shows, 3 to 20 NM from its station.
TEST(Quiz, TheAircraftStandsWhereTheStudentSeesIt) {
  for (const int width : {800, 1024, 1920, 3840}) {
    const ScaleRatio r{width, MapImageDesignWidth};
    // Subtracts two scaled edges instead of scaling the height once, so that the result follows
    // the rounding of each edge, as laid-out controls do.
    const int height = r(MapImageDesignTop + MapImageDesignHeight) - r(MapImageDesignTop);
    // The visible part's edges, moved into the map image's own rows by taking off its scaled top.
    // They can then be compared directly with p, which is also counted from the image's top.
    const int shownTop = -r(MapImageDesignTop), shownBottom = r(312) - r(MapImageDesignTop);
    // Pixels in one nautical mile, the inverse of the scale: 0.05 NM a pixel would give 20 pixels.
    const double mile = 1 / static_cast<double>(NauticalMilesPerPixel(width));
    for (const Request& q : Requests(6))
      for (const Question& x : GenerateQuiz(q.number, q.pattern, q.station).questions) {
        // The position is in nautical miles from the station, so its length is the distance. The
        // small tolerance below lets a distance drawn right at a limit pass despite rounding in
        // floating point.
        const double nm = std::hypot(x.position.x(), x.position.y());
        EXPECT_GE(nm, QuizMinNm - 1e-9);
        EXPECT_LE(nm, QuizMaxNm + 1e-9);
        // The same margin of a mile checked in chart units, without any screen; the pixel check
        // below repeats it with each width's rounding.
        EXPECT_GE(InsideChartNm(BeaconOnChartNm(BeaconTable[x.station]) + x.position), 1);
        const Beacon& b = BeaconTable[static_cast<size_t>(x.station)];
        const QPointF station(MapFrameToPixelX(b.x, width), MapFrameToPixelY(b.y, height));
        const QPointF p = MapPixelFromStation(station, x.position, width);
        // Distance to the nearest of the four edges. It turns negative when the point lies beyond
        // any of them, so one comparison covers all sides.
        const double inside =
            std::min({p.x(), width - p.x(), p.y() - shownTop, shownBottom - p.y()});
        EXPECT_GE(inside, mile) << width << " n° " << q.number;
      }
  }
}

// The receivers round the radial from the pixels of each screen: the truth
// must be what they give everywhere, the ADF's and the RMI's QDM its
// reciprocal. The windows' own dials are checked in test_quizpanel.cpp.
TEST(Quiz, TheTruthIsWhatTheReceiversGiveOnEveryScreen) {
  for (const int width : {800, 1024, 1366, 1920, 2560, 3840}) {
    const ScaleRatio r{width, MapImageDesignWidth};
    const QSize map(width, r(MapImageDesignTop + MapImageDesignHeight) - r(MapImageDesignTop));
    for (const Request& q : Requests(4))
      for (const Question& x : GenerateQuiz(q.number, q.pattern, q.station).questions) {
        const Beacon& b = BeaconTable[static_cast<size_t>(x.station)];
        const QPointF station(MapFrameToPixelX(b.x, map.width()),
                              MapFrameToPixelY(b.y, map.height()));
        const QPointF p = MapPixelFromStation(station, x.position, width);
        // Asks the receiver code itself for the bearing at the aircraft's pixel, so the
        // generator's truth is compared with an independent calculation and not with its own
        // formula.
        const int radial = ReadBeacon(p.x(), p.y(), b.x, b.y, map, width, QString(), 0).bearing;
        // The QDM is the radial turned by half a circle: 70 gives 250 and 250 gives 70. The result
        // lies between 0 and 359.
        const int reciprocal = (radial + 180) % 360;
        switch (x.kind) {
          case QuestionKind::Radial:
            // Reducing both sides makes 360 and 0 the same direction; without it a truth written
            // 360 would differ from a reading of 0.
            EXPECT_EQ(x.truth.at(0) % 360, radial % 360) << width << " n° " << q.number;
            break;
          case QuestionKind::AdfQdm:
            EXPECT_EQ(x.truth.at(0) % 360, reciprocal) << width << " n° " << q.number;
            break;
          case QuestionKind::RmiQdmQdr:
            // An RMI question has two truths in a fixed order, QDM first and QDR second.
            // CheckAnswer's cases and the verdict's wording below use the same order.
            EXPECT_EQ(x.truth.at(0) % 360, reciprocal) << width << " n° " << q.number;
            EXPECT_EQ(x.truth.at(1) % 360, radial % 360) << width << " n° " << q.number;
            break;
          // The remaining kinds do not ask for a bearing read straight off the receiver, so there
          // is nothing here to compare.
          default:
            break;
        }
      }
  }
}

namespace {

// Builds a question with what checking an answer needs. Everything else is value-initialised, so
// the position is zero until a test sets it. A TO/FROM question leaves truth empty and uses toFrom
// instead.
Question Asked(QuestionKind kind, std::vector<int> truth, ToFrom toFrom = ToFrom::Neither) {
  Question q{};
  q.kind = kind;
  q.station = 7;
  q.truth = std::move(truth);
  q.toFrom = toFrom;
  return q;
}

}  // namespace

TEST(Quiz, AnswersAreReadAsTyped) {
  const Question radial = Asked(QuestionKind::Radial, {70});
  // Close to north on purpose: 002 is 4 degrees from 358 and must be right, 004 is 6 away and must
  // be wrong. A plain subtraction would find 356 and refuse both.
  const Question north = Asked(QuestionKind::AdfQdm, {358});
  const Question due = Asked(QuestionKind::Radial, {360});
  const Question rmi = Asked(QuestionKind::RmiQdmQdr, {70, 250});
  const Question to = Asked(QuestionKind::ToFrom, {}, ToFrom::To);
  const Question heading = Asked(QuestionKind::InterceptInbound, {100});
  using V = AnswerVerdict;
  // q is a reference, so the questions above must outlive the table. The rows fix the rules of
  // reading: 5 degrees off is still right and 6 is wrong, each RMI figure must pass by itself, and
  // bare RMI figures are taken as QDM then QDR. When the first is named QDR, the other is the QDM,
  // so "qdr 250 070" is right while "250 070" is wrong.
  struct Row {
    const char* name;
    const Question& q;
    const char* typed;
    V verdict;
  } rows[] = {
      {"bare", radial, "70", V::Right},
      {"three digits", radial, "070", V::Right},
      {"degree sign", radial, "70°", V::Right},
      {"ordinal sign", radial, "070º", V::Right},
      {"spaces", radial, "  070  ", V::Right},
      {"named", radial, "radial 070", V::Right},
      {"five over", radial, "075", V::Right},
      {"six over", radial, "076", V::Wrong},
      {"five under", radial, "065", V::Right},
      {"six under", radial, "064", V::Wrong},
      {"across north", north, "002", V::Right},
      {"across north, six", north, "004", V::Wrong},
      {"named QDM", north, "QDM 360", V::Right},
      {"zero for 360", due, "0", V::Right},
      {"360 for 360", due, "360", V::Right},
      {"reciprocal", radial, "250", V::Wrong},
      {"rmi named", rmi, "QDM 070 QDR 250", V::Right},
      {"rmi bare", rmi, "070 250", V::Right},
      {"rmi comma", rmi, "070, 250", V::Right},
      {"rmi named reversed", rmi, "QDR 250 QDM 070", V::Right},
      {"rmi qdr first alone", rmi, "qdr 250 070", V::Right},
      {"rmi swapped", rmi, "250 070", V::Wrong},
      {"rmi qdr off", rmi, "070 257", V::Wrong},
      {"to", to, "to", V::Right},
      {"TO", to, "TO", V::Right},
      {"from", to, "from", V::Wrong},
      {"FROM", to, "FROM", V::Wrong},
      {"heading", heading, "100", V::Right},
      {"heading named", heading, "cap 100", V::Right},
      // Not understood: asked again, not counted wrong.
      {"empty", radial, "", V::NotUnderstood},
      {"words", radial, "abc", V::NotUnderstood},
      {"two figures", radial, "070 080", V::NotUnderstood},
      {"decimal", radial, "70.5", V::NotUnderstood},
      {"beyond 360", radial, "400", V::NotUnderstood},
      {"huge", radial, "99999999999", V::NotUnderstood},
      {"named otherwise", radial, "QDM 070", V::NotUnderstood},
      {"heading for a radial", radial, "cap 070", V::NotUnderstood},
      {"sense for a radial", radial, "to", V::NotUnderstood},
      {"rmi one figure", rmi, "070", V::NotUnderstood},
      {"rmi three figures", rmi, "070 250 100", V::NotUnderstood},
      {"rmi twice named", rmi, "QDM QDR 070 250", V::NotUnderstood},
      {"sense with a figure", to, "to 070", V::NotUnderstood},
      {"both senses", to, "to from", V::NotUnderstood},
      {"sense misspelt", to, "tot", V::NotUnderstood},
      {"sense in French", to, "vers", V::NotUnderstood},
  };
  // Prints the row's name on failure, since many rows share a question and the verdict alone would
  // not tell which one failed.
  for (const Row& r : rows)
    EXPECT_EQ(CheckAnswer(r.q, QString::fromUtf8(r.typed)).verdict, r.verdict) << r.name;
}

TEST(Quiz, TheVerdictNamesTheAnswerAndTheTruth) {
  const Question radial = Asked(QuestionKind::Radial, {47});
  // The verdict writes figures with three digits however they were typed, so "47" comes back as
  // 047.
  EXPECT_EQ(VerdictText(radial, CheckAnswer(radial, "47")),
            QString::fromUtf8("Juste\u00a0: radial 047"));
  EXPECT_EQ(VerdictText(radial, CheckAnswer(radial, "120")),
            QString::fromUtf8("Faux\u00a0: vous avez dit 120, c’est 047"));
  const Question rmi = Asked(QuestionKind::RmiQdmQdr, {75, 255});
  // Typed QDR first, yet answered QDM first, and 60 is written 060. The QDR is within 5 degrees of
  // 255, but the QDM is 15 off, which makes the whole answer wrong.
  EXPECT_EQ(VerdictText(rmi, CheckAnswer(rmi, "QDR 250 QDM 60")),
            QString::fromUtf8(
                "Faux\u00a0: vous avez dit QDM 060, QDR 250\u00a0; c’est QDM 075, QDR 255"));
  const Question to = Asked(QuestionKind::ToFrom, {}, ToFrom::To);
  EXPECT_EQ(VerdictText(to, CheckAnswer(to, "from")),
            QString::fromUtf8("Faux\u00a0: vous avez dit FROM, c’est TO"));
  // An answer that is not understood gets a text naming the words that are accepted, instead of a
  // verdict.
  EXPECT_TRUE(VerdictText(to, CheckAnswer(to, "?")).contains("TO ou FROM"));
  // On the chart, the radial that decides TO/FROM with it.
  Question placed = to;
  // Ten miles due south of the station, since y grows northwards, which puts the aircraft on
  // radial 180. The label needs the position because TO by itself does not say where the aircraft
  // is.
  placed.position = {0, -10};
  EXPECT_EQ(ChartLabel(placed), "TO, radial 180");
  EXPECT_EQ(ChartLabel(radial), "radial 047");
}

TEST(Quiz, TenPointsARightAnswer) {
  // An empty series scores 0, so the score needs no answered question to be defined.
  EXPECT_EQ(QuizScore({}), 0);
  // Eight right answers out of ten; the place of the wrong ones does not matter.
  EXPECT_EQ(QuizScore({true, false, true, true, true, true, true, true, true, false}), 80);
  EXPECT_EQ(QuizScore(std::vector<bool>(10, true)), 100);
  EXPECT_EQ(QuestionTitle(3, 10), "Question 3/10");
  EXPECT_EQ(ReviewText(std::vector<bool>(10, true)), "Aucune erreur.");
  // Positions in the list count from 0 and questions from 1, so a wrong answer at index 1 is
  // question 2.
  EXPECT_EQ(ReviewText({true, false, true}), QString::fromUtf8("À revoir\u00a0: question 2."));
  // Several errors change the wording: the noun is plural, and commas separate the numbers up to
  // the last, which is joined by "et".
  EXPECT_EQ(ReviewText({true, false, true, false, false}),
            QString::fromUtf8("À revoir\u00a0: questions 2, 4 et 5."));
}
