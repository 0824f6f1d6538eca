// The embedded pictures: found by name whatever the case, stretched onto
// their target, transparent around the aircraft.

#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>

#include "nav/beacons.h"
#include "resources/pictures.h"

namespace {

TEST(Pictures, EveryNameTheWindowsAskForAnswers) {
  for (const char* name : {"carte", "vor2", "adf", "gyro", "bandeau", "boite_dme", "boite_nav",
                           "boite_adf", "couverture", "titre", "vor_accueil", "go_allume",
                           "go_eteint", "mainicon", "glyphe_ok", "glyphe_aide", "glyphe_abandon"})
    EXPECT_TRUE(pictures::Exists(name)) << name;
  for (int i = 0; i <= 24; ++i) EXPECT_TRUE(pictures::Exists(QString("acft%1").arg(i))) << i;
}

TEST(Pictures, NamesAreFoundWithoutRegardToCase) {
  const QImage lower = pictures::Render("carte", {64, 41});
  EXPECT_EQ(pictures::Render("CARTE", {64, 41}), lower);
  EXPECT_EQ(pictures::Render("Carte", {64, 41}), lower);
  EXPECT_EQ(pictures::Render("ACFT7", {40, 40}), pictures::Render("acft7", {40, 40}));
}

TEST(Pictures, OnlyTheTwentyFiveSymbolNamesAnswer) {
  EXPECT_FALSE(pictures::Exists("acft25"));
  EXPECT_FALSE(pictures::Exists("acft07"));
  EXPECT_FALSE(pictures::Exists("acft-1"));
  EXPECT_FALSE(pictures::Exists("nothing"));
}

TEST(Pictures, TheFirstAndLastSymbolBothPointNorth) {
  EXPECT_EQ(pictures::Render("acft0", {67, 66}), pictures::Render("acft24", {67, 66}));
}

TEST(Pictures, SymbolsAreTurnedFifteenDegreesAStepAboutTheFrameCentre) {
  // acft6 points east: the drawing turned a quarter turn; its painted extent
  // keeps its centre.
  auto extent = [](const QImage& img) {
    QRect r;
    for (int y = 0; y < img.height(); ++y)
      for (int x = 0; x < img.width(); ++x)
        if (qAlpha(img.pixel(x, y)) > 128) r |= QRect(x, y, 1, 1);
    return r;
  };
  const QRect north = extent(pictures::Render("acft0", {96, 96}));
  const QRect east = extent(pictures::Render("acft6", {96, 96}));
  EXPECT_NEAR(north.width(), east.height(), 2);
  EXPECT_NEAR(north.height(), east.width(), 2);
  EXPECT_NEAR(north.center().x(), east.center().x(), 2);
  EXPECT_NEAR(north.center().y(), east.center().y(), 2);
}

TEST(Pictures, SymbolsAreTransparentAroundTheAircraft) {
  const QImage symbol = pictures::Render("acft3", {67, 66});
  EXPECT_EQ(symbol.format(), QImage::Format_ARGB32_Premultiplied);
  EXPECT_EQ(qAlpha(symbol.pixel(0, 0)), 0);
  EXPECT_EQ(qAlpha(symbol.pixel(66, 65)), 0);
  EXPECT_GT(qAlpha(symbol.pixel(33, 33)), 0);
}

TEST(Pictures, TheChartIsStretchedOntoTheWholeTarget) {
  // A target of another aspect ratio is filled, not letterboxed.
  const QImage wide = pictures::RenderOpaque("carte", {400, 100}, Qt::magenta);
  for (QPoint p : {QPoint(0, 0), QPoint(399, 0), QPoint(0, 99), QPoint(399, 99), QPoint(200, 50)})
    EXPECT_NE(wide.pixelColor(p), QColor(Qt::magenta)) << p.x() << "," << p.y();
}

// The student tunes what the chart prints: every beacon's label is on the
// chart, its frequency is the one that tunes it, and "(D)" marks exactly the
// VORs whose DME the window shows.
TEST(Pictures, TheChartLabelsEveryBeaconWithTheFrequencyThatTunesIt) {
  QFile file(":/pictures/carte.svg");
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QString svg = QString::fromUtf8(file.readAll());
  QStringList printed;
  const QRegularExpression text(R"(<text x="[0-9.]+" y="[0-9.]+">([^<]*)</text>)");
  for (const QRegularExpressionMatch& m : text.globalMatch(svg)) printed << m.captured(1);

  for (const Beacon& b : BeaconTable) {
    const QString label = b.mapLabel;
    EXPECT_TRUE(printed.contains(label)) << b.mapLabel;
    EXPECT_EQ(label.startsWith("(D)"), b.dme) << b.mapLabel;
    // The chart shortens "112.90" to "112.9"; a number compares them.
    const QString printedFrequency = label.section(' ', -1);
    EXPECT_EQ(printedFrequency.toDouble(), QString(b.frequency).toDouble()) << b.mapLabel;
  }
}

TEST(Pictures, TheChartRenderedOnAWorkerIsTheChartRenderedHere) {
  // One band: the way the chart is rendered on an unscaled screen.
  EXPECT_EQ(pictures::StartRenderOpaque("carte", {640, 407}, Qt::white, 1).Result(),
            pictures::RenderOpaque("carte", {640, 407}, Qt::white));
}

}  // namespace
