/*
 * Draws the window controls and passes mouse input to the handlers set on them. An image control
 * shows its off-screen image once it has a canvas, else its picture; the canvas points at image_,
 * so each change of that image goes through End() first. A label sizes itself by measuring its
 * caption with metrics_. Buttons and track bars leave the painting to Qt's style and gain a focus
 * ring, which DrawFocusRing paints either from the button's own paintEvent or from a FocusRing
 * laid over the control.
 */
#include "toolkit/controls.h"

#include <QWheelEvent>

#include <QFontInfo>
#include <QIcon>
#include <QMouseEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QSignalBlocker>
#include <QStyleOptionFrame>

#include "toolkit/deviceimage.h"
#include "toolkit/fonts.h"

namespace {

int LocalX(QMouseEvent* e) {
  return qRound(e->position().x());
}
int LocalY(QMouseEvent* e) {
  return qRound(e->position().y());
}

void KeepMouse(QWidget* w) {
  w->setAttribute(Qt::WA_NoMousePropagation);
}

}  // namespace

ImageControl::ImageControl(QWidget* parent) : QWidget(parent) {
  KeepMouse(this);
}

namespace {

// True when the picture drawn at the top-left corner hides every pixel of a
// control of the given size.
bool Covers(const QImage& picture, QSize size) {
  // Must come before the scan below, which reads size.width() pixels in each of size.height() rows
  // and so needs an image at least that large.
  if (picture.width() < size.width() || picture.height() < size.height()) return false;
  if (!picture.hasAlphaChannel()) return true;
  // Premultiplying keeps an alpha of 255 as it is: no conversion for those.
  const QImage argb = picture.format() == QImage::Format_ARGB32_Premultiplied
                          ? picture
                          : picture.convertToFormat(QImage::Format_ARGB32);
  for (int y = 0; y < size.height(); ++y) {
    const auto* row = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
    for (int x = 0; x < size.width(); ++x)
      if (qAlpha(row[x]) != 255) return false;
  }
  return true;
}

}  // namespace

// Once a canvas exists paintEvent prefers it: a picture set after that is kept but not shown, and
// the opaque attribute stays as EnsureCanvas() set it.
void ImageControl::SetPicture(const QImage& picture) {
  picture_ = picture;
  // A control its picture covers paints opaquely: Qt then fills nothing
  // under it before it paints.
  if (!canvas_) setAttribute(Qt::WA_OpaquePaintEvent, Covers(picture_, size()));
  update();
}

// Counts each call, whether or not the caller then draws, so equal Drawings() values do prove that
// nobody drew, while different ones only say that somebody may have.
Canvas& ImageControl::canvas() {
  ++drawings_;
  return EnsureCanvas();
}

