// The manual's figures are the program's: the points of every criterion of
// each pattern, the figures the criteria are judged against, the profiles'
// bands, the pass mark and the intercept rule, each read from the sentence
// of the manual that gives it and compared with the constant the code uses.

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QStringList>

#include <cmath>
#include <map>
#include <set>

#include "exercises/criteria.h"
#include "exercises/intercept.h"
#include "exercises/profiles.h"
#include "exercises/watches.h"
#include "nav/beacons.h"
#include "shell/manualtext.h"

namespace {

// The paragraphs of the section whose heading starts with this line, in the
// file's markup, every space a plain one.
QStringList Paragraphs(const QString& heading) {
  for (const manual::Page& page : manual::ManualPages())
    for (const manual::Section& section : page.sections) {
      if (section.heading.empty() || section.heading.front() != heading) continue;
      QStringList paragraphs;
      for (const QString& p : section.paragraphs)
        paragraphs += QString(p).replace(QChar(0x00A0), ' ');
      return paragraphs;
    }
  ADD_FAILURE() << "the manual has no section \"" << heading.toStdString() << '"';
  return {};
}

// A paragraph as it reads, the markup's signs left out.
QString Plain(QString paragraph) {
  return paragraph.remove(QRegularExpression("[*\\[\\]{}]"));
}

double FrenchNumber(const QString& text) {
  return QString(text).replace(',', '.').toDouble();
}

// The numbers the one sentence of the section that matches `pattern` gives
// in its groups; none, with a failure, when no sentence or several match.
std::vector<double> Figures(const QString& heading, const QString& pattern) {
  const QRegularExpression re(pattern);
  EXPECT_TRUE(re.isValid()) << pattern.toStdString();
  std::vector<QRegularExpressionMatch> found;
  for (const QString& paragraph : Paragraphs(heading))
    for (auto it = re.globalMatch(Plain(paragraph)); it.hasNext();) found.push_back(it.next());
  if (found.size() != 1) {
    ADD_FAILURE() << found.size() << " sentences of \"" << heading.toStdString() << "\" match "
                  << pattern.toStdString();
    return {};
  }
  std::vector<double> numbers;
  for (int i = 1; i <= found[0].lastCapturedIndex(); ++i)
    numbers.push_back(FrenchNumber(found[0].captured(i)));
  return numbers;
}

double Figure(const QString& heading, const QString& pattern) {
  const std::vector<double> numbers = Figures(heading, pattern);
  return numbers.empty() ? std::nan("") : numbers.front();
}

int StationOfKind(BeaconKind kind) {
  for (std::size_t i = 0; i < BeaconTable.size(); ++i)
    if (BeaconTable[i].kind == kind) return static_cast<int>(i);
  return 0;
}

// The criteria the code judges a task on over a station of this kind: every
// one is judged, passed or not, on any record.
std::vector<Criterion> Judged(Task task, BeaconKind kind) {
  Exercise e{};
  e.task = task;
  e.station = StationOfKind(kind);
  e.course = 90;
  e.sense =
      task == Task::OverheadOutbound || task == Task::RadialToRadial ? ToFrom::From : ToFrom::To;
  e.firstRadial = 270;
  const FlightRecord record{{0, QPointF(-5, 0), 90, 90}, {1.0 / 3, QPointF(-4.99, 0), 90, 90}};
  return JudgeFlight(e, EleveProfile, record);
}

struct PatternCriteria {
  const char* name;
  const char* heading;
  std::vector<Task> tasks;
};
void PrintTo(const PatternCriteria& p, std::ostream* os) {
  *os << p.name;
}

class ManualCriteria : public testing::TestWithParam<PatternCriteria> {};

// Every criterion of the pattern's tasks is named in bold with its points,
// "*Cap d'interception* (15 points", and no other is.
TEST_P(ManualCriteria, NameEveryCriterionWithTheWeightOfTheScore) {
  std::map<std::string, double> code;
  for (const Task task : GetParam().tasks)
    for (const BeaconKind kind : {BeaconKind::Vor, BeaconKind::Ndb})
      for (const Criterion& c : Judged(task, kind))
        code[c.name.toStdString()] = RuleOf(c.kind).weight;
  ASSERT_FALSE(code.empty());

  std::map<std::string, double> manual;
  const QRegularExpression named("\\*([^*]+)\\* \\((\\d+) points");
  for (const QString& paragraph : Paragraphs(GetParam().heading))
    for (auto it = named.globalMatch(paragraph); it.hasNext();) {
      const QRegularExpressionMatch m = it.next();
      const std::string name = m.captured(1).toStdString();
      EXPECT_EQ(manual.count(name), 0u) << name << " is named twice";
      manual[name] = m.captured(2).toDouble();
    }
  EXPECT_EQ(manual, code);
}

INSTANTIATE_TEST_SUITE_P(
    Patterns, ManualCriteria,
    testing::Values(PatternCriteria{"Bases", "Critères des Bases :", {Task::Homing, Task::HoldQdm}},
                    PatternCriteria{"Tti", "Critères du TTI :", {Task::InterceptInbound}},
                    PatternCriteria{"Tri",
                                    "Critères du TRI :",
                                    {Task::OverheadOutbound, Task::RadialToRadial}}),
    [](const auto& info) { return std::string(info.param.name); });

double TotalWeight(Task task, BeaconKind kind) {
  double total = 0;
  for (const Criterion& c : Judged(task, kind)) total += RuleOf(c.kind).weight;
  return total;
}

TEST(ManualCriteria, TheOutboundTotalsAreTheWeightsTheScoreIsTakenOver) {
  const std::vector<double> totals =
      Figures("Critères du TRI :", "font (\\d+) points en tout, (\\d+) sur une NDB");
  ASSERT_EQ(totals.size(), 2u);
  for (const Task task : {Task::OverheadOutbound, Task::RadialToRadial}) {
    EXPECT_EQ(totals[0], TotalWeight(task, BeaconKind::Vor));
    EXPECT_EQ(totals[1], TotalWeight(task, BeaconKind::Ndb));
  }
}

// A figure of the manual, the sentence that gives it, and the code's value.
struct Said {
  const char* name;
  const char* heading;
  const char* pattern;
  double value;
};
void PrintTo(const Said& s, std::ostream* os) {
  *os << s.name;
}

class ManualFigure : public testing::TestWithParam<Said> {};

TEST_P(ManualFigure, IsTheCodesOwn) {
  EXPECT_EQ(Figure(GetParam().heading, GetParam().pattern), GetParam().value);
}

INSTANTIATE_TEST_SUITE_P(
    Figures, ManualFigure,
    testing::Values(
        Said{"PassMark", "Critères et note :", "réussi à partir de (\\d+) sur 100", PassMark},
        Said{"Cone", "Critères et note :", "À ([\\d,]+) NM de la station ou moins", ConeRadiusNm},
        Said{"InsideShare", "Critères et note :", "au moins (\\d+) % du temps", InsideSharePercent},
        Said{"Homing", "Critères des Bases :", "Ralliement de la station.*réussi à ([\\d,]+) NM",
             HomingWithinNm},
        Said{"HoldSeconds", "Critères des Bases :", "\\((\\d+) s\\) à partir", HoldSeconds},
        Said{"HoldStartBand", "Critères des Bases :", "entre dans ±(\\d+)°",
             EstablishedWatch::BandDegrees},
        Said{"HeldHeading", "Critères du TTI :", "tenu au moins (\\d+) s", HeldHeadingSeconds},
        Said{"Overshoot", "Critères du TTI :", "Dépassement en fin de virage.*réussi à (\\d+)°",
             OvershootDegrees},
        Said{"RollOut", "Critères du TTI :", "à (\\d+) s après être établi", RollOutSeconds},
        Said{"Establish", "Critères du TTI :", "réussi en (\\d+) s ou moins",
             EstablishWithinSeconds},
        Said{"ConeHeading", "Critères du TRI :", "Cap tenu dans le cône.*réussi à (\\d+)°",
             ConeHeadingDegrees},
        Said{"EstablishedBand", "Ce que Balise surveille :", "reste dans ±(\\d+)° pendant",
             EstablishedWatch::BandDegrees},
        Said{"EstablishedSeconds", "Ce que Balise surveille :", "pendant (\\d+) s de temps",
             EstablishedWatch::HoldSeconds},
        Said{"VorFullScale", "Profils de tolérance :", "bute à (\\d+)°", VorFullScaleDegrees}),
    [](const auto& info) { return std::string(info.param.name); });

// Each profile's paragraph, opening on its name in guillemets, gives its
// three bands.
TEST(ManualProfiles, EachProfileIsGivenWithItsThreeBands) {
  for (const ToleranceProfile& profile : ToleranceProfiles) {
    const QString opening = QStringLiteral("^« %1 »").arg(QString::fromUtf8(profile.name));
    SCOPED_TRACE(profile.name);
    EXPECT_EQ(Figure("Profils de tolérance :", opening + ".*?([\\d,]+)° sur le VOR"),
              profile.vorDegrees);
    EXPECT_EQ(Figure("Profils de tolérance :", opening + ".*?([\\d,]+)° sur l'ADF ou le RMI"),
              profile.adfDegrees);
    EXPECT_EQ(Figure("Profils de tolérance :", opening + ".*?([\\d,]+)° de cap"),
              profile.headingDegrees);
  }
}

// The root mean square passes within a share of the band: the manual gives
// that share's degrees for each profile.
TEST(ManualProfiles, TheMeanSquareBoundIsTheShareOfEachBand) {
  const std::vector<double> said = Figures(
      "Critères et note :",
      "([\\d,]+)° sur le VOR et ([\\d,]+)° sur l'ADF en « Élève », ([\\d,]+)° en « Examen IR »");
  ASSERT_EQ(said.size(), 3u);
  EXPECT_EQ(said[0], RmsShareOfBand * BandDegrees(EleveProfile, Reading::Vor));
  EXPECT_EQ(said[1], RmsShareOfBand * BandDegrees(EleveProfile, Reading::Adf));
  // One figure for both readings of the exam, which the code must share.
  EXPECT_EQ(said[2], RmsShareOfBand * BandDegrees(ExamenIrProfile, Reading::Vor));
  EXPECT_EQ(said[2], RmsShareOfBand * BandDegrees(ExamenIrProfile, Reading::Adf));
}

// The intercept rule as the manual words it, taken at its own figures.
TEST(ManualIntercept, TheRuleAsWordedIsTheCodesRule) {
  const QString heading = "Le cap d'interception :";
  const double small = Figure(heading, "jusqu'à (\\d+)° d'écart, interceptez à trois fois");
  const std::vector<double> example = Figures(heading, "\\((\\d+)° pour (\\d+)° d'écart\\)");
  const std::vector<double> middle = Figures(heading, "de (\\d+) à (\\d+)°, à (\\d+)°");
  const std::vector<double> wide = Figures(
      heading, "au-delà de (\\d+)°, à (\\d+)°, puis à (\\d+)° une fois l'écart revenu à (\\d+)°");
  const double doubledAtMost = Figure(heading, "deux fois l'écart \\((\\d+)° au plus\\)");
  ASSERT_EQ(example.size(), 2u);
  ASSERT_EQ(middle.size(), 3u);
  ASSERT_EQ(wide.size(), 4u);

  EXPECT_EQ(InterceptAngle(small), 3 * small);
  EXPECT_EQ(InterceptAngle(example[1]), example[0]);
  EXPECT_EQ(example[0], 3 * example[1]);
  EXPECT_EQ(middle[0], small);
  EXPECT_EQ(InterceptAngle(middle[0] + 0.5), middle[2]);
  EXPECT_EQ(InterceptAngle(middle[1]), middle[2]);
  EXPECT_EQ(wide[0], middle[1]);
  EXPECT_EQ(InterceptAngle(wide[0] + 0.5), wide[1]);
  EXPECT_EQ(InterceptAngleClosing(wide[0] + 0.5), wide[2]);
  EXPECT_EQ(wide[3], wide[0]);
  EXPECT_EQ(DoubledAngleOff(small), 2 * small);
  EXPECT_EQ(DoubledAngleOff(doubledAtMost), doubledAtMost);
}

}  // namespace
