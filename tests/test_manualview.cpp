// The manual in the start screen's scroll box: rendered in bands that equal
// the whole page, few kept, scrolled by the wheel over the text, and stepped
// by Page Down and Page Up without a line cut at the top.

#include <gtest/gtest.h>

#include <QScrollArea>
#include <QScrollBar>
#include <QtTest/QTest>

#include <algorithm>
#include <map>
#include <tuple>

#include "shell/form3.h"
#include "shell/manualpages.h"
#include "shell/manualview.h"

namespace {

struct Band {
  const char* name;
  const char* page;
  QSize size;
  QRect part;
};
void PrintTo(const Band& b, std::ostream* os) {
  *os << b.name;
}

class ManualBands : public testing::TestWithParam<Band> {};

TEST_P(ManualBands, EqualThePageRenderedWhole) {
  const Band& b = GetParam();
  const QImage whole = RenderManualPage(b.page, b.size);
  const QImage band = ManualPage(b.page, b.size).Render(b.part);
  ASSERT_EQ(band.size(), b.part.size());
  EXPECT_TRUE(band == whole.copy(b.part).convertToFormat(band.format()));
}

INSTANTIATE_TEST_SUITE_P(
    Pages, ManualBands,
    testing::Values(Band{"DocumentTop", "document", {416, 3802}, {0, 0, 416, 256}},
                    Band{"DocumentMiddle", "document", {416, 3802}, {0, 1792, 416, 256}},
                    Band{"DocumentFoot", "document", {416, 3802}, {0, 3584, 416, 218}},
                    Band{"Mode2Figure", "mode2", {416, 840}, {0, 512, 416, 256}},
                    Band{"DocumentAt4K", "document", {1185, 10828}, {0, 5120, 1185, 256}}),
    [](const auto& info) { return std::string(info.param.name); });

struct StartScreen {
  explicit StartScreen(QSize screen) : form(screen) {
    form.FormCreate();
    form.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&form));
  }
  QScrollBar* Bar() { return form.ScrollBox1->verticalScrollBar(); }
  TForm3 form;
};

TEST(ManualScroll, TheWheelOverTheTextScrollsTheBox) {
  StartScreen s({1024, 768});
  QWidget* page = s.form.Image2;
  const QPoint over = page->mapFrom(s.form.ScrollBox1->viewport(), QPoint(150, 100));
  ASSERT_EQ(s.Bar()->value(), 0);
  QWheelEvent down(over, page->mapToGlobal(over), QPoint(), QPoint(0, -120), Qt::NoButton,
                   Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(page, &down);
  EXPECT_GT(s.Bar()->value(), 0);
  const int scrolled = s.Bar()->value();
  QWheelEvent up(over, page->mapToGlobal(over), QPoint(), QPoint(0, 120), Qt::NoButton,
                 Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(page, &up);
  EXPECT_EQ(s.Bar()->value(), 0);
  EXPECT_GT(scrolled, 0);
}

// The stops of the scroll box: the top of every line, in its content.
std::vector<int> LineStops(TForm3& f) {
  std::vector<int> stops;
  for (ImageControl* image : {f.Image2, f.Image3})
    for (int t : static_cast<ManualPageView*>(image)->Page()->LineTops())
      stops.push_back(image->y() + t);
  return stops;
}

class ManualPageKeys : public testing::TestWithParam<QSize> {};

TEST_P(ManualPageKeys, PageDownStopsAtALineAndPageUpComesBack) {
  StartScreen s(GetParam());
  s.form.ScrollBox1->setFocus();
  std::vector<int> stops = LineStops(s.form);
  std::sort(stops.begin(), stops.end());
  // The line pitch: the most frequent distance between two stops.
  std::map<int, int> distances;
  for (std::size_t i = 1; i < stops.size(); ++i) ++distances[stops[i] - stops[i - 1]];
  int pitch = 0, seen = 0;
  for (auto [d, n] : distances)
    if (n > seen) std::tie(pitch, seen) = std::pair(d, n);
  const int view = s.form.ScrollBox1->viewport()->height();
  int downs = 0;
  while (s.Bar()->value() < s.Bar()->maximum() && downs < 200) {
    const int before = s.Bar()->value();
    QTest::keyClick(s.form.ScrollBox1, Qt::Key_PageDown);
    ++downs;
    const int after = s.Bar()->value();
    ASSERT_GT(after, before);
    EXPECT_LE(after, before + view);
    // Far enough to be a page, and at the top a line's top or a figure (the
    // end of the range excepted).
    if (after != s.Bar()->maximum()) {
      EXPECT_GE(after, before + view / 2);
      const auto next = std::upper_bound(stops.begin(), stops.end(), after);
      ASSERT_NE(next, stops.begin());
      const bool atLine = *std::prev(next) == after;
      const bool inFigure = next != stops.end() && *next - *std::prev(next) > 2 * pitch;
      EXPECT_TRUE(atLine || inFigure) << after;
    }
  }
  EXPECT_EQ(s.Bar()->value(), s.Bar()->maximum());
  for (int i = 0; i < 200 && s.Bar()->value() > 0; ++i)
    QTest::keyClick(s.form.ScrollBox1, Qt::Key_PageUp);
  EXPECT_EQ(s.Bar()->value(), 0);
  // The arrows still step the box by its single step.
  QTest::keyClick(s.form.ScrollBox1, Qt::Key_Down);
  EXPECT_EQ(s.Bar()->value(), s.Bar()->singleStep());
  QTest::keyClick(s.form.ScrollBox1, Qt::Key_Up);
  EXPECT_EQ(s.Bar()->value(), 0);
}

INSTANTIATE_TEST_SUITE_P(Screens, ManualPageKeys,
                         testing::Values(QSize(1024, 768), QSize(1920, 1080)),
                         [](const auto& info) {
                           return std::to_string(info.param.width()) + "x" +
                                  std::to_string(info.param.height());
                         });

TEST(ManualScroll, ScrollingThroughKeepsFewBandsAndPaintsThePage) {
  StartScreen s({1920, 1080});
  auto* document = static_cast<ManualPageView*>(s.form.Image2);
  const QImage whole = RenderManualPage("document", document->size());
  for (int v = 0; v <= s.Bar()->maximum(); v += s.Bar()->maximum() / 7) {
    s.Bar()->setValue(v);
    const QImage shown = s.form.ScrollBox1->viewport()->grab().toImage();
    EXPECT_LE(document->BandsHeld(), ManualPageView::BandsKept);
    // A spot of the first page as it shows now.
    const QPoint inView(100, 50);
    const QPoint onPage = document->mapFrom(s.form.ScrollBox1->viewport(), inView);
    if (document->rect().contains(onPage)) {
      EXPECT_EQ(shown.pixel(inView), whole.pixel(onPage)) << v;
    }
  }
}

}  // namespace