Canvas& ImageControl::EnsureCanvas() {
  if (!canvas_) {
    // At least 1 x 1, since a control of zero width or height would give a null image, on which no
    // painter can open. The fill is needed because LayoutImage() leaves the pixels undefined.
    image_ = LayoutImage(size().expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    image_.fill(Qt::white);
    canvas_ = std::make_unique<Canvas>(&image_);
    setAttribute(Qt::WA_OpaquePaintEvent);
  }
  return *canvas_;
}

void ImageControl::RemakeAtPixelRatio() {
  if (!canvas_ || image_.devicePixelRatio() == PixelRatio()) return;
  canvas_->End();
  // What was drawn stays, scaled, until its owner draws it again.
  QImage remade = LayoutImage(size().expandedTo(QSize(1, 1)), QImage::Format_RGB32);
  remade.fill(Qt::white);
  // Going from ratio 1 to 2, a 100 x 40 control gets an image of 200 x 80 device pixels, and the
  // old one is stretched over the same 100 x 40 layout pixels.
  QPainter(&remade).drawImage(QRectF(QPointF(), QSizeF(size())), image_);
  image_ = remade;
  // Replaces the Canvas object itself, so a reference taken from canvas() earlier is no longer
  // valid. The count goes up to tell owners that compare Drawings() that the image was made anew.
  canvas_ = std::make_unique<Canvas>(&image_);
  ++drawings_;
  update();
}

std::vector<ImageControl*> ImageControl::Within(const QWidget* window) {
  // No meta-object of its own: told apart from other widgets by its type.
  std::vector<ImageControl*> controls;
  for (QWidget* child : window->findChildren<QWidget*>())
    if (auto* control = dynamic_cast<ImageControl*>(child)) controls.push_back(control);
  return controls;
}

// Ends the canvas's drawing before the image is read. Without a canvas this makes a white one, and
// it does not count as a drawing.
const QImage& ImageControl::image() {
  EnsureCanvas().End();
  return image_;
}

void ImageControl::resizeEvent(QResizeEvent*) {
  if (!canvas_) setAttribute(Qt::WA_OpaquePaintEvent, Covers(picture_, size()));
  // An image control that already has a canvas keeps an image of its own size.
  if (canvas_ && image_.size() != DeviceSize(size(), image_.devicePixelRatio())) {
    canvas_->End();
    // Keeps the old image's ratio, not the current PixelRatio(); changing that is left to
    // RemakeAtPixelRatio(). The old drawing stays unscaled at the top-left corner: growing adds
    // white at the right and bottom, shrinking cuts it off there.
    QImage resized = LayoutImage(size().expandedTo(QSize(1, 1)), QImage::Format_RGB32,
                                 image_.devicePixelRatio());
    resized.fill(Qt::white);
    QPainter(&resized).drawImage(0, 0, image_);
    image_ = resized;
    ++drawings_;
  }
}

void ImageControl::paintEvent(QPaintEvent* e) {
  if (canvas_) {
    canvas_->End();
    QPainter p(this);
    // The target is in layout pixels, the source in device pixels: at ratio 2 a repaint of 20 x 20
    // at (10, 10) copies 40 x 40 from (20, 20).
    p.drawImage(QRectF(e->rect()), image_, DeviceRect(e->rect(), image_.devicePixelRatio()));
  } else if (!picture_.isNull()) {
    QPainter p(this);
    p.drawImage(0, 0, picture_);
  }
}

void ImageControl::mousePressEvent(QMouseEvent* e) {
  // Stored before the handler runs, so that the handler can already ask Modifiers() about this
  // press.
  modifiers_ = e->modifiers();
  if (onMouseDown) onMouseDown(e->button(), LocalX(e), LocalY(e));
}

void ImageControl::mouseReleaseEvent(QMouseEvent* e) {
  modifiers_ = e->modifiers();
  if (onMouseUp) onMouseUp(e->button(), LocalX(e), LocalY(e));
}

void ImageControl::wheelEvent(QWheelEvent* e) {
  if (!onWheel) return QWidget::wheelEvent(e);
  e->accept();
  // A notch is 120 eighths of a degree; a fine wheel sends less at a time.
  wheelEighths_ += e->angleDelta().y();
  // Three turns of 50 add up to 150: one notch is reported and 30 is carried over. Division
  // truncates towards zero, so -150 likewise gives -1 and leaves -30.
  const int notches = wheelEighths_ / 120;
  wheelEighths_ -= notches * 120;
  if (notches != 0) onWheel(notches);
}

void ImageControl::mouseMoveEvent(QMouseEvent* e) {
  // Reports Qt::NoButton even while a button is held; a handler that follows a drag has to
  // remember the press itself.
  if (onMouseMove) onMouseMove(Qt::NoButton, LocalX(e), LocalY(e));
}

Label::Label(QWidget* parent, const QString& caption)
    : QWidget(parent), caption_(caption), shown_(caption) {
  KeepMouse(this);
  // Needed before anything else touches the label: it creates metrics_, which FitToText() and
  // paintEvent() use without a null check, and gives the label its first size.
  SetDesignFont(UiFace, 8);
}

void Label::SetCaption(const QString& caption) {
  caption_ = caption;
  if (!held_) ShowCaption();
}

void Label::ReleaseLayout() {
  held_ = false;
  ShowCaption();
}

void Label::ShowCaption() {
  // Compares with what was last laid out, not with the previous caption: going from "A" to "B" and
  // back to "A" while held costs no layout and no repaint.
  if (caption_ == shown_) return;
  shown_ = caption_;
  FitToText();
  update();
}

void Label::SetFontColor(QColor c) {
  color_ = c;
  update();
}

void Label::SetDesignFont(const QString& family, int points) {
  points_ = points;
  setFont(DesignFont(family, points));
  // Made here and not left to changeEvent(), so that FitToText() measures with the new font even
  // when Qt reports no font change.
  metrics_ = std::make_unique<QFontMetrics>(font());
  FitToText();
}

void Label::FitToText() {
  resize(metrics_->horizontalAdvance(caption_), metrics_->height());
}

void Label::paintEvent(QPaintEvent*) {
  QPainter p(this);
  if (!transparent_) p.fillRect(rect(), background_);
  p.setPen(color_);
  p.setFont(font());
  // drawText() takes the baseline as y, so the ascent puts the top of the text line at row 0.
  p.drawText(0, metrics_->ascent(), caption_);
}

void Label::changeEvent(QEvent* e) {
  QWidget::changeEvent(e);
  // Keeps the metrics in step with a font that changes by another way, such as one inherited from
  // the parent. The label's size is left alone.
  if (e->type() == QEvent::FontChange) metrics_ = std::make_unique<QFontMetrics>(font());
}

void Label::mousePressEvent(QMouseEvent* e) {
  e->accept();
}
void Label::mouseReleaseEvent(QMouseEvent* e) {
  e->accept();
}

Panel::Panel(QWidget* parent, QColor color, bool raisedBevel)
    : QWidget(parent), color_(color), bevel_(raisedBevel) {
  KeepMouse(this);
}

void Panel::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), color_);
  if (bevel_) {
    // Edges one layout pixel wide, whatever the screen's device pixels; the
    // dark ones one pixel inside the panel's last row and column.
    const int w = width(), h = height();
    const QColor light = color_.lighter(160), dark = color_.darker(200);
    p.fillRect(0, 0, w - 1, 1, light);
    p.fillRect(0, 0, 1, h - 1, light);
    // On a 100 x 50 panel the dark edges are row 48 and column 98; row 49 and column 99 keep the
    // panel's colour. Drawn last, they win over the light edges where the two meet.
    p.fillRect(0, h - 2, w - 1, 1, dark);
    p.fillRect(w - 2, 0, 1, h - 1, dark);
  }
}

