// The manual's DME arc is the program's: the stations with a DME, the
// worked figures of a 10 NM arc at 120 kt, the rules of thumb, the criteria
// of DRI with their points and the figures they are judged against, each
// read from the sentence that gives it and compared with the code's own.

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QStringList>

#include <cmath>
#include <map>

#include "exercises/arccriteria.h"
#include "exercises/arcexercise.h"
#include "exercises/arcwatch.h"
#include "exercises/chart.h"
#include "exercises/quiz.h"
#include "nav/beacons.h"
#include "shell/manualtext.h"

namespace {

// The section's paragraphs, as they read: every space a plain one, the
// markup's signs kept.
QStringList Paragraphs(const QString& heading) {
  for (const manual::Page& page : manual::ManualPages())
    for (const manual::Section& section : page.sections)
      if (!section.heading.empty() && section.heading.front() == heading) {
        QStringList paragraphs;
        for (const QString& p : section.paragraphs)
          paragraphs += QString(p).replace(QChar(0x00A0), ' ');
        return paragraphs;
      }
  ADD_FAILURE() << "the manual has no section \"" << heading.toStdString() << '"';
  return {};
}

// The numbers of the one match of `pattern` in the section, the markup left
// out; a failure when there is none or several.
std::vector<double> Figures(const QString& heading, const QString& pattern) {
  const QRegularExpression re(pattern);
  std::vector<QRegularExpressionMatch> found;
  for (QString p : Paragraphs(heading))
    for (auto it = re.globalMatch(p.remove(QRegularExpression("[*\\[\\]{}]"))); it.hasNext();)
      found.push_back(it.next());
  if (found.size() != 1) {
    ADD_FAILURE() << found.size() << " matches of " << pattern.toStdString();
    return {};
  }
  std::vector<double> numbers;
  for (int i = 1; i <= found[0].lastCapturedIndex(); ++i)
    numbers.push_back(found[0].captured(i).replace(',', '.').toDouble());
  return numbers;
}

double Figure(const QString& heading, const QString& pattern) {
  const std::vector<double> n = Figures(heading, pattern);
  return n.empty() ? std::nan("") : n.front();
}

double Tenths(double v) {
  return std::round(v * 10) / 10;
}

TEST(ManualArc, NamesTheStationsWithADme) {
  QStringList idents;
  for (const int s : DmeArcStations()) idents << StationIdent(BeaconTable[static_cast<size_t>(s)]);
  const QString last = idents.takeLast();
  const QString sentence =
      QStringLiteral("Seuls %1 et %2 ont un DME").arg(idents.join(QStringLiteral(", ")), last);
  EXPECT_TRUE(Paragraphs(QStringLiteral("L'arc DME :")).join(' ').contains(sentence));
}

TEST(ManualArc, TheWorkedArcIsTheGeometrysOwn) {
  const QString h = QStringLiteral("L'arc DME :");
  const ArcTask ten{10, ArcDirection::Clockwise, 200, 300, RadialSense::Inbound};
  const ArcFigures f = ArcFiguresOf(ten, 120);
  EXPECT_EQ(Figure(h, "la vitesse divisée par ([\\d,]+)"), RateOneRadiusKnotsPerNm);
  EXPECT_EQ(Figure(h, "([\\d,]+) NM à 120 kt\\. En rapprochement"),
            std::round(f.turnRadiusNm * 100) / 100);
  const std::vector<double> join =
      Figures(h, "commencez donc le virage à ([\\d,]+) NM ; en éloignement, à ([\\d,]+) NM");
  ASSERT_EQ(join.size(), 2u);
  EXPECT_EQ(join[0], Tenths(ArcJoinTurnDme(10, f.turnRadiusNm, RadialSense::Inbound)));
  EXPECT_EQ(join[1], Tenths(ArcJoinTurnDme(10, f.turnRadiusNm, RadialSense::Outbound)));
  EXPECT_EQ(Figure(h, "soit ([\\d,]+)° pour un arc de 10 NM"), Tenths(f.leadAngle));
}

TEST(ManualArc, TheRulesOfThumbAreTheHelps) {
  const QString h = QStringLiteral("L'arc DME :");
  const std::vector<double> half =
      Figures(h, "d'anticipation du virage vaut ([\\d,]+) NM jusqu'à (\\d+) kt");
  ASSERT_EQ(half.size(), 2u);
  EXPECT_EQ(half[0], HalfMileLeadNm);
  EXPECT_EQ(half[1], HalfMileLeadMaxGroundSpeedKt);
  EXPECT_EQ(Figure(h, "la vitesse sol divisée par (\\d+)"), 120 / GroundSpeedLeadNm(120));
  EXPECT_EQ(Figure(h, "\\(([\\d,]+) NM à 120 kt\\)"), GroundSpeedLeadNm(120));
  EXPECT_EQ(Figure(h, "(\\d+) divisé par le DME"), 10 * RadialsPerNm(10));
  EXPECT_EQ(Figure(h, "(\\d+) radiaux par NM sur un arc de 10 NM"), RadialsPerNm(10));
}

// Every weighed criterion named in bold with its points, the measure named
// without, and the figures they are judged against.
TEST(ManualArc, TheCriteriaOfDriWithTheirPointsAndFigures) {
  const QString h = QStringLiteral("Critères du DRI :");
  Exercise e{};
  e.task = Task::DmeArc;
  e.station = DmeArcStations().front();
  std::map<std::string, double> code, manual;
  for (const Criterion& c : JudgeArc(e, EleveProfile, {{0, QPointF(0, 5), 0, 0}}))
    if (RuleOf(c.kind).weight > 0)
      code[QString(c.name).replace(QChar(0x00A0), ' ').toStdString()] = RuleOf(c.kind).weight;
  const QRegularExpression named("\\*([^*]+)\\* \\((\\d+) points");
  for (const QString& p : Paragraphs(h))
    for (auto it = named.globalMatch(p); it.hasNext();) {
      const QRegularExpressionMatch m = it.next();
      manual[m.captured(1).toStdString()] = m.captured(2).toDouble();
    }
  EXPECT_EQ(manual, code);
  EXPECT_TRUE(Paragraphs(h).join(' ').contains(
      QStringLiteral("*%1* du même passage est donné à titre indicatif, sans points")
          .arg(QString::fromUtf8(RuleOf(CriterionKind::ArcDmeRms).name))));

  EXPECT_EQ(Figure(h, "géométrie, réussi à ([\\d,]+) NM près"), ArcJoinWithinNm);
  EXPECT_EQ(Figure(h, "quitte, réussi à ([\\d,]+) NM ou moins"), ArcDmeWithinNm);
  EXPECT_EQ(Figure(h, "réussi à (\\d+) radiaux près"), ArcLeadWithinRadials);
  EXPECT_EQ(Figure(h, "jusqu'à (\\d+) s après être établi"), RollOutSeconds);
  EXPECT_EQ(Figure(h, "établi, réussi à (\\d+)° ou moins"), OvershootDegrees);
  EXPECT_EQ(Figure(h, "le radial final de plus de (\\d+)°"), ArcPastFinalDegrees);
  EXPECT_EQ(Figure(QStringLiteral("Questions :"), "juste à (\\d+) radiaux près"),
            ArcLeadToleranceRadials);
}

}  // namespace
