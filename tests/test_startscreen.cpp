// The start screen: its layout scaled to the screen, the pictures at their
// final sizes, the tab order, and the lighting of the "GO" button as the
// pointer moves over the window.

#include <gtest/gtest.h>

#include <QScrollArea>
#include <QScrollBar>
#include <QtTest/QTest>

#include <functional>
#include <ostream>

#include "shell/form3.h"
#include "shell/manualview.h"
#include "simulator/form1.h"

namespace {

struct StartScreen {
  explicit StartScreen(QSize screen) : form(screen) { form.FormCreate(); }
  // Shown with the pointer in its top left corner, wherever an earlier test
  // left it: a move to where the pointer already is does not count.
  void Show() {
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    QTest::mouseMove(form.windowHandle(), QPoint(1, 1));
  }
  TForm3 form;
};

struct Figure {
  const char* name;
  std::function<QWidget*(TForm3&)> control;
  QRect geometry;  // in the control's parent
};
void PrintTo(const Figure& p, std::ostream* os) {
  *os << p.name;
}

class StartScreenAt1024By768 : public ::testing::TestWithParam<Figure> {};

TEST_P(StartScreenAt1024By768, ControlsAreTheDesignTimesOnePointSix) {
  StartScreen s({1024, 768});
  EXPECT_EQ(GetParam().control(s.form)->geometry(), GetParam().geometry);
}

// Edges are scaled and rounded, halves away from zero; a width is the
// difference of the rounded edges. ScrollBox1 (328, 208) 297 x 209:
// 524.8 -> 525, 332.8 -> 333, 1000, 667.2 -> 667.
INSTANTIATE_TEST_SUITE_P(
    Figures, StartScreenAt1024By768,
    ::testing::Values(
        Figure{
            "ScrollBox", [](TForm3& f) -> QWidget* { return f.ScrollBox1; }, {525, 333, 475, 334}},
        Figure{"EnterButton", [](TForm3& f) -> QWidget* { return f.BitBtn2; }, {525, 688, 270, 40}},
        Figure{"QuitButton", [](TForm3& f) -> QWidget* { return f.BitBtn1; }, {883, 688, 117, 40}},
        Figure{"Cover", [](TForm3& f) -> QWidget* { return f.Image1; }, {13, 13, 488, 745}},
        Figure{"GoFrame", [](TForm3& f) -> QWidget* { return f.Panel1; }, {397, 112, 104, 61}},
        Figure{"LitGo", [](TForm3& f) -> QWidget* { return f.Image5; }, {0, 0, 104, 59}},
        Figure{"CloseButton", [](TForm3& f) -> QWidget* { return f.Button2; }, {973, 6, 35, 36}},
        // Inside the scroll box: the first page starts 16 design rows above
        // its top, the second directly below the first.
        Figure{"FirstPage", [](TForm3& f) -> QWidget* { return f.Image2; }, {6, -26, 416, 3802}},
        Figure{"SecondPage", [](TForm3& f) -> QWidget* { return f.Image3; }, {6, 3776, 416, 840}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(StartScreenLayout, On1024By768TheLayoutCoversTheScreenAndFontsScale) {
  StartScreen s({1024, 768});
  EXPECT_EQ(s.form.Client()->geometry(), QRect(0, 0, 1024, 768));
  EXPECT_EQ(s.form.geometry(), QRect(0, 0, 1024, 768));
  // "X ": 13 px design, 10 points, times 1.6 is 16 points, 21 px.
  EXPECT_EQ(s.form.Button2->font().pixelSize(), 21);
  EXPECT_EQ(s.form.Label1->PointSize(), 13);
}

TEST(StartScreenLayout, On1920By1080TheLayoutIsAsWideAsTheSimulatorsAndCentred) {
  StartScreen s({1920, 1080});
  // The simulator's layout is 1440 wide here (1080 / 474 of its 632 design
  // columns): factor 1440 / 640, and the edges stay put between the two.
  EXPECT_EQ(TForm1::LayoutWidthOn({1920, 1080}), 1440);
  EXPECT_EQ(s.form.LayoutWidth(), 1440);
  EXPECT_EQ(s.form.Client()->geometry(), QRect(240, 0, 1440, 1080));
  EXPECT_EQ(s.form.geometry(), QRect(0, 0, 1920, 1080));
  EXPECT_EQ(s.form.Image1->geometry().bottom(), 1066);  // 474 x 2.25, rounded
  EXPECT_EQ(s.form.ScrollBox1->geometry(), QRect(738, 468, 668, 470));
  const QRect layout = s.form.Client()->rect();
  for (QWidget* w : s.form.Client()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
    EXPECT_TRUE(layout.contains(w->geometry())) << w->metaObject()->className();
}

TEST(StartScreenPictures, EveryPictureIsRenderedAtItsControlsScaledSize) {
  StartScreen s({1920, 1080});
  s.form.FormShow();
  TForm3& f = s.form;
  for (ImageControl* image : {f.Image1, f.Image4, f.Image5, f.Image6, f.Image7}) {
    EXPECT_FALSE(image->Picture().isNull());
    EXPECT_EQ(image->Picture().size(), image->size());
  }
  // The manual pages are laid out at their controls' sizes, rendered as they
  // come into view.
  for (ImageControl* image : f.ManualPageControls()) {
    const auto& page = static_cast<ManualPageView*>(image)->Page();
    ASSERT_TRUE(page.has_value());
    EXPECT_EQ(page->Size(), image->size());
  }
}

TEST(StartScreenKeys, TabGoesThroughTheScrollBoxAndTheButtonsInTheirOrder) {
  StartScreen s({1024, 768});
  s.Show();
  s.form.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&s.form));
  TForm3& f = s.form;
  EXPECT_EQ(QApplication::focusWidget(), f.ScrollBox1);
  for (QWidget* next :
       std::initializer_list<QWidget*>{f.BitBtn1, f.BitBtn2, f.Button1, f.Button2, f.ScrollBox1}) {
    QTest::keyClick(f.windowHandle(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), next);
  }
}

// Where the pointer goes, in the start screen's own coordinates.
struct Spot {
  const char* name;
  std::function<QPoint(TForm3&)> where;
  bool lit;  // the "GO" button afterwards, starting lit
};
void PrintTo(const Spot& p, std::ostream* os) {
  *os << p.name;
}

QPoint Centre(TForm3& f, QWidget* w) {
  return w->mapTo(&f, w->rect().center());
}

class GoButtonLighting : public ::testing::TestWithParam<Spot> {};

TEST_P(GoButtonLighting, FromLitAPointerMoveLeavesTheButtonAsTheRulesSay) {
  StartScreen s({1920, 1080});
  s.Show();
  TForm3& f = s.form;
  QWindow* window = f.windowHandle();
  QTest::mouseMove(window, Centre(f, f.Image6));
  ASSERT_FALSE(f.Image5->isHidden());
  ASSERT_TRUE(f.Image6->isHidden());

  QTest::mouseMove(window, GetParam().where(f));
  EXPECT_EQ(!f.Image5->isHidden(), GetParam().lit);
  EXPECT_EQ(!f.Image6->isHidden(), !GetParam().lit);
}

QPoint InPages(TForm3& f, QPoint p) {
  return f.ScrollBox1->viewport()->mapTo(&f, p);
}

INSTANTIATE_TEST_SUITE_P(
    Spots, GoButtonLighting,
    ::testing::Values(
        // These put it out.
        Spot{"Backdrop", [](TForm3&) { return QPoint(100, 500); }, false},
        Spot{
            "LayoutBackground",
            [](TForm3& f) { return f.Client()->mapTo(&f, QPoint(f.Ratio()(320), f.Ratio()(300))); },
            false},
        Spot{"Cover", [](TForm3& f) { return Centre(f, f.Image1); }, false},
        Spot{"ScrollBoxLeftOfThePages", [](TForm3& f) { return InPages(f, QPoint(3, 100)); },
             false},
        Spot{"FirstPage", [](TForm3& f) { return InPages(f, QPoint(200, 100)); }, false},
        // These change nothing.
        Spot{"LitGoItself", [](TForm3& f) { return Centre(f, f.Image5); }, true},
        Spot{"GoFrameBevel",
             [](TForm3& f) {
               return f.Panel1->mapTo(&f, QPoint(f.Panel1->width() / 2, f.Panel1->height() - 1));
             },
             true},
        Spot{"VersionLabel", [](TForm3& f) { return Centre(f, f.Label1); }, true},
        Spot{"Banner", [](TForm3& f) { return Centre(f, f.Image4); }, true},
        Spot{"VorPicture", [](TForm3& f) { return Centre(f, f.Image7); }, true},
        Spot{"QuitButton", [](TForm3& f) { return Centre(f, f.BitBtn1); }, true},
        Spot{"EnterButton", [](TForm3& f) { return Centre(f, f.BitBtn2); }, true},
        Spot{"MinimiseButton", [](TForm3& f) { return Centre(f, f.Button1); }, true},
        Spot{"CloseButton", [](TForm3& f) { return Centre(f, f.Button2); }, true},
        Spot{"ScrollBar", [](TForm3& f) { return Centre(f, f.ScrollBox1->verticalScrollBar()); },
             true},
        Spot{"SecondPage",
             [](TForm3& f) {
               f.ScrollBox1->verticalScrollBar()->setValue(f.Image3->y());
               return InPages(f, QPoint(200, 100));
             },
             true},
        Spot{"ThirdPage",
             [](TForm3& f) {
               QScrollBar* bar = f.ScrollBox1->verticalScrollBar();
               bar->setValue(bar->maximum());
               return InPages(f, QPoint(200, f.ScrollBox1->viewport()->height() - 20));
             },
             true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(GoButton, EveryShowingStartsItUnlit) {
  StartScreen s({1024, 768});
  s.Show();
  TForm3& f = s.form;
  EXPECT_TRUE(f.Image5->isHidden());
  EXPECT_FALSE(f.Image6->isHidden());
  QTest::mouseMove(f.windowHandle(), Centre(f, f.Image6));
  ASSERT_FALSE(f.Image5->isHidden());
  f.hide();
  s.Show();
  EXPECT_TRUE(f.Image5->isHidden());
  EXPECT_FALSE(f.Image6->isHidden());
}

TEST(StartScreenScrollBox, StepsTwentyPixelsAndScrollsThroughEveryPage) {
  StartScreen s({1024, 768});
  s.Show();
  QScrollBar* bar = s.form.ScrollBox1->verticalScrollBar();
  EXPECT_EQ(bar->singleStep(), 20);
  // The range ends at the foot of the last page.
  EXPECT_EQ(bar->maximum() + s.form.ScrollBox1->viewport()->height(),
            s.form.ManualPageControls().back()->geometry().bottom() + 1);
}

}  // namespace
