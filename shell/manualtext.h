#pragma once
// The manual's text as its editors write it (resources/manual/manuel.txt),
// read into pages, sections and runs of one ink. The markup is described at
// the top of that file; nothing in it is C++.

#include <QString>

#include <vector>

namespace manual {

// How a run of text is written: body text, bold, a key's name (red), the mouse
// or the keyboard (green), a section's heading, the page's title.
enum class Ink { Body, Bold, Key, Device, Heading, Title };

struct Run {
  Ink ink;
  QString text;
};
// A word, or a line once laid out: runs in reading order.
using Runs = std::vector<Run>;

struct Section {
  std::vector<QString> heading;    // one entry per printed line
  std::vector<QString> paragraphs;  // each still in the file's markup
  bool keypadAfter = false;
};

struct Page {
  QString name;
  QString title;  // empty for a page without one
  std::vector<Section> sections;
  bool aircraftAtEnd = false;
};

// Reads the markup; lines it does not understand are kept as text, so that no
// edit loses words.
std::vector<Page> ParseManual(const QString& markup);

// The manual of the program's resources, read once.
const std::vector<Page>& ManualPages();

// Splits a paragraph's markup into words, each a list of runs. Only plain
// spaces break: a space before « : ; ! ? » or inside « » is non-breaking, as
// French typography wants.
std::vector<Runs> ParseWords(const QString& markup);

// A heading or title line as printed, its spaces made non-breaking where
// French typography wants them.
QString PrintedLine(const QString& text);

}  // namespace manual
