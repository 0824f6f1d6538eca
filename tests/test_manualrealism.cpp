// The manual's figures on realism are the program's: the cone's radius at
// the altitudes it names, the DME's reading over the station, the night's
// distance and bound, and the altitude field's steps and limits, each read
// from its sentence and compared with what the code computes.

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QStringList>

#include <cmath>
#include <vector>

#include "realism/cone.h"
#include "realism/needles.h"
#include "shell/manualtext.h"

namespace {

// The section's paragraphs, the markup's signs left out, every space plain.
QString SectionText(const QString& heading) {
  for (const manual::Page& page : manual::ManualPages())
    for (const manual::Section& section : page.sections)
      if (!section.heading.empty() && section.heading.front() == heading) {
        QString text;
        for (const QString& p : section.paragraphs) text += p + ' ';
        return text.replace(QChar(0x00a0), ' ').remove(QRegularExpression("[*\\[\\]{}]"));
      }
  ADD_FAILURE() << "no section " << heading.toStdString();
  return {};
}

// The numbers of the one match of `pattern` ("3 000" reads 3000, "0,6" 0.6).
std::vector<double> Numbers(const QString& heading, const QString& pattern) {
  const QRegularExpressionMatch m = QRegularExpression(pattern).match(SectionText(heading));
  EXPECT_TRUE(m.hasMatch()) << pattern.toStdString();
  std::vector<double> numbers;
  for (int i = 1; m.hasMatch() && i <= m.lastCapturedIndex(); ++i)
    numbers.push_back(m.captured(i).remove(' ').replace(',', '.').toDouble());
  return numbers;
}

double Tenths(double v) {
  return std::round(v * 10) / 10;
}

const QString Realism = QStringLiteral("Réalisme :");

TEST(ManualRealism, TheConesRadiusIsTheCodesAtBothAltitudes) {
  const std::vector<double> low = Numbers(Realism, "environ ([\\d,]+) NM de rayon à ([\\d ]+) ft");
  ASSERT_EQ(low.size(), 2u);
  EXPECT_EQ(low[0], Tenths(ConeRadiusNm(low[1])));
  const std::vector<double> high = Numbers(Realism, "ft, ([\\d,]+) NM à ([\\d ]+) ft\\)");
  ASSERT_EQ(high.size(), 2u);
  EXPECT_EQ(high[0], std::round(ConeRadiusNm(high[1])));
}

TEST(ManualRealism, TheDmeOverTheStationReadsTheHeightItNames) {
  const std::vector<double> over =
      Numbers(Realism, "en nautiques \\(([\\d,]+) NM à ([\\d ]+) ft\\)");
  ASSERT_EQ(over.size(), 2u);
  EXPECT_EQ(over[0], Tenths(SlantRangeNm(0, over[1])));
}

TEST(ManualRealism, TheNightsDistanceAndBoundAreTheCodes) {
  EXPECT_EQ(Numbers(Realism, "au-delà de (\\d+) NM d'un NDB"), std::vector<double>{NightEffectNm});
  EXPECT_EQ(Numbers(Realism, "jusqu'à (\\d+)° de part et d'autre"),
            std::vector<double>{NightWanderDegrees});
}

TEST(ManualRealism, TheAltitudeFieldStepsAsThePanelDoes) {
  const std::vector<double> field = Numbers(
      "Panneau de configuration :", "de (\\d+) ft en \\d+ ft entre ([\\d ]+) et ([\\d ]+) ft");
  EXPECT_EQ(field, (std::vector<double>{AltitudeStepFt, MinAltitudeFt, MaxAltitudeFt}));
}

}  // namespace