void Panel::mouseMoveEvent(QMouseEvent* e) {
  if (onMouseMove) onMouseMove(Qt::NoButton, LocalX(e), LocalY(e));
}

Button::Button(QWidget* parent, const QString& caption) : QPushButton(caption, parent) {
  KeepMouse(this);
  // An auto-default button in a dialog would answer the Enter key.
  setAutoDefault(false);
}

void Button::SetGlyph(GlyphRenderer glyph) {
  glyph_ = std::move(glyph);
  // Clearing the icon gets past the early return in resizeEvent(), which would otherwise keep the
  // old glyph at an unchanged height. The resize event made below then renders the new one at
  // once.
  setIcon(QIcon());
  QResizeEvent e(size(), size());
  resizeEvent(&e);
}

void Button::resizeEvent(QResizeEvent* e) {
  QPushButton::resizeEvent(e);
  if (!glyph_) return;
  // Five eighths of the height, at least 8: a button 24 high gets a glyph of 15 x 15. A change of
  // width alone renders nothing again.
  const int side = std::max(8, height() * 5 / 8);
  if (iconSize().height() == side && !icon().isNull()) return;
  setIconSize(QSize(side, side));
  setIcon(QIcon(QPixmap::fromImage(glyph_(QSize(side, side)))));
}

void Button::SetFontColor(QColor c) {
  // A disabled button keeps its greyed text whatever colour it is given.
  QPalette pal = palette();
  pal.setColor(QPalette::Active, QPalette::ButtonText, c);
  pal.setColor(QPalette::Inactive, QPalette::ButtonText, c);
  setPalette(pal);
}

void DrawFocusRing(QPainter& painter, const QRect& rect, const QWidget* control) {
  // A font 32 pixels high gives a ring 4 thick; one of 11 would give 1 and is raised to 2.
  const int thickness = std::max(2, QFontInfo(control->font()).pixelSize() / 8);
  const QRect r = rect.adjusted(1, 1, -1, -1);
  const QColor ring = control->palette().color(QPalette::Active, QPalette::Highlight);
  painter.fillRect(r.left(), r.top(), r.width(), thickness, ring);
  // QRect::bottom() is the last row inside the rectangle, hence the + 1: with r covering rows 1 to
  // 28 and a thickness of 2, the bar fills rows 27 and 28.
  painter.fillRect(r.left(), r.bottom() + 1 - thickness, r.width(), thickness, ring);
  painter.fillRect(r.left(), r.top(), thickness, r.height(), ring);
  painter.fillRect(r.right() + 1 - thickness, r.top(), thickness, r.height(), ring);
}

