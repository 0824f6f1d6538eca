#pragma once
// The simulator window: the chart above, the instrument panel below, a few
// buttons over both. Laid out for a 632 x 461 client area and scaled once, at
// creation, by the largest ratio at which every control lies on the screen;
// the scaled layout is centred across a screen-covering window.

#include <QTimer>
#include <QWidget>

#include "sim/simstate.h"
#include "toolkit/controls.h"
#include "toolkit/fittedwindow.h"
#include "toolkit/keypreview.h"

class TForm1 : public FittedWindow {
 public:
  // The screen size the layout is fitted to; by default the window's screen.
  TForm1(SimState& state, QSize screenSize = {});
  ~TForm1() override;

  // The width the layout takes on a screen of this size.
  static int LayoutWidthOn(QSize screen);

  // Prepares everything the tick needs, once. Returns false when another
  // copy of the program runs; the caller then ends the program.
  bool FormCreate();
  void FormShow();
  void FormDestroy();

  // Pilot controls.
  void FormKeyPress(QChar key);
  void FormKeyDown(int virtualKey);
  void FormKeyUp(int virtualKey);
  void TrackBar1Change();
  void BitBtn5Click();
  void BitBtn6Click();
  void Image8MouseDown(Qt::MouseButton button, int x, int y);
  void Image8MouseUp(Qt::MouseButton button, int x, int y);

  void Timer1Timer();

  SimState& sim() { return sim_; }
  KeyPreview* Keys() const { return keys_; }

  // Controls, named as in the window layout.
  ImageControl *Image8, *Image9;
  Panel* Panel1;
  ImageControl *Image1, *Image2, *Image3, *Image4, *Image5, *Image7;
  Label *Label8, *Label9, *Label10, *Label11;
  ImageControl *Image6, *Image10, *Image11, *Image12, *Image14, *Image15;
  Label* Label14;
  Button* Button2;
  TrackBar* TrackBar1;
  Panel* Panel2;
  Label* Label5;
  Panel* Panel3;
  Label* Label4;
  Panel* Panel4;
  Label* Label3;
  Button* BitBtn5;
  Panel* Panel5;
  Label *Label1, *Label2;
  Button* Button1;
  Button *BitBtn1, *BitBtn2, *BitBtn3, *BitBtn4, *BitBtn6;
  QTimer* Timer1;

 protected:
  void showEvent(QShowEvent* e) override;
  // Hidden, minimised or no longer the active window: the mouse-up of a held
  // knob will not come here.
  void hideEvent(QHideEvent* e) override;
  void changeEvent(QEvent* e) override;

 private:
  void BuildControls();
  void BindHandlers();
  void LoadPictures();

  SimState& sim_;
  KeyPreview* keys_ = nullptr;
};
