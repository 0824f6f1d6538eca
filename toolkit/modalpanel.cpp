#include "toolkit/modalpanel.h"

#include <QApplication>
#include <QHideEvent>
#include <QKeyEvent>
#include <QPainter>

#include "toolkit/mouseshield.h"
#include "toolkit/palette.h"

ModalPanel::ModalPanel(QWidget* area, KeyPreview* windowKeys)
    : QWidget(area), windowKeys_(windowKeys) {
  hide();
  shield_ = new MouseShield(area);
  keys_ = new KeyPreview(this);
  keys_->onKeyPress = [this](QChar c) {
    if (c == '\r' || c == '\n')
      PressDefaultButton();
    else
      FormKeyPress(c);
  };
  keys_->onKeyDown = [this](int vk) { FormKeyDown(vk); };
}

ModalPanel::~ModalPanel() {
  if (windowKeys_ && windowKeys_->Override() == keys_) windowKeys_->SetOverride(keysBefore_);
  delete shield_.data();
}

void ModalPanel::ScaleAndPlace(ScaleRatio ratio, QPoint topLeft, QSize size) {
  ratio_ = ratio;
  layout_.Scale(ratio);
  setGeometry(topLeft.x(), topLeft.y(), ratio(size.width()), ratio(size.height()));
}

void ModalPanel::Open() {
  if (open_) return;
  open_ = true;
  focusBefore_ = window()->focusWidget();
  Opening();
  shield_->setGeometry(parentWidget()->rect());
  shield_->show();
  shield_->raise();
  show();
  raise();
  if (windowKeys_) {
    keysBefore_ = windowKeys_->Override();
    // A panel opened over another: that one closes this one with itself.
    if (keysBefore_)
      if (auto* below = dynamic_cast<ModalPanel*>(keysBefore_->parent())) below->above_ = this;
    windowKeys_->SetOverride(keys_);
  }
  if (default_) default_->setFocus(Qt::TabFocusReason);
}

void ModalPanel::Close() {
  if (!open_) return;
  // What lies over this panel goes first, so that keys and focus come back
  // in the order they were handed on.
  if (above_) above_->Close();
  open_ = false;
  hide();
  shield_->hide();
  if (windowKeys_ && windowKeys_->Override() == keys_) windowKeys_->SetOverride(keysBefore_);
  keysBefore_ = nullptr;
  if (focusBefore_) focusBefore_->setFocus(Qt::OtherFocusReason);
  if (onClosed) onClosed();
}

void ModalPanel::FormKeyPress(QChar key) {
  if (key.unicode() == 27) Close();
}

void ModalPanel::FormKeyDown(int) {}

void ModalPanel::PressDefaultButton() {
  auto* focused = dynamic_cast<Button*>(QApplication::focusWidget());
  if (focused && isAncestorOf(focused) && focused->isEnabled())
    focused->click();
  else if (default_)
    default_->click();
}

void ModalPanel::hideEvent(QHideEvent* e) {
  QWidget::hideEvent(e);
  if (!e->spontaneous() && open_ && !window()->isVisible()) Close();
}

Button* ModalPanel::NextStop(const QWidget* from, bool forward) const {
  const int n = static_cast<int>(tabStops_.size());
  int start = forward ? -1 : n;  // from none: the first or the last
  for (int i = 0; i < n; ++i)
    if (tabStops_[i] == from) start = i;
  for (int step = 1; step <= n; ++step) {
    const int i = ((start + (forward ? step : -step)) % n + n) % n;
    if (tabStops_[i]->isEnabled()) return tabStops_[i];
  }
  return nullptr;
}

void ModalPanel::SetTabStops(std::vector<Button*> stops) {
  tabStops_ = std::move(stops);
  for (Button* b : tabStops_) b->installEventFilter(this);
}

bool ModalPanel::eventFilter(QObject*, QEvent* event) {
  if (!keepArrows_ || event->type() != QEvent::KeyPress) return false;
  switch (static_cast<QKeyEvent*>(event)->key()) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
      return true;  // the window's key preview has handed it to FormKeyDown
    default:
      return false;
  }
}

bool ModalPanel::focusNextPrevChild(bool next) {
  if (Button* b = NextStop(focusWidget(), next))
    b->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
  return true;
}

void ModalPanel::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), palette::Gray);
  if (!raised_) return;
  // Each edge one layout pixel wide and inside the panel, filled rather than
  // stroked: a stroked line on the outer row is centred on the panel's edge,
  // and on a scaled screen half of it, or all, falls outside and is cut.
  const int w = width(), h = height();
  p.fillRect(0, 0, w, 1, palette::White);
  p.fillRect(0, 0, 1, h, palette::White);
  p.fillRect(0, h - 1, w, 1, palette::Black);
  p.fillRect(w - 1, 0, 1, h, palette::Black);
}
