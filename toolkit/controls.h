#pragma once
// The controls the window layouts are made of, as thin shells over Qt widgets:
// images with an off-screen canvas or a pre-rendered picture, labels, panels,
// push buttons and a track bar. Every one of them keeps the mouse events it
// receives, as a control lying over another does, so that a move over a child
// never reaches the panel below it.

#include <QColor>
#include <QImage>
#include <QPushButton>
#include <QSlider>
#include <QStyle>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

#include "toolkit/canvas.h"

using MouseHandler = std::function<void(Qt::MouseButton, int x, int y)>;

// An image control. It shows either a picture rendered once at its final size
// (decorations), or its own off-screen image of its own size, drawn through
// canvas() (the map and the dials). Without either it paints nothing but
// still takes the clicks that fall on it.
class ImageControl : public QWidget {
 public:
  explicit ImageControl(QWidget* parent);

  void SetPicture(const QImage& picture);
  const QImage& Picture() const { return picture_; }

  // The off-screen image, created white at the control's size on first use.
  Canvas& canvas();
  const QImage& image();
  // Makes the canvas's image again at the images' pixel ratio, which has
  // changed; a picture is its owner's to render again.
  void RemakeAtPixelRatio();
  // Every image control among a window's children, however deep.
  static std::vector<ImageControl*> Within(const QWidget* window);
  // How many times the image was handed out for drawing or made anew: equal
  // counts mean nobody drew on it in between.
  unsigned Drawings() const { return drawings_; }
  // Schedules a repaint after drawing on the canvas: of the whole image, or
  // of the rectangle that changed (nothing when it is empty).
  void Changed() { update(); }
  void Changed(const QRect& rect) {
    if (!rect.isEmpty()) update(rect);
  }

  MouseHandler onMouseDown, onMouseUp, onMouseMove;
  // The mouse wheel turned over the image: whole notches, away from the
  // user above 0.
  std::function<void(int notches)> onWheel;
  // The keyboard modifiers held at the last press or release.
  Qt::KeyboardModifiers Modifiers() const { return modifiers_; }

 protected:
  void paintEvent(QPaintEvent*) override;
  void resizeEvent(QResizeEvent*) override;
  void mousePressEvent(QMouseEvent*) override;
  void mouseReleaseEvent(QMouseEvent*) override;
  void mouseMoveEvent(QMouseEvent*) override;
  void wheelEvent(QWheelEvent*) override;

 private:
  Canvas& EnsureCanvas();
  int wheelEighths_ = 0;  // the wheel's turn not yet a whole notch

  QImage picture_;
  QImage image_;
  std::unique_ptr<Canvas> canvas_;
  unsigned drawings_ = 0;
  Qt::KeyboardModifiers modifiers_;
};

// A label: a caption in a font and colour, on a colour of its own or
// transparent, sized to its text.
class Label : public QWidget {
 public:
  Label(QWidget* parent, const QString& caption);

  QString Caption() const { return caption_; }
  void SetCaption(const QString& caption);
  // Between HoldLayout() and ReleaseLayout() the caption may be set many
  // times; the label is laid out and repainted once, at the release, and only
  // when the caption differs from the one it shows.
  void HoldLayout() { held_ = true; }
  void ReleaseLayout();
  void SetFontColor(QColor c);
  void SetBackground(QColor c) {
    background_ = c;
    transparent_ = false;
    update();
  }
  // Point size of the label's font, as the layout scaled it.
  int PointSize() const { return points_; }
  void SetDesignFont(const QString& family, int points);

 protected:
  void paintEvent(QPaintEvent*) override;
  void changeEvent(QEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;

 private:
  void FitToText();
  void ShowCaption();

  QString caption_;
  QString shown_;  // the caption last laid out
  bool held_ = false;
  std::unique_ptr<QFontMetrics> metrics_;  // of the label's font
  QColor color_{Qt::black};
  QColor background_;
  bool transparent_ = true;
  int points_ = 8;
};

// A panel: a coloured area with an optional raised bevel.
class Panel : public QWidget {
 public:
  Panel(QWidget* parent, QColor color, bool raisedBevel);
  MouseHandler onMouseMove;

 protected:
  void paintEvent(QPaintEvent*) override;
  void mouseMoveEvent(QMouseEvent*) override;

 private:
  QColor color_;
  bool bevel_;
};

// The mark of the keyboard focus on every control: a ring in the control's
// highlight colour just inside rect, an eighth of its font's height thick
// (two pixels at the least), so that it is seen on the smallest button and
// over a dark radio box and keeps its weight on large screens. The style's
// own mark, a one-pixel outline a shade darker than the button's, is lost
// there.
void DrawFocusRing(QPainter& painter, const QRect& rect, const QWidget* control);

// A push button, optionally with a glyph (the OK, abort or help mark the
// windows pass in). The letter after "&" in the caption is its access key;
// with the focus it carries the focus ring.
class Button : public QPushButton {
 public:
  Button(QWidget* parent, const QString& caption);
  // Renders the glyph at a size in layout pixels; called again whenever the
  // button's height changes, so that the glyph scales with the layout.
  using GlyphRenderer = std::function<QImage(QSize)>;
  void SetGlyph(GlyphRenderer glyph);
  void SetFontColor(QColor c);
  QColor FontColor() const;
  // The access-key letter in lower case, or a null character.
  QChar AccessKey() const;

 protected:
  void resizeEvent(QResizeEvent* e) override;
  void paintEvent(QPaintEvent* e) override;

 private:
  GlyphRenderer glyph_;  // rendered at the button's size
};

// The focus ring over a control that paints none of its own, or whose
// children cover what it paints (a scroll box and its bar): a sibling laid
// over the whole control, shown while the control has the focus. It takes no
// mouse events.
class FocusRing : public QWidget {
 public:
  explicit FocusRing(QWidget* control);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void paintEvent(QPaintEvent* e) override;

 private:
  QWidget* control_;
};

// A vertical track bar, position 0 at the top, with the focus ring once a
// click has given it the focus. Moving it from code clamps the
// position and does not notify; onUserChange runs only when the user moves it.
class TrackBar : public QSlider {
 public:
  TrackBar(QWidget* parent, int min, int max);
  int Position() const { return value(); }
  void SetPosition(int position);
  std::function<void()> onUserChange;

 protected:
  void resizeEvent(QResizeEvent* e) override;

 private:
  bool settingFromCode_ = false;
};
