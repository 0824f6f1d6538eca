/*
 * Works out the plate's rectangle from the dial's size, mirrors it about the dial's vertical
 * centre line, and paints the plate first with its centred text over it.
 */
#include "instruments/warningflag.h"

#include "toolkit/canvas.h"
#include "toolkit/fonts.h"
#include "toolkit/palette.h"

namespace {

const char* const FlagFont = SansFace;

}  // namespace

QRect WarningFlagRect(QSize dial) {
  const int cx = dial.width() / 2, cy = dial.height() / 2;
  // Inside the tick ring (radius 26/40): the far corner lies at 25.5/40.
  const int left = cx - (22 * cx) / 40, right = cx - (6 * cx) / 40;
  const int top = cy - (13 * cy) / 40, bottom = cy - (5 * cy) / 40;
  // Both corners belong to the rectangle: on a 400 by 400 dial it spans x 90 to 170 and y 135 to
  // 175, so 81 by 41 pixels.
  return QRect(QPoint(left, top), QPoint(right, bottom));
}

QRect RightWarningFlagRect(QSize dial) {
  const QRect left = WarningFlagRect(dial);
  const int cx = dial.width() / 2;
  // The edges swap roles in the mirror: 170 and 90 about a centre of 200 become 230 and 310.
  return QRect(QPoint(2 * cx - left.right(), left.top()), QPoint(2 * cx - left.left(), left.bottom()));
}

void DrawWarningFlag(Canvas& canvas, QSize dial, const QString& text, double lineWidth) {
  DrawWarningFlagAt(canvas, WarningFlagRect(dial), text, lineWidth);
}

void DrawWarningFlagAt(Canvas& canvas, const QRect& flag, const QString& text, double lineWidth) {
  canvas.SetPenColor(palette::Black);
  canvas.SetPenWidth(lineWidth);
  canvas.SetBrushColor(palette::Red);
  canvas.Rectangle(flag);
  // The word fills about two thirds of the plate's height.
  canvas.SetFontName(FlagFont);
  canvas.SetFontSize(PixelsToPoints(flag.height() * 2 / 3));
  canvas.SetFontColor(palette::White);
  canvas.SetBrushStyle(Canvas::BrushStyle::Clear);
  // Measured only now, after the flag's font and size are set.
  const int x = flag.left() + (flag.width() - canvas.TextWidth(text)) / 2;
  const int y = flag.top() + (flag.height() - canvas.TextHeight()) / 2;
  canvas.TextOut(x, y, text);
}
