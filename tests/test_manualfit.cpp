// The manual's pages hold all their text: nothing runs into the bottom margin
// or off the page, and every word of the manual's file is drawn, at the start
// screen's sizes.

#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>
#include <QStringList>

#include "shell/form3.h"
#include "shell/manualpages.h"
#include "shell/manualview.h"

namespace {

struct Page {
  const char* name;
  QSize size;
};

class ManualPageFit : public ::testing::TestWithParam<Page> {};

TEST_P(ManualPageFit, TheLowerHalfOfTheBottomMarginStaysBlank) {
  const QImage page = RenderManualPage(GetParam().name, GetParam().size);
  // The margin is 420 of the page's 4300 units of width.
  const int margin = page.width() * 420 / 4300;
  for (int y = page.height() - margin / 2; y < page.height(); ++y)
    for (int x = 0; x < page.width(); ++x)
      ASSERT_EQ(QColor(page.pixel(x, y)), QColor(Qt::white)) << "ink at " << x << "," << y;
}

INSTANTIATE_TEST_SUITE_P(Pages, ManualPageFit,
                         ::testing::Values(Page{"DocumentAt1024", {416, 3802}},
                                           Page{"DocumentAt1920", {790, 7219}},
                                           Page{"Mode2At1920", {790, ManualPageHeight("mode2", 790)}}),
                         [](const auto& info) { return std::string(info.param.name); });

// A line's words, split at every space, non-breaking ones included.
QStringList WordsOf(const QString& printed) {
  return QString(printed).replace(QChar(0x00A0), ' ').split(' ', Qt::SkipEmptyParts);
}

// The words of the manual's file as an editor reads them: its text lines,
// headings and titles, the markup's signs left out, a non-breaking space
// between words as any other.
QStringList WordsOfTheFile() {
  QFile file(":/manual/manuel.txt");
  EXPECT_TRUE(file.open(QIODevice::ReadOnly));
  QStringList words;
  for (QString line : QString::fromUtf8(file.readAll()).split('\n')) {
    line = line.trimmed();
    if (line.startsWith('%') || line.startsWith("@page") || line == "@clavier" ||
        line == "@avion")
      continue;
    if (line.startsWith("@titre")) line = line.mid(6);
    if (line.startsWith('=')) line = line.mid(1);
    line.remove(QRegularExpression("[*\\[\\]{}]"));
    words += WordsOf(line);
  }
  return words;
}

// The pages as the start screen lays them out on a screen.
struct Screen {
  const char* name;
  QSize size;
};
void PrintTo(const Screen& s, std::ostream* os) {
  *os << s.name;
}

std::vector<ManualPage> PagesOn(QSize screen) {
  TForm3 form(screen);
  form.FormCreate();
  std::vector<ManualPage> pages;
  for (ImageControl* image : form.ManualPageControls())
    pages.emplace_back(static_cast<ManualPageView*>(image)->Name(), image->size());
  return pages;
}

class ManualText : public ::testing::TestWithParam<Screen> {};

TEST_P(ManualText, EveryWordOfTheFileIsLaidOutInOrder) {
  QStringList laidOut;
  for (const ManualPage& page : PagesOn(GetParam().size))
    for (const ManualPage::TextLine& line : page.Lines()) laidOut += WordsOf(line.text);
  const QStringList source = WordsOfTheFile();
  ASSERT_GT(source.size(), 1000);
  // The first word that differs says where text went missing.
  for (qsizetype i = 0; i < std::min(source.size(), laidOut.size()); ++i)
    ASSERT_EQ(laidOut[i].toStdString(), source[i].toStdString()) << "word " << i;
  EXPECT_EQ(laidOut.size(), source.size());
}

TEST_P(ManualText, EveryLineIsDrawnAboveTheBottomMargin) {
  for (const ManualPage& page : PagesOn(GetParam().size)) {
    const QImage image = page.Render(QRect(QPoint(0, 0), page.Size()));
    const int foot = image.height() - image.width() * 420 / 4300;
    for (const ManualPage::TextLine& line : page.Lines()) {
      if (line.text.isEmpty()) continue;
      ASSERT_LE(line.rows.bottom, foot) << line.text.toStdString();
      bool inked = false;
      for (int y = line.rows.top; y < line.rows.bottom && !inked; ++y)
        for (int x = 0; x < image.width() && !inked; ++x)
          inked = QColor(image.pixel(x, y)) != QColor(Qt::white);
      EXPECT_TRUE(inked) << line.text.toStdString();
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Screens, ManualText,
                         ::testing::Values(Screen{"At800x600", {800, 600}},
                                           Screen{"At1024x768", {1024, 768}},
                                           Screen{"At1920x1080", {1920, 1080}},
                                           Screen{"At3840x2160", {3840, 2160}}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
