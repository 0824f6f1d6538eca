#pragma once
// A panel laid over a window's layout area and modal for that window, as a
// dialog would be, but without an event loop of its own: Open() returns at
// once, and onClosed runs when it closes, by its OK button, by Escape, or
// because the window under it closed. Nothing has to unwind when the window
// goes, so every way out of the window leaves the panel as Escape does.
//
// While it is open a shield under it takes the mouse, the window's keys come
// to the panel (Enter presses the focused button, or the default one where
// no button of the panel has the focus; Escape closes; an access letter
// presses its button), Tab goes round the panel's enabled buttons only, and
// the window's timer keeps running underneath. On closing, the keys and the
// focus go back where they were. Panels may open over one another; closing
// one gives the keys back to the one below.

#include <QPointer>
#include <QWidget>

#include <functional>
#include <vector>

#include "toolkit/controls.h"
#include "toolkit/keypreview.h"
#include "toolkit/layout.h"

class ModalPanel : public QWidget {
 public:
  // A hidden panel inside area (a window's layout area), whose keys come
  // from windowKeys, the window's key preview, while it is open.
  ModalPanel(QWidget* area, KeyPreview* windowKeys);
  ~ModalPanel() override;

  // Shows the panel over the area and gives the default button the focus.
  // Opening an open panel does nothing.
  void Open();
  // Hides it (it is not destroyed), gives the keys and the focus back and
  // runs onClosed. Closing a closed panel does nothing.
  void Close();
  bool IsOpen() const { return open_; }
  std::function<void()> onClosed;

  // Escape closes the panel; other characters are the panel's own.
  virtual void FormKeyPress(QChar key);
  // Key codes as KeyPreview gives them; nothing by default.
  virtual void FormKeyDown(int virtualKey);

  KeyPreview* Keys() const { return keys_; }
  const DesignLayout& Layout() const { return layout_; }
  ScaleRatio Ratio() const { return ratio_; }
  Button* DefaultButton() const { return default_; }

 protected:
  // The controls are placed in Layout() in design pixels; this scales them
  // by ratio and lays the panel at topLeft of the area, size times ratio.
  void ScaleAndPlace(ScaleRatio ratio, QPoint topLeft, QSize size);
  DesignLayout& Layout() { return layout_; }
  // The buttons Tab goes through, in this order; disabled ones are skipped.
  void SetTabStops(std::vector<Button*> stops);
  // Pressed by Enter where no button of the panel has the focus, and given
  // the focus at each opening, so that the space bar, like Enter, closes the
  // panel rather than changing a choice.
  void SetDefaultButton(Button* b) { default_ = b; }
  // The arrow keys are the panel's own (FormKeyDown): they no longer move
  // the focus between its buttons as well, so that Enter after them still
  // presses the button it pressed before.
  void KeepArrowKeys() { keepArrows_ = true; }
  // A light top and left edge and a dark bottom and right one, to lift the
  // panel off another; none by default.
  void SetRaisedEdge(bool raised) { raised_ = raised; }
  // Runs as the panel opens, before it is shown: bring the captions up to date.
  virtual void Opening() {}

  // The window closing under the panel (the window manager's close
  // included) closes the panel first, as Escape would; a window minimised
  // keeps it open.
  void hideEvent(QHideEvent* e) override;
  bool focusNextPrevChild(bool next) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void paintEvent(QPaintEvent* e) override;

 private:
  // Enter: the focused button of the panel if one has the focus, the
  // default button otherwise.
  void PressDefaultButton();
  // The enabled tab stop after (or before) from, wrapping; from none, the
  // first (or the last).
  Button* NextStop(const QWidget* from, bool forward) const;

  QPointer<KeyPreview> windowKeys_;
  KeyPreview* keys_ = nullptr;
  QPointer<KeyPreview> keysBefore_;  // the window's key override before opening
  QPointer<QWidget> shield_;
  QPointer<QWidget> focusBefore_;
  QPointer<ModalPanel> above_;  // a panel opened over this one
  DesignLayout layout_;
  ScaleRatio ratio_;
  std::vector<Button*> tabStops_;
  Button* default_ = nullptr;
  bool raised_ = false;
  bool keepArrows_ = false;
  bool open_ = false;
};
