#pragma once
// The start screen: the cover picture, the title banner, a VOR indicator, the
// pages of the user manual in a scroll box, the round "GO" button that
// lights up under the pointer, and the buttons that enter the simulator, quit
// and minimise. It is the program's main window.
//
// Laid out for a 640-pixel-wide screen and scaled once, at creation, by the
// largest ratio at which every control lies on the screen (the cover picture
// reaches row 474); the scaled layout is centred across a screen-covering
// window, its top at the screen's top.

#include <QFuture>
#include <QWidget>

#include <array>
#include <vector>

#include "toolkit/controls.h"
#include "toolkit/fittedwindow.h"
#include "toolkit/keypreview.h"

class ProgressPage;
class QScrollArea;
class SimulatorSession;

class TForm3 : public FittedWindow {
 public:
  // The screen size the layout is fitted to; by default the window's screen.
  explicit TForm3(QSize screenSize = {});
  ~TForm3() override;

  // Scales the layout to the screen and starts rendering the pictures at
  // their final sizes on worker threads; they, and the manual pages laid out
  // at theirs, are on the controls once FormShow has run.
  void FormCreate();
  // Puts the "GO" button out and covers the screen; runs at every showing.
  void FormShow();
  void FormKeyPress(QChar key);
  // Renders the pictures and lays the manual out again at the images' pixel
  // ratio, which has changed.
  void RebuildPictures();

  // The window's background, the cover, the first page and the scroll box
  // share this one: the "GO" button goes out.
  void FormMouseMove();
  // The pointer over the unlit "GO" lights it.
  void Image6MouseMove();

  void BitBtn1Click();  // " &Quitter "
  void BitBtn2Click();  // " &Accéder au simulateur ", also Enter
  void Button1Click();  // "_"
  void Button2Click();  // "X "
  void Button3Click();  // "&Progrès"
  void Image5Click();   // the lit "GO"
  void Image6Click();   // the unlit "GO", clicked before the pointer moved over it

  // The simulator the ways in open; created after this window, and made
  // transient for it.
  void SetSimulator(SimulatorSession* session);

  KeyPreview* Keys() const { return keys_; }
  // The progress page, made at its first opening.
  ProgressPage* Progress() const { return progress_; }

  // Controls, named as in the window layout, grouped as the student sees
  // them.

  // The left half: the cover and the start button on it.
  ImageControl* Image1;  // the cover picture: title, aircraft, presentation
  Label* Label1;         // "Version 1.2 " over the cover
  Panel* Panel1;         // the round "GO" button's frame, at the arrow's end
  ImageControl* Image5;  // "GO" lit, shown under the pointer; a click enters
  ImageControl* Image6;  // "GO" out; a click enters without hiding the taskbar

  // The right half: title, a VOR indicator, the manual.
  ImageControl* Image4;     // the title banner
  ImageControl* Image7;     // a VOR indicator drawing
  // Null until the box is built: the event filter compares with it from the
  // first event the layout's area receives, while the controls are added.
  QScrollArea* ScrollBox1 = nullptr;  // the scroll box of the manual
  ImageControl* Image2;     // the manual's first page, "document"
  ImageControl* Image3;     // the manual's second page, "mode2"
  ImageControl* Image8;     // its third, "suite": the text the first two cannot hold
  // The manual's pages from the top down.
  std::vector<ImageControl*> ManualPageControls() const { return {Image2, Image3, Image8}; }

  // The buttons.
  Button* BitBtn2;  // " &Accéder au simulateur ": enters (also Enter)
  Button* BitBtn1;  // " &Quitter ": quits
  Button* Button1;  // "_": minimises the program
  Button* Button2;  // "X ": quits
  // "&Progrès": opens the results page over this window. Alt+P or a click:
  // not a stop of the tab order, which stays as it was.
  Button* Button3;

 protected:
  void showEvent(QShowEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildControls();
  void BindHandlers();
  void StartPictures();
  void InstallPictures();
  // While the simulator covers this window its pictures and the manual's
  // bands are never seen: about 19 MB at 3840x2160, given back until one of
  // the pictures is painted again, which renders them as before.
  void ReleasePictures();
  void ReinstallPictures();
  // Enter, as the default button: the focused button if a button has the
  // focus, " &Accéder au simulateur " otherwise.
  void PressDefaultButton();
  void BackFromSimulator();
  // Page Up and Page Down in the scroll box, stopping where no line is cut
  // at the top; false for other keys.
  bool StepPage(int key);
  // Where a page step from `top` stops: about a viewport on, at no line's middle.
  int PageStop(int top, bool down) const;

  QWidget* pages_;  // the scroll box's content: the manual's pages
  int pagesBottom_ = 0;  // the foot of the last page, in design rows: the scroll range
  KeyPreview* keys_ = nullptr;
  SimulatorSession* session_ = nullptr;
  ProgressPage* progress_ = nullptr;

  struct PendingPicture {
    ImageControl* control;
    QFuture<QImage> image;
  };
  std::array<PendingPicture, 5> pending_{};
  bool picturesPending_ = false;
  bool picturesReleased_ = false;
};
