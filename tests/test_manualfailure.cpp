// What the manual says of "Panne en vol" is what the program does: the
// toggle named with the panel's own access letter, and the share of the
// planned flight the failure falls within.

#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>

#include "exercises/failure.h"
#include "fixtures.h"
#include "trainer/exercisepanel.h"

namespace {

// The manual's markup on one line, non-breaking spaces as plain ones.
QString ManualMarkup() {
  QFile file(":/manual/manuel.txt");
  EXPECT_TRUE(file.open(QIODevice::ReadOnly));
  return QString::fromUtf8(file.readAll()).replace(QChar(0x00A0), ' ').simplified();
}

TEST(ManualFailure, NamesTheToggleWithThePanelsAccessLetter) {
  SimulatorFixture fx;
  ExercisePanel panel(fx.s(), fx.f());
  const QString caption = panel.Failure->text();
  const qsizetype amp = caption.indexOf('&');
  ASSERT_GE(amp, 0);
  const QString said = QString("*%1* ([%2])").arg(QString(caption).remove('&'), caption[amp + 1]);
  EXPECT_TRUE(ManualMarkup().contains(said, Qt::CaseInsensitive)) << said.toStdString();
}

TEST(ManualFailure, GivesTheShareOfThePlannedFlightTheFailureFallsWithin) {
  const QRegularExpression share("entre (\\d+) % et (\\d+) % de sa durée prévue");
  const QRegularExpressionMatch m = share.match(ManualMarkup());
  ASSERT_TRUE(m.hasMatch());
  EXPECT_EQ(m.captured(1).toInt(), std::lround(100 * FailureEarliestShare));
  EXPECT_EQ(m.captured(2).toInt(), std::lround(100 * FailureLatestShare));
}

}  // namespace
