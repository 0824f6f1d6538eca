/*
 * Watches a window's keys on its native window, before the focused widget gets them, and turns
 * them into callbacks and button clicks. eventFilter() picks who handles a key: a visible override
 * first, else this preview if its root is visible. Handle() returns true, which stops the event,
 * only when an access key has clicked a button.
 */
#include "toolkit/keypreview.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QWindow>

#include "toolkit/controls.h"

KeyPreview::KeyPreview(QWidget* root) : QObject(root), root_(root) {
  // A panel inside a window is reached through its window's preview
  // (SetOverride); only a window watches its own keys.
  if (!root->isWindow()) return;
  root->winId();  // the native window must exist to be watched
  root->windowHandle()->installEventFilter(this);
}

int KeyPreview::VirtualKey(int qtKey) {
  switch (qtKey) {
    case Qt::Key_Left:
      return 37;
    case Qt::Key_Up:
      return 38;
    case Qt::Key_Right:
      return 39;
    case Qt::Key_Down:
      return 40;
    default:
      // Qt's codes for these keys equal their ASCII characters. Other keys give 0, and the
      // handlers are still called with it.
      if ((qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) || (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z))
        return qtKey;
      return 0;
  }
}

// Clicks the first usable match. The letter must not be null: AccessKey() returns a null character
// for a button without an access key, which would then match.
bool KeyPreview::PressAccessKey(QChar letter) {
  const QChar key = letter.toLower();
  for (Button* b : root_->findChildren<Button*>()) {
    if (b->AccessKey() == key && b->isEnabled() && b->isVisibleTo(root_->window())) {
      b->click();
      return true;
    }
  }
  return false;
}

bool KeyPreview::Handle(QKeyEvent* e) {
  const bool alt = e->modifiers() & Qt::AltModifier;
  const QString text = e->text();
  const QChar letter = text.size() == 1 && text[0].isLetter() ? text[0] : QChar();
  switch (e->type()) {
    case QEvent::ShortcutOverride: {
      // Alt+letter arrives here first; taking it keeps Qt's own delayed
      // mnemonic from firing, and the key press follows.
      if (alt && e->key() >= Qt::Key_A && e->key() <= Qt::Key_Z) e->accept();
      return false;
    }
    case QEvent::KeyPress: {
      if (alt) {
        if (e->key() >= Qt::Key_A && e->key() <= Qt::Key_Z) return PressAccessKey(QChar(e->key()));
        return false;
      }
      if (onKeyDown) onKeyDown(VirtualKey(e->key()));
      for (QChar c : text)
        if (onKeyPress) onKeyPress(c);
      // A letter without Alt works as an access key only while a button inside the root has the
      // focus, so typing into a text field clicks nothing.
      if (!letter.isNull() && !(e->modifiers() & Qt::ControlModifier) &&
          qobject_cast<QAbstractButton*>(QApplication::focusWidget()) &&
          root_->isAncestorOf(QApplication::focusWidget()) && root_->isVisible())
        return PressAccessKey(letter);
      return false;
    }
    case QEvent::KeyRelease:
      // A held key repeats onKeyDown but gives a single onKeyUp, at the real release.
      if (!e->isAutoRepeat() && onKeyUp) onKeyUp(VirtualKey(e->key()));
      return false;
    default:
      return false;
  }
}

bool KeyPreview::eventFilter(QObject*, QEvent* event) {
  const auto type = event->type();
  if (type != QEvent::KeyPress && type != QEvent::KeyRelease && type != QEvent::ShortcutOverride)
    return false;
  auto* e = static_cast<QKeyEvent*>(event);
  if (override_ && override_->root_->isVisible()) return override_->Handle(e);
  if (!root_->isVisible()) return false;
  return Handle(e);
}
