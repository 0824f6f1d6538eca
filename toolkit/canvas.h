#pragma once
// A drawing surface over an off-screen image, with the state a pen-and-brush
// canvas keeps between calls: pen colour, brush colour and style, font face,
// size in points and colour, and a current point for MoveTo/LineTo.
// Lines are one pixel wide and not antialiased unless a wider pen or
// antialiasing is asked for. Coordinates are in layout pixels; on an image
// with a device pixel ratio above 1 everything is drawn at the image's own
// resolution.

#include <QColor>
#include <QFont>
#include <QFontMetrics>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QPolygon>
#include <QRect>
#include <QStaticText>
#include <QString>

#include <optional>

#include "toolkit/fonts.h"

class Canvas {
 public:
  enum class BrushStyle { Solid, Clear };

  explicit Canvas(QImage* image) : image_(image) {}
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;
  ~Canvas() { End(); }

  void SetPenColor(QColor c) { pen_ = c; }
  QColor PenColor() const { return pen_; }
  void SetBrushColor(QColor c) {
    brush_ = c;
    brushStyle_ = BrushStyle::Solid;
  }
  QColor BrushColor() const { return brush_; }
  void SetBrushStyle(BrushStyle s) { brushStyle_ = s; }
  BrushStyle GetBrushStyle() const { return brushStyle_; }
  void SetFontName(const QString& name);
  QString FontName() const { return fontName_; }
  void SetFontSize(int points);
  int FontSize() const { return fontPoints_; }
  void SetFontColor(QColor c) { fontColor_ = c; }
  QColor FontColor() const { return fontColor_; }
  // Width of the lines in layout pixels; 1 (the default) is the one-pixel
  // line. A fractional width (a whole number of device pixels on a
  // fractional ratio) is drawn on the device pixels: its lines run along
  // their edges or through their centres, whichever covers whole ones.
  void SetPenWidth(qreal pixels) { penWidth_ = pixels < 1 ? 1 : pixels; }
  qreal PenWidth() const { return penWidth_; }
  // The image's device pixels per layout pixel.
  qreal Ratio() const { return image_->devicePixelRatio(); }
  // Smoothed edges for lines and filled shapes; off by default, texts and
  // copied images are not affected.
  void SetAntialias(bool on) { antialias_ = on; }
  bool Antialias() const { return antialias_; }

  void MoveTo(int x, int y) {
    penX_ = x;
    penY_ = y;
  }
  void LineTo(int x, int y);
  // A rectangle covering rect, filled with the brush (unless it is clear) and
  // outlined with the pen along its edge pixels.
  void Rectangle(const QRect& rect);
  // Writes a text with the top-left corner of its cell at (x, y); with a solid
  // brush the cell is filled first.
  void TextOut(int x, int y, const QString& text);
  int TextWidth(const QString& text);
  int TextHeight();
  // Copies a whole image onto the canvas at (x, y); transparent pixels of an
  // image with alpha leave what lies below.
  void Draw(int x, int y, const QImage& image);

  // Limits the drawing that follows to a rectangle of the image, until
  // ClearClip(); pixels inside it come out as without the limit.
  void SetClipRect(const QRect& rect);
  void ClearClip();

  // A closed polygon filled with the brush colour (unless the brush is
  // clear) and outlined with the pen, one pixel wide.
  void Polygon(const QPolygon& points);
  // The painter itself, for drawings the calls above do not offer.
  QPainter& RawPainter() { return Painter(); }

  // Finishes pending drawing so that the image can be read.
  void End();
  // The image's size in its own (device) pixels and its device pixel ratio,
  // read without finishing the pending drawing.
  QSize ImageSize() const { return image_->size(); }
  qreal ImageRatio() const { return image_->devicePixelRatio(); }
  // The image itself, pending drawing finished, for copying rows of pixels
  // into it; the drawing that follows lands over them.
  QImage& Pixels() {
    End();
    return *image_;
  }

 private:
  QPainter& Painter();
  // The pen and render hints for a line or an outline.
  void UsePen(QPainter& p);
  // Where a pixel's line runs: through its centre when a smoothed pen of odd
  // width would otherwise straddle two pixels; for a fractional width, along
  // the device pixels under the layout pixel's centre.
  QPointF LinePoint(int x, int y) const;
  // Whether the width is a whole number of layout pixels.
  bool WholePen() const { return penWidth_ == static_cast<int>(penWidth_); }
  const QFont& Font();
  // The current font's metrics, built once per font.
  const QFontMetrics& Metrics();
  // A text laid out once per font, with its advance width.
  struct LaidOutText {
    QStaticText text;
    int width;
  };
  const LaidOutText& LaidOut(const QString& text);

  QImage* image_;
  QPainter painter_;
  QColor pen_{Qt::black};
  QColor brush_{Qt::white};
  BrushStyle brushStyle_ = BrushStyle::Solid;
  QString fontName_ = UiFace;
  int fontPoints_ = 8;
  QColor fontColor_{Qt::black};
  QFont font_;
  bool fontDirty_ = true;
  std::optional<QFontMetrics> metrics_;
  QHash<QString, LaidOutText> laidOut_;
  std::optional<QRect> clip_;
  int penX_ = 0, penY_ = 0;
  qreal penWidth_ = 1;
  bool antialias_ = false;
  qreal ratio_ = 1;  // the image's device pixels per layout pixel
};
