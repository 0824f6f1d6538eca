// The manual's markup as its editors write it: emphasis, the spaces French
// typography keeps unbroken, and the file's pages, sections and paragraphs.

#include <gtest/gtest.h>

#include "shell/manualtext.h"

namespace {

using manual::Ink;

// A word as "ink:text" runs joined by '|', the non-breaking space shown as '~'.
std::string Spell(const manual::Runs& word) {
  // Indexed by the numeric value of Ink, so the order here must follow the enumerators; an ink
  // added beyond the sixth would read past the end.
  static const char* const names[] = {"body", "bold", "key", "device", "heading", "title"};
  std::string out;
  for (const manual::Run& run : word) {
    if (!out.empty()) out += '|';
    out += names[static_cast<int>(run.ink)];
    out += ':';
    out += QString(run.text).replace(QChar(0x00A0), '~').toStdString();
  }
  return out;
}

// One case: the markup is UTF-8, and each entry of words is one expected word in Spell's notation.
// The name becomes part of the test's name, so it may hold only letters, digits and underscores.
struct Words {
  const char* name;
  const char* markup;
  std::vector<std::string> words;
};
// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of the
// struct's raw bytes.
void PrintTo(const Words& w, std::ostream* os) {
  *os << w.name;
}

class ManualWords : public testing::TestWithParam<Words> {};

TEST_P(ManualWords, SplitWhereALineMayBreakWithTheirInks) {
  // Comparing whole vectors checks the split points and the inks at once: a word too many, a
  // missing one or a wrong ink each fails.
  std::vector<std::string> got;
  for (const manual::Runs& word : manual::ParseWords(QString::fromUtf8(GetParam().markup)))
    got.push_back(Spell(word));
  EXPECT_EQ(got, GetParam().words);
}

// Only a space ends a word, so "([D])" is one word of three runs, "body:(|key:D|body:)". Emphasis
// may span a space: "*Vent nul*" gives two words, both bold. In "key::" the first colon is Spell's
// separator and the second is the key's text.
INSTANTIATE_TEST_SUITE_P(
    Markup, ManualWords,
    testing::Values(
        Words{"Bold", "le *Pause* arrête", {"body:le", "bold:Pause", "body:arrête"}},
        Words{"KeyInsideAWord", "([D]) et", {"body:(|key:D|body:)", "body:et"}},
        Words{"Device", "la {souris},", {"body:la", "device:souris|body:,"}},
        Words{"BoldOverTwoWords", "*Vent nul* ([N])",
              {"bold:Vent", "bold:nul", "body:(|key:N|body:)"}},
        // A space before double punctuation stays with the word before it.
        Words{"BeforeAColon", "{souris} : un", {"device:souris|body:~:", "body:un"}},
        Words{"BeforeSemicolonAndBang", "page ; estimation !",
              {"body:page~;", "body:estimation~!"}},
        Words{"InsideGuillemets", "la touche « [:] » pour",
              {"body:la", "body:touche", "body:«~|key::|body:~»", "body:pour"}},
        // A button named "?" is a word of its own, not punctuation.
        Words{"AButtonNamedQuestionMark", "bouton *?* ramène",
              {"body:bouton", "bold:?", "body:ramène"}},
        Words{"RunsOfSpaces", "  deux   espaces ", {"body:deux", "body:espaces"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ManualFile, PagesSectionsAndParagraphsAsTheEditorWroteThem) {
  const std::vector<manual::Page> pages = manual::ParseManual(QString::fromUtf8(
      "% a comment, never shown\n"
      "@page document\n"
      "@titre MODE D'EMPLOI :\n"
      "= Positionner l'avion sur\n"
      "= la carte :\n"
      "Un clic\n"
      "  place l'avion.\n"
      "\n"
      "Un second paragraphe.\n"
      "@clavier\n"
      "= Suite :\n"
      "Texte.\n"
      "@page mode2\n"
      "@avion\n"));
  ASSERT_EQ(pages.size(), 2u);
  EXPECT_EQ(pages[0].name, "document");
  EXPECT_EQ(pages[0].title, "MODE D'EMPLOI :");
  ASSERT_EQ(pages[0].sections.size(), 2u);
  const manual::Section& first = pages[0].sections[0];
  // Consecutive "=" lines stay separate heading lines, whereas the lines of a paragraph are joined
  // by one space, their indentation dropped, until a blank line.
  EXPECT_EQ(first.heading, (std::vector<QString>{"Positionner l'avion sur", "la carte :"}));
  EXPECT_EQ(first.paragraphs,
            (std::vector<QString>{"Un clic place l'avion.", "Un second paragraphe."}));
  // "@clavier" marks the section it follows, here the first, and ends its last paragraph without a
  // blank line.
  EXPECT_TRUE(first.keypadAfter);
  EXPECT_FALSE(pages[0].sections[1].keypadAfter);
  EXPECT_EQ(pages[0].sections[1].paragraphs, std::vector<QString>{"Texte."});
  EXPECT_FALSE(pages[0].aircraftAtEnd);
  EXPECT_EQ(pages[1].name, "mode2");
  // "@avion" sets a flag on its page and creates no section.
  EXPECT_TRUE(pages[1].sections.empty());
  EXPECT_TRUE(pages[1].aircraftAtEnd);
}

TEST(ManualFile, TextBeforeAnyHeadingOrPageIsKept) {
  const std::vector<manual::Page> pages =
      manual::ParseManual(QString::fromUtf8("Sans titre.\n@inconnu\n"));
  ASSERT_EQ(pages.size(), 1u);
  ASSERT_EQ(pages[0].sections.size(), 1u);
  // An unknown directive is kept as plain text, so it joins the paragraph already open.
  EXPECT_EQ(pages[0].sections[0].paragraphs,
            (std::vector<QString>{"Sans titre. @inconnu"}));
}

TEST(ManualFile, HeadingsKeepTheirColonOnTheirLine) {
  // Only the space before the colon becomes U+00A0; those between the words stay ordinary.
  EXPECT_EQ(manual::PrintedLine("Panneau de configuration :"),
            QString::fromUtf8("Panneau de configuration\u00a0:"));
  EXPECT_EQ(manual::PrintedLine("Où suis-je ?"), QString::fromUtf8("Où suis-je\u00a0?"));
}

}  // namespace
