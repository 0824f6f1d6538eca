#include "shell/form3.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QShowEvent>
#include <QtConcurrent>

#include <malloc.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "progress/progresspage.h"
#include "resources/pictures.h"
#include "shell/manualpages.h"
#include "shell/manualview.h"
#include "shell/session.h"
#include "simulator/form1.h"
#include "toolkit/fonts.h"
#include "toolkit/palette.h"

namespace {

// The screen the layout was drawn for, and the lowest row it uses (the foot
// of the cover picture, below the design client area's 453 rows).
constexpr int DesignWidth = 640;
constexpr int DesignHeight = 474;
// The manual's pages in the scroll box, one below the other: the first two
// of fixed heights, the third as tall as the text they cannot hold.
constexpr int PagesLeft = 4, PageWidth = 260;
constexpr int ThirdPageTop = 2360 + 525;
constexpr int PagesRight = PagesLeft + PageWidth;
constexpr int ScrollStep = 20;
// The scroll box's bar, scaled with the layout: the style's own on the
// screens up to 1024 x 768.
constexpr int ScrollBarWidth = 9;

ImageControl* Image(QWidget* parent) {
  return new ImageControl(parent);
}

// A click on an image: the left button pressed and released on it.
void OnClick(ImageControl* image, std::function<void()> handler) {
  auto pressed = std::make_shared<bool>(false);
  image->onMouseDown = [pressed](Qt::MouseButton b, int, int) { *pressed = b == Qt::LeftButton; };
  image->onMouseUp = [image, pressed, handler](Qt::MouseButton b, int x, int y) {
    const bool click = *pressed && b == Qt::LeftButton && image->rect().contains(x, y);
    *pressed = false;
    if (click) handler();
  };
}

void OnMove(ImageControl* image, std::function<void()> handler) {
  image->setMouseTracking(true);
  image->onMouseMove = [handler](Qt::MouseButton, int, int) { handler(); };
}

}  // namespace

TForm3::TForm3(QSize screenSize)
    : FittedWindow(screenSize, QGuiApplication::palette().color(QPalette::Button)) {
  setWindowTitle("Balise");
  setMouseTracking(true);
  Client()->setMouseTracking(true);
  Client()->installEventFilter(this);

  BuildControls();
  BindHandlers();
  keys_ = new KeyPreview(this);
  keys_->onKeyPress = [this](QChar c) {
    if (c == '\r') PressDefaultButton();
    FormKeyPress(c);
  };
}

TForm3::~TForm3() {
  for (PendingPicture& p : pending_) p.image.waitForFinished();
}

void TForm3::BuildControls() {
  DesignLayout& L = layout_;
  QWidget* w = Client();
  L.SetFont(w, UiFace, 11);

  Image1 = L.Place(Image(w), 8, 8, 305, 466);
  Label1 = L.Place(new Label(w, "Version 1.2 "), 216, 16, 84, 14);
  L.SetFont(Label1, MonoFace, 11);
  Image4 = L.Place(Image(w), 328, 8, 241, 41);
  Image7 = L.Place(Image(w), 400, 64, 137, 129);
  BitBtn1 = L.Place(new Button(w, " &Quitter "), 552, 430, 73, 25);
  BitBtn1->SetGlyph(pictures::ButtonGlyph(QStyle::SP_DialogCancelButton));
  BitBtn2 = L.Place(new Button(w, " &Accéder au simulateur "), 328, 430, 169, 25);
  BitBtn2->SetGlyph(pictures::ButtonGlyph(QStyle::SP_DialogOkButton));
  Button1 = L.Place(new Button(w, "_"), 580, 4, 22, 22);
  // Beside the VOR drawing, in the column of " &Quitter ".
  Button3 = L.Place(new Button(w, "&Progrès"), 552, 168, 73, 25);
  Button3->setFocusPolicy(Qt::ClickFocus);

  ScrollBox1 = L.Place(new QScrollArea(w), 328, 208, 297, 209);
  ScrollBox1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  ScrollBox1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  ScrollBox1->verticalScrollBar()->setSingleStep(ScrollStep);
  ScrollBox1->setFocusPolicy(Qt::StrongFocus);
  QPalette white = ScrollBox1->palette();
  white.setColor(QPalette::Window, palette::White);
  white.setColor(QPalette::Base, palette::White);
  ScrollBox1->setPalette(white);
  // The scroll box is the first stop of the tab order; its pages would cover
  // a mark of its own.
  new FocusRing(ScrollBox1);
  pages_ = new QWidget;
  Image2 = L.Place(new ManualPageView(pages_, "document"), PagesLeft, -16, PageWidth, 2376);
  Image3 = L.Place(new ManualPageView(pages_, "mode2"), PagesLeft, 2360, PageWidth, 525);
  pagesBottom_ = ThirdPageTop + ManualPageHeight("suite", PageWidth);
  Image8 = L.Place(new ManualPageView(pages_, "suite"), PagesLeft, ThirdPageTop, PageWidth,
                   pagesBottom_ - ThirdPageTop);
  ScrollBox1->setWidget(pages_);
  ScrollBox1->installEventFilter(this);
  // A click in the bar's trough pages as Page Down and Page Up do.
  QScrollBar* bar = ScrollBox1->verticalScrollBar();
  connect(bar, &QScrollBar::actionTriggered, this, [this, bar](int action) {
    if (action != QAbstractSlider::SliderPageStepAdd &&
        action != QAbstractSlider::SliderPageStepSub)
      return;
    const int stop = PageStop(bar->value(), action == QAbstractSlider::SliderPageStepAdd);
    bar->setSliderPosition(std::clamp(stop, bar->minimum(), bar->maximum()));
  });
  for (QWidget* area : {static_cast<QWidget*>(pages_), ScrollBox1->viewport()}) {
    area->setMouseTracking(true);
    area->installEventFilter(this);
  }

  Panel1 =
      L.Place(new Panel(w, Client()->palette().color(QPalette::Window), true), 248, 70, 65, 38);
  Image5 = L.Place(Image(Panel1), 0, 0, 65, 37);
  Image6 = L.Place(Image(Panel1), 0, 0, 65, 37);
  Button2 = L.Place(new Button(w, "X "), 608, 4, 22, 22);
  L.SetFont(Button2, SerifFace, 13);

  QWidget::setTabOrder(ScrollBox1, BitBtn1);
  QWidget::setTabOrder(BitBtn1, BitBtn2);
  QWidget::setTabOrder(BitBtn2, Button1);
  QWidget::setTabOrder(Button1, Button2);
}

