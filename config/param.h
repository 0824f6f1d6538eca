#pragma once
// The configuration panel: a grey panel shown modally over the simulator's
// instrument panel, where the student chooses the right-hand instrument (VOR
// or ADF), switches the DME window and the radial overlay of the chart. Each
// choice changes the state at once and raises the redraw flags for the next
// tick; red captions show the active choices. Disabled buttons show choices
// that are not offered, two red ones the choices that are fixed.
//
// It lives inside the simulator window, over its layout area, so that it lies
// exactly over the instruments on every desktop; while it is shown a shield
// under it takes the mouse and the window's keys come to the panel, but the
// window's timer keeps running and drawing underneath.

#include <QPointer>
#include <QWidget>

#include "sim/simstate.h"
#include "toolkit/controls.h"
#include "toolkit/keypreview.h"
#include "toolkit/layout.h"

class QEventLoop;
class TForm1;

class Tparam : public QWidget {
 public:
  Tparam(SimState& state, TForm1& form1);
  ~Tparam() override;

  // Places and scales the panel over form1's instrument panel, and binds the
  // main window's "Co&nfig." button to ShowModal. Run once, after
  // form1.FormCreate().
  void FormCreate();
  void FormShow();
  void FormKeyPress(QChar key);

  // The main window's BitBtn4Click: shows the panel and returns when OK or
  // Escape has closed it; the focus then goes back where it was.
  void ShowModal();
  // Ends the modal showing: the panel is hidden, not destroyed.
  void Close();

  void BitBtn1Click();  // OK
  void BitBtn2Click();  // DME on / off
  void BitBtn4Click();  // VOR instrument
  void BitBtn5Click();  // ADF instrument
  void BitBtn8Click();  // radials on
  void BitBtn9Click();  // radials off
  void ShowActiveChoices();

  const DesignLayout& Layout() const { return layout_; }
  ScaleRatio Ratio() const { return ratio_; }
  KeyPreview* Keys() const { return keys_; }

  // Controls, named as in the panel's layout.
  Label *Label1, *Label3, *Label5, *Label6, *Label2;
  Button *Button5, *Button8, *BitBtn1, *BitBtn2, *BitBtn3, *BitBtn4, *BitBtn5, *BitBtn6, *BitBtn7,
      *BitBtn8, *BitBtn9, *Button6, *Button7, *Button9, *Button11, *Button12, *Button13, *BitBtn10,
      *Button10, *Button14, *Button15, *Button16;

 protected:
  void showEvent(QShowEvent* e) override;
  // The simulator window closing under the panel (the window manager's close
  // included) ends the panel's modal showing first, as Escape would.
  void hideEvent(QHideEvent* e) override;
  // Tab and Backtab cycle through the panel's own buttons, as in a modal
  // window, and never reach the simulator's controls underneath.
  bool focusNextPrevChild(bool next) override;
  void paintEvent(QPaintEvent* e) override;

 private:
  void BuildControls();
  void BindHandlers();
  // Selects an instrument, exchanging the ADF box's texts when the group
  // changes (the VOR group is modes 1 and 4, the ADF group 2 and 3).
  void SelectInstrument(int32_t mode);
  // The enabled button after (or before) from in tab order, wrapping; from
  // none, the first (or the last).
  Button* NextEnabledButton(const QWidget* from, bool forward) const;

  SimState& sim_;
  TForm1& form1_;
  DesignLayout layout_;
  ScaleRatio ratio_;
  KeyPreview* keys_ = nullptr;
  QPointer<KeyPreview> windowKeys_;  // form1's, which hands its keys to ours while shown
  QPointer<QWidget> shield_;
  QEventLoop* modalLoop_ = nullptr;
  QPointer<QWidget> focusBefore_;
};
