// The dial faces and card numerals: ten faces per dial carrying the tick ring
// at k, k + 10, ... degrees, the face chosen for a card value, and where the
// twelve numerals land.

#include <gtest/gtest.h>

#include <QRect>

#include "instruments/dialcards.h"
#include "instruments/dialtables.h"
#include "resources/pictures.h"
#include "tests/fixtures.h"
#include "toolkit/palette.h"

namespace {

// Checks the dials first as figures and then as pixels. The functions that choose a face, write
// and place the numerals and give the tick ends are compared with values worked out by hand. The
// drawn images are then searched pixel by pixel, using those same functions to know where to look,
// so a wrong position shows in the figure tests and a wrong drawing in the pixel tests. The faces
// are compared with the bare picture, and the finished cards with their face, so the card tests
// rely on the faces being right.
bool IsWhite(QRgb p) {
  return p == qRgb(255, 255, 255);
}

TEST(FaceIndex, ShowsTheCardValueAtTheTop) {
  struct Case {
    int v, face;
  };
  // The faces listed are 9 less the last digit of the value: 123 gives 9 - 3 = 6, and 0, 10 and
  // 360 share face 9. Ten faces suffice because the tick ring repeats after 10 degrees.
  for (Case c : {Case{0, 9}, {360, 9}, {5, 4}, {9, 0}, {10, 9}, {19, 0}, {123, 6}, {359, 0}})
    EXPECT_EQ(FaceIndex(c.v), c.face) << c.v;
}

TEST(Numerals, OneDigitNumeralsGetALeadingSpace) {
  EXPECT_EQ(NumeralText(0), " 0");
  EXPECT_EQ(NumeralText(3), " 3");
  EXPECT_EQ(NumeralText(9), " 9");
  EXPECT_EQ(NumeralText(12), "12");
  EXPECT_EQ(NumeralText(33), "33");
}

TEST(Numerals, TheCardTurnsAnticlockwiseAsTheValueGrows) {
  struct Case {
    int v;
    std::array<int, 12> directions;
  };
  // Numeral i stands at 30 i - v, wrapped into 0 to 359. At v = 90 the first is at 270 and the
  // fourth at 0; at v = 359 the first is at 1.
  const Case cases[] = {
      {0, {0, 30, 60, 90, 120, 150, 180, 210, 240, 270, 300, 330}},
      {360, {0, 30, 60, 90, 120, 150, 180, 210, 240, 270, 300, 330}},
      {90, {270, 300, 330, 0, 30, 60, 90, 120, 150, 180, 210, 240}},
      {1, {359, 29, 59, 89, 119, 149, 179, 209, 239, 269, 299, 329}},
      {359, {1, 31, 61, 91, 121, 151, 181, 211, 241, 271, 301, 331}},
  };
  for (const Case& c : cases)
    for (int i = 0; i < 12; ++i) EXPECT_EQ(CardNumeralDirection(i, c.v), c.directions[i]) << c.v;
}

TEST(Numerals, HalfTheWidthOf33ComesOffBothAxes) {
  SimState s;
  // The tables are built for this centre, so it is set before BuildDialTables.
  s.DialCenterX = 67;
  BuildDialTables(s);
  // " 0" at card value 0: the top of the right-hand dial, one pixel left of centre.
  EXPECT_EQ(NumeralCorner(Radius33(s.Tables), 67, 67, 0, 8), QPoint(67 - 1 - 8, 67 - 55 - 8));
  // Direction 90 reads entry 360 of the tables, where the sine offset is -1 and not 0, hence 66.
  // The x is 67 + 49 = 116.
  EXPECT_EQ(NumeralCorner(Radius29(s.Tables), 67, 67, 90, 8), QPoint(116 - 8, 66 - 8));
}

TEST(Ticks, RadiiInFortiethsOfTheDial) {
  // Fractions are cut, not rounded: 26 fortieths of 67 are 43.55 and give 43, and of 109 they are
  // 70.85 and give 70.
  EXPECT_EQ(NavTickRadii(67).inner, 43);
  EXPECT_EQ(NavTickRadii(67).outer, 50);
  EXPECT_EQ(GyroTickRadii(67).inner, 55);
  EXPECT_EQ(GyroTickRadii(67).outer, 60);
  EXPECT_EQ(NavTickRadii(109).inner, 70);
  EXPECT_EQ(GyroTickRadii(109).outer, 98);
}

TEST(Ticks, MarksUseExactDegrees) {
  struct Case {
    int degrees;
    QPoint inner, outer;
  };
  // Around (67, 67) from radius 43 to 50; 9 degrees: 43 sin 9 = 6.73, 43 cos 9 = 42.47.
  const Case cases[] = {
      {0, {67, 24}, {67, 17}},   {90, {110, 67}, {117, 67}}, {180, {67, 110}, {67, 117}},
      {270, {24, 67}, {17, 67}}, {9, {74, 25}, {75, 18}},    {359, {66, 24}, {66, 17}},
  };
  for (const Case& c : cases) {
    // The ends are rounded to the nearest pixel, unlike the radii. At 9 degrees the inner end is
    // 67 + 6.73 = 73.73, so 74, and 67 - 42.47 = 24.53, so 25.
    const TickMark t = TickMarkAt(67, 67, {43, 50}, c.degrees);
    EXPECT_EQ(t.inner, c.inner) << c.degrees;
    EXPECT_EQ(t.outer, c.outer) << c.degrees;
  }
}

class FacesOnForm : public ::testing::Test {
 protected:
  // Must stay the first member: the two references below are bound to parts of it, and members are
  // initialized in the order they are declared.
  SimulatorFixture sim;
  SimState& s = sim.s();
  TForm1& f = sim.f();
};

TEST_F(FacesOnForm, TheDialCentreIsHalfTheRightHandDial) {
  EXPECT_EQ(f.Image5->size(), QSize(219, 219));
  // 219 / 2 in whole numbers, which leaves 109 pixels on either side of the centre.
  EXPECT_EQ(s.DialCenterX, 109);
  EXPECT_EQ(s.DialCenterY, 109);
}

// Face k is the picture and the 36 white ticks at k, k + 10, ...: nothing else.
void ExpectPictureAndTicks(const DialFaces& faces, const QImage& picture, TickRadii r, int cx,
                           int cy) {
  for (int k = 0; k < 10; ++k) {
    const QImage face = faces.Face(k);
    // Fatal, because the comparison below reads both images at the same coordinates.
    ASSERT_EQ(face.size(), picture.size());
    ASSERT_EQ(face.format(), QImage::Format_RGB32);
    for (int j = 0; j < 36; ++j) {
      const TickMark t = TickMarkAt(cx, cy, r, k + 10 * j);
      EXPECT_TRUE(IsWhite(face.pixel(t.inner))) << "face " << k << " tick " << j;
      EXPECT_TRUE(IsWhite(face.pixel(t.outer))) << "face " << k << " tick " << j;
    }
    // The white tests above would also pass on a bare picture that was already white at the tick
    // ends; the count proves that something was drawn.
    int changed = 0;
    for (int y = 0; y < face.height(); ++y)
      for (int x = 0; x < face.width(); ++x)
        if (face.pixel(x, y) != picture.pixel(x, y)) {
          ++changed;
          EXPECT_TRUE(IsWhite(face.pixel(x, y))) << "face " << k << " at " << x << "," << y;
        }
    EXPECT_GT(changed, 0) << "face " << k;
  }
}

TEST_F(FacesOnForm, EachFaceIsThePictureWithItsTickRing) {
  const QSize size = f.Image5->size();
  const int c = s.DialCenterX;
  ExpectPictureAndTicks(f.Dials.VorFaces, pictures::RenderOpaque("vor2", size, palette::Gray),
                        NavTickRadii(c), c, c);
  ExpectPictureAndTicks(f.Dials.AdfFaces, pictures::RenderOpaque("adf", size, palette::Gray),
                        NavTickRadii(c), c, c);
  // The gyro has its own image, Image4, but is measured from the same centre, so the two dials
  // must be of one size.
  ExpectPictureAndTicks(f.Dials.GyroFaces,
                        pictures::RenderOpaque("gyro", f.Image4->size(), palette::Gray),
                        GyroTickRadii(c), c, c);
}

TEST_F(FacesOnForm, NumeralsUseTheDmeFontSize) {
  // 16 points at 1024 wide, 21 pixels: "33" is 21 pixels wide in Liberation Serif.
  EXPECT_EQ(f.Label5->PointSize(), 16);
  // Half of 21 in whole numbers; both dials must give the same.
  EXPECT_EQ(NumeralHalfWidth(f, *f.Image5), 10);
  EXPECT_EQ(NumeralHalfWidth(f, *f.Image4), 10);
}

// Where a card's numeral may draw: its text cell, with a pixel of slack for
// the antialiased glyph edges.
QRect NumeralCell(Canvas& canvas, QPoint corner, int value) {
  return QRect(corner, QSize(canvas.TextWidth(NumeralText(value)), canvas.TextHeight()))
      .adjusted(-1, -1, 1, 1);
}

// Every pixel that differs from the face lies in one of the twelve numeral
// cells, and every cell holds white.
void ExpectFaceAndNumerals(TForm1& f, ImageControl& image, const QImage& face, DialRadius r, int cx,
                           int cy, int v) {
  const QImage dial = image.image();
  const int h = NumeralHalfWidth(f, image);
  std::vector<QRect> cells;
  for (int i = 0; i < 12; ++i) {
    const QPoint corner = NumeralCorner(r, cx, cy, CardNumeralDirection(i, v), h);
    cells.push_back(NumeralCell(image.canvas(), corner, 3 * i));
  }
  // For each numeral, counts the pixels that drawing changed and made bright. The limit of 200 out
  // of 255 leaves out the dim edges of the glyphs.
  std::vector<int> whiteIn(12, 0);
  for (int y = 0; y < dial.height(); ++y)
    for (int x = 0; x < dial.width(); ++x) {
      if (dial.pixel(x, y) == face.pixel(x, y)) continue;
      bool inCell = false;
      // The search goes on after a hit, so a pixel lying in two overlapping cells counts for both.
      for (int i = 0; i < 12; ++i)
        if (cells[i].contains(x, y)) {
          inCell = true;
          if (qGray(dial.pixel(x, y)) > 200) ++whiteIn[i];
        }
      EXPECT_TRUE(inCell) << "stray pixel at " << x << "," << y << ", card " << v;
    }
  for (int i = 0; i < 12; ++i) EXPECT_GT(whiteIn[i], 10) << "numeral " << 3 * i << ", card " << v;
}

// FacesOnForm is already a Test, so the parameter comes from WithParamInterface; TestWithParam
// would bring in a second Test base.
class Card : public FacesOnForm, public ::testing::WithParamInterface<int> {};

TEST_P(Card, IsItsFaceWithTwelveNumeralsAtTheirPlaces) {
  const int v = GetParam();
  const int cx = s.DialCenterX, cy = s.DialCenterY;
  DrawNavCard(s, f, f.Dials.VorFaces, v);
  ExpectFaceAndNumerals(f, *f.Image5, f.Dials.VorFaces.Face(FaceIndex(v)), Radius33(s.Tables), cx, cy, v);
  // This draws over the VOR card on the same image, so anything left of that picture would show as
  // stray pixels.
  DrawNavCard(s, f, f.Dials.AdfFaces, v);
  ExpectFaceAndNumerals(f, *f.Image5, f.Dials.AdfFaces.Face(FaceIndex(v)), Radius33(s.Tables), cx, cy, v);
  DrawGyroCard(s, f, v);
  ExpectFaceAndNumerals(f, *f.Image4, f.Dials.GyroFaces.Face(FaceIndex(v)), Radius29(s.Tables), cx, cy, v);
}

// 0, 90 and 360 use face 9, 9 and 359 use face 0, and 217 uses face 2.
INSTANTIATE_TEST_SUITE_P(Values, Card, ::testing::Values(0, 9, 90, 217, 359, 360));

TEST_F(FacesOnForm, CardValues0And360DrawTheSame) {
  DrawNavCard(s, f, f.Dials.AdfFaces, 0);
  // A deep copy, which the second drawing on the same image cannot change.
  const QImage at0 = f.Image5->image().copy();
  DrawNavCard(s, f, f.Dials.AdfFaces, 360);
  EXPECT_EQ(f.Image5->image(), at0);
}

TEST_F(FacesOnForm, TheZeroStandsAtTheTopOfTheCard) {
  // " 0" at card value 0: corner (109 - 1 - 10, 109 - 90 - 10); the digit
  // follows the space, so white lies right of the corner, around the centre line.
  DrawNavCard(s, f, f.Dials.VorFaces, 0);
  const QImage dial = f.Image5->image();
  // The corner is (98, 9); the width of the space is added to reach the digit itself. QRect's
  // bottom and right are the last pixels inside, so the loops below include them.
  const QRect digit(98 + f.Image5->canvas().TextWidth(" "), 9, 11, 21);
  int white = 0;
  for (int y = digit.top(); y <= digit.bottom(); ++y)
    for (int x = digit.left(); x <= digit.right(); ++x) white += qGray(dial.pixel(x, y)) > 200;
  EXPECT_GT(white, 20);
  EXPECT_LT(std::abs(digit.center().x() - s.DialCenterX), 3);
}

}  // namespace