void TForm3::BindHandlers() {
  connect(BitBtn1, &QPushButton::clicked, this, &TForm3::BitBtn1Click);
  connect(BitBtn2, &QPushButton::clicked, this, &TForm3::BitBtn2Click);
  connect(Button1, &QPushButton::clicked, this, &TForm3::Button1Click);
  connect(Button2, &QPushButton::clicked, this, &TForm3::Button2Click);
  connect(Button3, &QPushButton::clicked, this, &TForm3::Button3Click);
  OnClick(Image5, [this] { Image5Click(); });
  OnClick(Image6, [this] { Image6Click(); });
  OnMove(Image6, [this] { Image6MouseMove(); });
  OnMove(Image1, [this] { FormMouseMove(); });
  OnMove(Image2, [this] { FormMouseMove(); });
}

void TForm3::SetSimulator(SimulatorSession* session) {
  session_ = session;
  if (!session_) return;
  session_->SetStartScreen(this);
  session_->onClosed = [this] { BackFromSimulator(); };
}

void TForm3::FormCreate() {
  setWindowState(Qt::WindowNoState);
  // As wide as the simulator's layout where that is narrower (screens wider
  // than 4:3), so that the edges stay put between the two windows.
  const int fitted = FitRatio(ScreenSize(), DesignWidth, DesignHeight)(DesignWidth);
  const int width = std::min(fitted, TForm1::LayoutWidthOn(ScreenSize()));
  FitToScreen(ScaleRatio{width, DesignWidth}, DesignWidth);
  pages_->resize(Ratio()(PagesRight), Ratio()(pagesBottom_));
  SetScrollBarExtent(ScrollBox1->verticalScrollBar(), Ratio()(ScrollBarWidth));
  StartPictures();
}

void TForm3::StartPictures() {
  // Independent pictures: each renders on a worker thread of its own while
  // the simulator window is being built.
  auto picture = [](ImageControl* control, const char* name) {
    const QSize size = control->size();
    return PendingPicture{control,
                          QtConcurrent::run([name, size] { return pictures::Render(name, size); })};
  };
  pending_ = {picture(Image1, "couverture"), picture(Image4, "titre"),
              picture(Image7, "vor_accueil"), picture(Image5, "go_allume"),
              picture(Image6, "go_eteint")};
  picturesPending_ = true;
}

void TForm3::InstallPictures() {
  if (!picturesPending_) return;
  picturesPending_ = false;
  for (PendingPicture& p : pending_) p.control->SetPicture(p.image.result());
  // The manual pages are laid out here, in a few milliseconds, with the fonts
  // of the thread that draws them, and rendered as they come into view.
  for (ImageControl* image : ManualPageControls()) {
    auto* view = static_cast<ManualPageView*>(image);
    view->SetPage(ManualPage(view->Name(), view->size()));
  }
}

