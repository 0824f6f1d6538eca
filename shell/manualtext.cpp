/*
 * Reads the manual's markup in two steps. ParseManual goes through it line by line and files the
 * text under pages and sections, leaving each paragraph in markup; ParseWords later cuts one
 * paragraph into words made of inked runs. Headings and titles go through PrintedLine instead,
 * which shares with ParseWords the rule for spaces that must not break. ManualPages keeps the
 * parsed resource for the program's whole run.
 */
#include "shell/manualtext.h"

#include <QFile>
#include <QStringList>

namespace manual {

namespace {

constexpr QChar kNoBreakSpace(0x00A0);

// Whether the space at `i` keeps its neighbours together: before a double
// punctuation mark or a closing guillemet, after an opening one.
bool NonBreaking(const QString& text, qsizetype i) {
  static const QString before = QStringLiteral(":;!?\u00bb");
  const bool next = i + 1 < text.size() && before.contains(text[i + 1]);
  const bool previous = i > 0 && text[i - 1] == QChar(0x00AB);
  return next || previous;
}

// Creates the page and the section when there is none yet, so text ahead of any "@page" or "="
// line still has a place. The reference holds only until another page or section is pushed.
Section& CurrentSection(std::vector<Page>& pages) {
  if (pages.empty()) pages.push_back({});
  Page& page = pages.back();
  if (page.sections.empty()) page.sections.push_back({});
  return page.sections.back();
}

}  // namespace

QString PrintedLine(const QString& text) {
  QString line = text;
  for (qsizetype i = 0; i < line.size(); ++i)
    if (line[i] == ' ' && NonBreaking(line, i)) line[i] = kNoBreakSpace;
  return line;
}

std::vector<Page> ParseManual(const QString& markup) {
  std::vector<Page> pages;
  // Whether the next text line starts a paragraph rather than continuing one.
  bool paragraphOpen = false;
  for (const QString& raw : markup.split('\n')) {
    const QString line = raw.trimmed();
    // Skipped before paragraphOpen is touched, so a "%" line inside a paragraph does not split it.
    if (line.startsWith('%')) continue;
    if (line.isEmpty()) {
      paragraphOpen = false;
      continue;
    }
    if (line.startsWith(QLatin1String("@page"))) {
      pages.push_back({line.mid(5).trimmed(), {}, {}, false});
      paragraphOpen = false;
    } else if (line.startsWith(QLatin1String("@titre"))) {
      if (pages.empty()) pages.push_back({});
      pages.back().title = line.mid(6).trimmed();
    } else if (line == QLatin1String("@clavier")) {
      CurrentSection(pages).keypadAfter = true;
      paragraphOpen = false;
    } else if (line == QLatin1String("@avion")) {
      if (pages.empty()) pages.push_back({});
      pages.back().aircraftAtEnd = true;
      paragraphOpen = false;
    } else if (line.startsWith('=')) {
      if (pages.empty()) pages.push_back({});
      Page& page = pages.back();
      // Heading lines in a row are one heading; a heading after text opens
      // the next section.
      const bool continues = !page.sections.empty() &&
                             page.sections.back().paragraphs.empty() &&
                             !page.sections.back().keypadAfter;
      // "=A" then "=B" gives one heading of two lines, even with a blank line between; "=A", some
      // text, then "=B" gives two sections.
      if (!continues) page.sections.push_back({});
      page.sections.back().heading.push_back(line.mid(1).trimmed());
      paragraphOpen = false;
    } else {
      Section& section = CurrentSection(pages);
      // True only after a text line went into this same section, since whatever opens a page or
      // section clears it; paragraphs.back() therefore exists.
      if (paragraphOpen)
        section.paragraphs.back() += ' ' + line;
      else
        section.paragraphs.push_back(line);
      paragraphOpen = true;
    }
  }
  return pages;
}

const std::vector<Page>& ManualPages() {
  static const std::vector<Page> pages = [] {
    QFile file(QStringLiteral(":/manual/manuel.txt"));
    // An unreadable resource gives a manual without pages, and that result is kept too.
    if (!file.open(QIODevice::ReadOnly)) return std::vector<Page>{};
    return ParseManual(QString::fromUtf8(file.readAll()));
  }();
  return pages;
}

std::vector<Runs> ParseWords(const QString& markup) {
  std::vector<Runs> words(1);
  Ink ink = Ink::Body;
  for (qsizetype i = 0; i < markup.size(); ++i) {
    const QChar c = markup[i];
    if (c == '*') {
      ink = ink == Ink::Bold ? Ink::Body : Ink::Bold;
    } else if (c == '[' || c == '{') {
      ink = c == '[' ? Ink::Key : Ink::Device;
    } else if (c == ']' || c == '}') {
      ink = Ink::Body;
    } else if (c == ' ' && !NonBreaking(markup, i)) {
      // Opens a word only once the last has text, so repeated spaces make no empty words. The ink
      // carries over: "[Page Up]" gives two words, both in Key.
      if (!words.back().empty()) words.emplace_back();
    } else {
      Runs& word = words.back();
      if (word.empty() || word.back().ink != ink) word.push_back({ink, QString()});
      word.back().text += c == ' ' ? kNoBreakSpace : c;
    }
  }
  if (words.back().empty()) words.pop_back();
  return words;
}

}  // namespace manual
