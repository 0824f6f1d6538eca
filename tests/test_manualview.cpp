// The manual in the start screen's scroll box: rendered in bands that equal
// the whole page, few kept, scrolled by the wheel over the text, stepped by
// Page Down and Page Up (or a click in the bar's trough) without a line cut
// at the top, its bar scaled with the layout.

#include <gtest/gtest.h>

#include <QScrollArea>
#include <QScrollBar>
#include <QtTest/QTest>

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

// The rows of every line and figure, in the scroll box's content.
std::vector<ManualPage::Rows> LineRows(TForm3& f) {
  std::vector<ManualPage::Rows> rows;
  for (ImageControl* image : f.ManualPageControls())
    for (ManualPage::Rows r : static_cast<ManualPageView*>(image)->Page()->LineRows())
      rows.push_back({image->y() + r.top, image->y() + r.bottom});
  return rows;
}

// Whether a view starting at `top` shows a text line cut in half at its top.
bool CutsALine(const std::vector<ManualPage::Rows>& rows, int top, int figureHeight) {
  for (const ManualPage::Rows& r : rows)
    if (r.bottom - r.top < figureHeight && r.top < top && top < r.bottom) return true;
  return false;
}

// Paging by the keys or by a click in the scroll bar's trough, on a screen.
struct Paging {
  const char* name;
  QSize screen;
  bool trough;
};
void PrintTo(const Paging& p, std::ostream* os) {
  *os << p.name;
}

void PageStep(StartScreen& s, bool trough, bool down) {
  if (trough)
    s.Bar()->triggerAction(down ? QAbstractSlider::SliderPageStepAdd
                                : QAbstractSlider::SliderPageStepSub);
  else
    QTest::keyClick(s.form.ScrollBox1, down ? Qt::Key_PageDown : Qt::Key_PageUp);
}

class ManualPageKeys : public testing::TestWithParam<Paging> {};

TEST_P(ManualPageKeys, PageDownStopsBetweenLinesAndPageUpComesBack) {
  StartScreen s(GetParam().screen);
  const bool trough = GetParam().trough;
  s.form.ScrollBox1->setFocus();
  const std::vector<ManualPage::Rows> rows = LineRows(s.form);
  ASSERT_GT(rows.size(), 100u);
  // Text lines are one pitch tall; figures are many.
  const int pitch = rows[1].bottom - rows[1].top, figure = 3 * pitch;
  const int view = s.form.ScrollBox1->viewport()->height();
  int downs = 0;
  while (s.Bar()->value() < s.Bar()->maximum() && downs < 200) {
    const int before = s.Bar()->value();
    PageStep(s, trough, true);
    ++downs;
    const int after = s.Bar()->value();
    ASSERT_GT(after, before);
    EXPECT_LE(after, before + view);
    if (after != s.Bar()->maximum()) {
      EXPECT_GE(after, before + view / 2);
      EXPECT_FALSE(CutsALine(rows, after, figure)) << after;
    }
  }
  EXPECT_EQ(s.Bar()->value(), s.Bar()->maximum());
  for (int i = 0; i < 200 && s.Bar()->value() > 0; ++i) {
    const int before = s.Bar()->value();
    PageStep(s, trough, false);
    const int after = s.Bar()->value();
    ASSERT_LT(after, before);
    EXPECT_GE(after, before - view);
    if (after != 0) {
      EXPECT_FALSE(CutsALine(rows, after, figure)) << after;
    }
  }
  EXPECT_EQ(s.Bar()->value(), 0);
  // The arrows still step the box by its single step.
  QTest::keyClick(s.form.ScrollBox1, Qt::Key_Down);
  EXPECT_EQ(s.Bar()->value(), s.Bar()->singleStep());
  QTest::keyClick(s.form.ScrollBox1, Qt::Key_Up);
  EXPECT_EQ(s.Bar()->value(), 0);
}

INSTANTIATE_TEST_SUITE_P(Screens, ManualPageKeys,
                         testing::Values(Paging{"KeysAt800x600", {800, 600}, false},
                                         Paging{"KeysAt1024x768", {1024, 768}, false},
                                         Paging{"KeysAt1920x1080", {1920, 1080}, false},
                                         Paging{"KeysAt3840x2160", {3840, 2160}, false},
                                         Paging{"TroughAt1024x768", {1024, 768}, true},
                                         Paging{"TroughAt3840x2160", {3840, 2160}, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// The scroll bar takes the same share of the scroll box's width on every
// screen as on the one the layout was drawn for, so that a large screen does
// not make it a sliver.
class ManualScrollBar : public testing::TestWithParam<QSize> {};

TEST_P(ManualScrollBar, KeepsItsShareOfTheBoxOnEveryScreen) {
  StartScreen design({1024, 768});
  const double share =
      double(design.Bar()->width()) / design.form.ScrollBox1->width();
  StartScreen s(GetParam());
  // Within the rounding of a scaled width.
  EXPECT_NEAR(s.Bar()->width(), share * s.form.ScrollBox1->width(), 2.0);
  // The pages still fit beside it.
  EXPECT_LE(s.form.Image2->geometry().right(), s.form.ScrollBox1->viewport()->width());
}

INSTANTIATE_TEST_SUITE_P(Screens, ManualScrollBar,
                         testing::Values(QSize(1280, 1024), QSize(1920, 1080), QSize(2560, 1440),
                                         QSize(3840, 2160)),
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