void Button::paintEvent(QPaintEvent* e) {
  QPushButton::paintEvent(e);
  if (!hasFocus()) return;
  QPainter p(this);
  DrawFocusRing(p, rect(), this);
}

// The ring belongs to the control's parent, so the control needs one, or the ring would be a
// window of its own. control_ does not own the control, which has to outlive the ring's use of it.
FocusRing::FocusRing(QWidget* control) : QWidget(control->parentWidget()), control_(control) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setAttribute(Qt::WA_NoSystemBackground);
  setFocusPolicy(Qt::NoFocus);
  setGeometry(control->geometry());
  setVisible(control->hasFocus());
  control->installEventFilter(this);
}

bool FocusRing::eventFilter(QObject* watched, QEvent* event) {
  if (watched != control_) return false;
  switch (event->type()) {
    case QEvent::FocusIn:
      setGeometry(control_->geometry());
      raise();
      show();
      break;
    case QEvent::FocusOut:
    // A sibling does not vanish with the control, so hiding has to be followed here.
    case QEvent::Hide:
      hide();
      break;
    case QEvent::Move:
    case QEvent::Resize:
      setGeometry(control_->geometry());
      break;
    default:
      break;
  }
  // Only watches: the control still receives each event.
  return false;
}

void FocusRing::paintEvent(QPaintEvent*) {
  QPainter p(this);
  DrawFocusRing(p, rect(), control_);
}

QColor Button::FontColor() const {
  return palette().color(QPalette::Active, QPalette::ButtonText);
}

// "&&" stands for a plain ampersand and is skipped as a pair: "A&&B &Close" gives 'c'. A lone "&"
// at the very end has no letter after it and is ignored.
QChar Button::AccessKey() const {
  const QString t = text();
  for (qsizetype i = 0; i + 1 < t.size(); ++i) {
    if (t[i] == '&') {
      if (t[i + 1] == '&') {
        ++i;
        continue;
      }
      return t[i + 1].toLower();
    }
  }
  return QChar();
}

TrackBar::TrackBar(QWidget* parent, int min, int max) : QSlider(Qt::Vertical, parent) {
  KeepMouse(this);
  setRange(min, max);
  setInvertedAppearance(true);  // minimum at the top
  setInvertedControls(true);
  setTickPosition(QSlider::NoTicks);
  setPageStep(1);
  setFocusPolicy(Qt::ClickFocus);  // skipped by the tab key
  // The style draws no focus on a lever styled as this one is.
  if (parent) new FocusRing(this);
  connect(this, &QSlider::valueChanged, this, [this](int) {
    if (!settingFromCode_ && onUserChange) onUserChange();
  });
}

void TrackBar::SetPosition(int position) {
  // setValue() emits valueChanged before it returns, so the flag is still up when the lambda in
  // the constructor tests it.
  settingFromCode_ = true;
  setValue(std::clamp(position, minimum(), maximum()));
  settingFromCode_ = false;
}

void TrackBar::resizeEvent(QResizeEvent* e) {
  QSlider::resizeEvent(e);
  // A thumb the width of the control and a sunken groove, at the layout's
  // scale, so that the throttle reads like a lever.
  const int w = width();
  // At a width of 30 the groove is 5 wide with a radius of 2, and the thumb 12 high with side
  // margins of -11, which widen it to 27 before its borders. The lower limits keep a narrow bar
  // usable.
  setStyleSheet(
      QString("QSlider::groove:vertical { background: #3c3c3c; border: 1px solid #1e1e1e;"
              " width: %1px; border-radius: %2px; }"
              "QSlider::handle:vertical { background: qlineargradient(x1:0, y1:0, x2:0, y2:1,"
              " stop:0 #f4f4f4, stop:1 #b8b8b8); border: 1px solid #404040;"
              " height: %3px; margin: 0 -%4px; border-radius: 2px; }")
          .arg(std::max(3, w / 6))
          .arg(std::max(1, w / 12))
          .arg(std::max(6, w * 2 / 5))
          .arg(std::max(4, (w - std::max(3, w / 6)) / 2 - 1)));
}