void TForm3::ReleasePictures() {
  if (picturesPending_ || picturesReleased_) return;
  picturesReleased_ = true;
  for (PendingPicture& p : pending_) {
    p.control->SetPicture(QImage());
    p.image = QFuture<QImage>();
    p.control->installEventFilter(this);
  }
  for (ImageControl* image : ManualPageControls())
    static_cast<ManualPageView*>(image)->ReleaseBands();
  // The pictures were rendered on worker threads, whose heaps keep what is
  // freed unless asked to give it back.
  malloc_trim(0);
}

void TForm3::ReinstallPictures() {
  if (!picturesReleased_) return;
  picturesReleased_ = false;
  StartPictures();
  picturesPending_ = false;
  for (PendingPicture& p : pending_) p.control->SetPicture(p.image.result());
}

void TForm3::RebuildPictures() {
  StartPictures();
  InstallPictures();
}

void TForm3::FormShow() {
  InstallPictures();
  Image5->hide();
  Image6->show();
  CoverScreen();
}

void TForm3::showEvent(QShowEvent* e) {
  QWidget::showEvent(e);
  if (e->spontaneous()) return;
  FormShow();
  // The first stop of the tab order, so that Enter reaches the default button.
  ScrollBox1->setFocus();
}

void TForm3::FormKeyPress(QChar key) {
  if (key.unicode() == 27) EndProgram();
}

void TForm3::PressDefaultButton() {
  auto* focused = dynamic_cast<Button*>(QApplication::focusWidget());
  if (focused && isAncestorOf(focused))
    focused->click();
  else
    BitBtn2->click();
}

void TForm3::FormMouseMove() {
  Image5->hide();
  Image6->show();
}

void TForm3::Image6MouseMove() {
  Image6->hide();
  Image5->show();
}

void TForm3::mouseMoveEvent(QMouseEvent*) {
  FormMouseMove();
}

bool TForm3::eventFilter(QObject* watched, QEvent* event) {
  // Before a released picture paints where it can be seen, so that it paints
  // what it always did; under the simulator it paints nothing meanwhile and
  // is painted again when the simulator closes.
  if (event->type() == QEvent::Paint && picturesReleased_ && !(session_ && session_->Covering()))
    ReinstallPictures();
  if (watched == ScrollBox1) {
    if (event->type() == QEvent::KeyPress) return StepPage(static_cast<QKeyEvent*>(event)->key());
    return false;
  }
  // The layout's own background and the scroll box around the pages.
  if (event->type() == QEvent::MouseMove) FormMouseMove();
  return false;
}

bool TForm3::StepPage(int key) {
  if (key != Qt::Key_PageDown && key != Qt::Key_PageUp) return false;
  QScrollBar* bar = ScrollBox1->verticalScrollBar();
  bar->setValue(
      std::clamp(PageStop(bar->value(), key == Qt::Key_PageDown), bar->minimum(), bar->maximum()));
  return true;
}

int TForm3::PageStop(int top, bool down) const {
  const int height = ScrollBox1->viewport()->height();
  int next = down ? top + height : top - height;
  // A line the new top would cut: down, it becomes the first line; up, the
  // next one does. Either way the step stays within a page, and is worth at
  // least half of one (a tall figure is cut instead).
  for (ImageControl* image : ManualPageControls()) {
    const auto& page = static_cast<ManualPageView*>(image)->Page();
    if (!page) continue;
    for (const ManualPage::Rows& r : page->LineRows()) {
      const int lineTop = image->y() + r.top, lineBottom = image->y() + r.bottom;
      if (lineTop >= next || lineBottom <= next) continue;
      const int whole = down ? lineTop : lineBottom;
      if (std::abs(whole - top) >= height / 2) next = whole;
    }
  }
  return next;
}

void TForm3::BitBtn1Click() {
  EndProgram();
}
void TForm3::Button2Click() {
  EndProgram();
}
void TForm3::Button1Click() {
  MinimiseApplication();
}

void TForm3::Button3Click() {
  // Made once the layout is scaled, over the whole of it.
  if (!progress_) progress_ = new ProgressPage(*this, keys_);
  progress_->Open();
}

void TForm3::BitBtn2Click() {
  if (!session_) return;
  session_->EnterWithTaskbarHidden();
  ReleasePictures();
}

void TForm3::Image5Click() {
  if (!session_) return;
  session_->EnterWithTaskbarHidden();
  ReleasePictures();
  // Out again when the student comes back.
  Image6->show();
  Image5->hide();
}

void TForm3::Image6Click() {
  Image6->show();
  Image5->hide();
  if (!session_) return;
  session_->EnterWithoutTouchingTaskbar();
}

// The start screen may have been minimised with the simulator; it is the
// window the student comes back to.
void TForm3::BackFromSimulator() {
  ReinstallPictures();
  if (!isVisible()) return;
  if (isMinimized()) {
    showNormal();
    CoverScreen();
  }
  activateWindow();
}
