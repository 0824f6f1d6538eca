// What the manual says of the idents is what the radios send: each chart
// station's code as the keyer keys it, in the paragraph of its kind, and the
// IDENT switches named with their own access letters.

#include <gtest/gtest.h>

#include <QRegularExpression>

#include "fixtures.h"
#include "nav/beacons.h"
#include "realism/morse.h"
#include "shell/manualtext.h"

namespace {

// Whitespace runs, the non-breaking spaces typed in the codes included, as
// one plain space.
QString Plain(const QString& markup) {
  return QString(markup).replace(QChar(0x00A0), ' ').simplified();
}

// The section on identifying a station, its paragraphs in plain spacing.
std::vector<QString> IdentParagraphs() {
  for (const manual::Page& page : manual::ManualPages())
    for (const manual::Section& section : page.sections)
      if (!section.heading.empty() &&
          section.heading.front().startsWith("Identifier une station")) {
        std::vector<QString> out;
        for (const QString& p : section.paragraphs) out.push_back(Plain(p));
        return out;
      }
  return {};
}

// The paragraph that starts with this text, or an empty one.
QString ParagraphStarting(const QString& start) {
  for (const QString& p : IdentParagraphs())
    if (p.startsWith(start)) return p;
  return {};
}

// "-.-." as the manual prints it: "−·−·".
QString Printed(const std::string& code) {
  QString out = QString::fromStdString(code);
  return out.replace('-', QChar(0x2212)).replace('.', QChar(0x00B7));
}

TEST(ManualIdents, GiveEveryStationsCodeAsTheKeyerKeysIt) {
  const QString vors = ParagraphStarting("Les VOR :");
  const QString ndbs = ParagraphStarting("Les NDB :");
  ASSERT_FALSE(vors.isEmpty());
  ASSERT_FALSE(ndbs.isEmpty());
  for (const Beacon& b : BeaconTable) {
    const std::string ident = StationIdent(b.kind, QString::fromLatin1(b.frequency));
    ASSERT_FALSE(ident.empty()) << b.mapLabel;
    const QString said =
        QString("« %1 : %2 »").arg(QString::fromStdString(ident), Printed(MorseOfText(ident)));
    const QString& own = b.kind == BeaconKind::Vor ? vors : ndbs;
    EXPECT_TRUE(own.contains(said)) << said.toStdString();
    // BRY is both a VOR and an NDB: only it is in both paragraphs.
    if (ident != "BRY") {
      EXPECT_FALSE((b.kind == BeaconKind::Vor ? ndbs : vors).contains(said)) << said.toStdString();
    }
  }
  // No code beyond the chart's: five VOR, six NDB.
  EXPECT_EQ(vors.count("« "), 5);
  EXPECT_EQ(ndbs.count("« "), 6);
}

TEST(ManualIdents, NameEachSwitchWithItsAccessLetter) {
  SimulatorFixture fx;
  QString text;
  for (const QString& p : IdentParagraphs()) text += p + ' ';
  for (const auto& [button, box] :
       {std::pair{fx.f().NavIdent, "NAV"}, std::pair{fx.f().AdfIdent, "ADF"}}) {
    const QString said = QString("boîtier %1 ([%2])").arg(box).arg(button->AccessKey());
    EXPECT_TRUE(text.contains(said)) << said.toStdString();
    EXPECT_EQ(button->text().remove('&'), "IDENT");
  }
}

}  // namespace
