#pragma once
// A drawing surface over an off-screen image, with the state a pen-and-brush
// canvas keeps between calls: pen colour, brush colour and style, font face,
// size in points and colour, and a current point for MoveTo/LineTo.
// Lines are one pixel wide and not antialiased. Coordinates are in layout
// pixels; on an image with a device pixel ratio above 1 everything is drawn
// at the image's own resolution.

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QString>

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

  void MoveTo(int x, int y) {
    penX_ = x;
    penY_ = y;
  }
  void LineTo(int x, int y);
  // Writes a text with the top-left corner of its cell at (x, y); with a solid
  // brush the cell is filled first.
  void TextOut(int x, int y, const QString& text);
  int TextWidth(const QString& text);
  int TextHeight();
  // Copies a whole image onto the canvas at (x, y); transparent pixels of an
  // image with alpha leave what lies below.
  void Draw(int x, int y, const QImage& image);

  // Finishes pending drawing so that the image can be read.
  void End();

 private:
  QPainter& Painter();
  const QFont& Font();

  QImage* image_;
  QPainter painter_;
  QColor pen_{Qt::black};
  QColor brush_{Qt::white};
  BrushStyle brushStyle_ = BrushStyle::Solid;
  QString fontName_ = "MS Sans Serif";
  int fontPoints_ = 8;
  QColor fontColor_{Qt::black};
  QFont font_;
  bool fontDirty_ = true;
  int penX_ = 0, penY_ = 0;
  qreal ratio_ = 1;  // the image's device pixels per layout pixel
};
