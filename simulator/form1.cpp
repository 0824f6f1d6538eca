#include "simulator/form1.h"

#include <QMessageBox>
#include <QShowEvent>
#include <QtConcurrent>

#include <cstdio>
#include <vector>

#include "instruments/dialcards.h"
#include "instruments/dialtables.h"
#include "instruments/headingindicator.h"
#include "instruments/hsi.h"
#include "instruments/knobs.h"
#include "instruments/vorindicator.h"
#include "nav/beacons.h"
#include "outils/singleinstance.h"
#include "resources/pictures.h"
#include "sim/arith.h"
#include "sim/exerciseclock.h"
#include "sim/wind.h"
#include "simulator/exercisestrip.h"
#include "simulator/knobbinding.h"
#include "simulator/radioboxes.h"
#include "simulator/tick.h"
#include "sound/identsound.h"
#include "toolkit/deviceimage.h"
#include "toolkit/fonts.h"
#include "toolkit/palette.h"
#include "toolkit/reachedbox.h"

namespace {

// The design client area, and the rows a 4:3 screen shows of it: the
// instruments and radio boxes end just above row 474, the lowest buttons at
// 465, and the panel runs on below the screen's edge.
constexpr int DesignWidth = 632;
constexpr int DesignVisibleRows = DesignWidth * 3 / 4;

const char* const Times = SerifFace;
// Design pixels between the exercise's instruction and the chronometer (or
// the standby compass), and where the instruction starts on the strip.
constexpr int StripGap = 12;
constexpr int InstructionLeft = 8;
// The zoom buttons' design rectangle: three side by side.
constexpr int ZoomLeft = 442, ZoomTop = 289, ZoomWidth = 24;
constexpr int MapZooms[] = {1, 2, 4};

ImageControl* Image(QWidget* parent, Qt::CursorShape cursor = Qt::ArrowCursor) {
  auto* image = new ImageControl(parent);
  if (cursor != Qt::ArrowCursor) image->setCursor(cursor);
  return image;
}

Label* MakeLabel(QWidget* parent, const QString& caption, QColor color) {
  auto* label = new Label(parent, caption);
  label->SetFontColor(color);
  return label;
}

}  // namespace

TForm1::TForm1(SimState& state, QSize screenSize, const SoundOutputLookup& sound)
    // The layout's own colour shows only below the instrument panel, on
    // screens taller than 4:3: the panel's grey carries on to the bottom.
    : FittedWindow(screenSize, palette::Gray),
      sim_(state),
      idents_(std::make_unique<IdentSound>(state.Radios, sound)) {
  setWindowTitle("Balise");
  idents_->receives = [&state](IdentRadio radio) {
    return (radio == IdentRadio::Nav ? state.NavReceiverFailed : state.AdfReceiverFailed) == 0;
  };
  BuildControls();
  Instruments = {Image4, Image5, Label9, Label5, this, &Dials, &VorContents, &Standby};
  BindHandlers();
  keys_ = new KeyPreview(this);
  keys_->onKeyPress = [this](QChar c) { FormKeyPress(c); };
  keys_->onKeyDown = [this](int vk) { FormKeyDown(vk); };
  keys_->onKeyUp = [this](int vk) { FormKeyUp(vk); };
}

TForm1::~TForm1() {
  FormDestroy();
}

void TForm1::BuildControls() {
  DesignLayout& L = layout_;
  QWidget* w = Client();
  L.SetFont(w, UiFace, 11);

  // Images and labels first, then panels and buttons, each group in the order
  // of the layout: later ones lie above earlier ones.
  Image8 = L.Place(Image(w), 0, MapImageDesignTop, 641, MapImageDesignHeight);
  Image9 = L.Place(Image(w), 576, 64, 41, 41);

  Panel1 = L.Place(new Panel(w, palette::Gray, false), -1, InstrumentPanelDesignTop, 642, 169);
  QWidget* p = Panel1;
  Image1 = L.Place(Image(p), 320, 27, 153, 38);
  Image2 = L.Place(Image(p), 320, 115, 153, 45);
  Image3 = L.Place(Image(p), 320, 66, 153, 48);
  Image4 = L.Place(Image(p), 16, 26, 135, 135);
  Image5 = L.Place(Image(p), 168, 26, 135, 135);
  Image7 = L.Place(Image(p), 0, 0, 645, 25);
  Label8 =
      L.Place(MakeLabel(p, "Balise 1.2 : radionavigation", palette::WindowText), 440, 3, 178, 15);
  L.SetFont(Label8, Times, 13);
  // The exercise strip, hidden until an exercise is set: the instruction from
  // the strip's left margin, the chronometer ending where the credit line ends.
  ExerciseInstruction = L.Place(MakeLabel(p, "", palette::WindowText), InstructionLeft, 3, 0, 15);
  L.SetFont(ExerciseInstruction, Times, 13);
  ExerciseInstruction->hide();
  Chronometer = L.Place(MakeLabel(p, "00:00", palette::WindowText), 588, 3, 30, 15);
  L.SetFont(Chronometer, Times, 13);
  Chronometer->hide();
  // Over the strip above the HSI, where nothing else lies in free flight.
  StandbyWindow = L.Place(Image(p), 34, 2, 100, 21);
  Label9 = L.Place(MakeLabel(p, "R", palette::Yellow), 178, 140, 8, 15);
  L.SetFont(Label9, Times, 13);
  Label10 = L.Place(MakeLabel(p, "Gaz ", palette::WindowText), 488, 32, 22, 15);
  Label10->SetBackground(palette::Gray);
  L.SetFont(Label10, Times, 13);
  Label11 = L.Place(MakeLabel(p, "P", palette::Yellow), 26, 140, 7, 15);
  L.SetFont(Label11, Times, 13);
  Image6 = L.Place(Image(p, Qt::PointingHandCursor), 448, 120, 25, 25);
  Image10 = L.Place(Image(p, Qt::PointingHandCursor), 165, 128, 33, 33);
  Image11 = L.Place(Image(p, Qt::PointingHandCursor), 13, 128, 33, 33);
  Image12 = L.Place(Image(p, Qt::PointingHandCursor), 440, 72, 33, 25);
  Image14 = L.Place(Image(p, Qt::PointingHandCursor), 175, 138, 13, 13);
  Image15 = L.Place(Image(p, Qt::PointingHandCursor), 23, 138, 13, 13);
  Label14 = L.Place(MakeLabel(p, "ADF", palette::White), 328, 114, 16, 10);
  L.SetFont(Label14, Times, 8);

  Button2 = L.Place(new Button(p, "; "), 368, 131, 22, 15);
  Button2->setCursor(Qt::PointingHandCursor);
  TrackBar1 = L.Place(new TrackBar(p, 0, 8), 488, 48, 25, 110);
  TrackBar1->setCursor(Qt::PointingHandCursor);
  TrackBar1->SetPosition(8);
  Panel2 = L.Place(new Panel(p, palette::Black, false), 376, 40, 57, 17);
  Label5 = L.Place(MakeLabel(Panel2, "-- Nm", palette::Lime), 8, 0, 29, 15);
  L.SetFont(Label5, Times, 13);
  Panel3 = L.Place(new Panel(p, palette::Black, false), 405, 129, 33, 16);
  Label4 = L.Place(MakeLabel(Panel3, sim_.Radios.AdfStandby, palette::Red), 8, 0, 18, 15);
  L.SetFont(Label4, Times, 13);
  Panel4 = L.Place(new Panel(p, palette::Black, false), 336, 129, 33, 15);
  Label3 = L.Place(MakeLabel(Panel4, sim_.Radios.AdfActive, palette::Red), 0, 0, 18, 15);
  L.SetFont(Label3, Times, 13);
  BitBtn5 = L.Place(new Button(p, "P&ause "), 544, 64, 81, 25);
  L.SetFont(BitBtn5, Times, 12);
  Panel5 = L.Place(new Panel(p, palette::Black, false), 328, 80, 113, 17);
  Label1 = L.Place(MakeLabel(Panel5, sim_.Radios.NavActive, palette::Red), 0, 0, 33, 15);
  L.SetFont(Label1, Times, 13);
  Label2 = L.Place(MakeLabel(Panel5, sim_.Radios.NavStandby, palette::Red), 72, 0, 33, 15);
  L.SetFont(Label2, Times, 13);
  Button1 = L.Place(new Button(p, ": "), 368, 85, 22, 15);
  Button1->setCursor(Qt::PointingHandCursor);
  // In each box's lower right corner, beside its volume knob.
  NavIdent = L.Place(new Button(p, "I&DENT"), 424, 102, 44, 11);
  AdfIdent = L.Place(new Button(p, "IDEN&T"), 424, 148, 44, 11);
  for (Button* ident : {NavIdent, AdfIdent}) L.SetFont(ident, Times, 8);

  BitBtn1 = L.Place(new Button(w, " "), 576, 440, 49, 25);
  BitBtn1->SetGlyph(pictures::ButtonGlyph(QStyle::SP_DialogCancelButton));
  L.SetFont(BitBtn1, Times, 13);
  BitBtn2 = L.Place(new Button(w, " "), 544, 408, 81, 25);
  BitBtn2->SetGlyph(pictures::ButtonGlyph(QStyle::SP_DialogHelpButton));
  L.SetFont(BitBtn2, Times, 13);
  BitBtn3 = L.Place(new Button(w, "_"), 544, 440, 25, 25);
  L.SetFont(BitBtn3, Times, 13);
  BitBtn4 = L.Place(new Button(w, "Co&nfig."), 544, 344, 81, 25);
  L.SetFont(BitBtn4, Times, 12);
  BitBtn6 = L.Place(new Button(w, "&VMC"), 568, 16, 49, 25);
  L.SetFont(BitBtn6, Times, 13);
  // Ends with the same right edge, wide enough for its caption.
  AbandonButton = L.Place(new Button(w, "A&bandon"), 544, 16, 73, 25);
  L.SetFont(AbandonButton, Times, 13);
  AbandonButton->hide();
  // The zoom, small, at the foot of the chart left of the wind's mark, where
  // the chart shows no station at ×1.
  const char* const zooms[] = {"×1", "×2", "×4"};
  for (int i = 0; i < 3; ++i) {
    ZoomButtons[i] =
        L.Place(new Button(w, zooms[i]), ZoomLeft + i * ZoomWidth, ZoomTop, ZoomWidth, 17);
    L.SetFont(ZoomButtons[i], Times, 11);
  }

  Timer1 = new QTimer(this);
  Timer1->setInterval(150);
  Timer1->setTimerType(Qt::PreciseTimer);
}

void TForm1::BindHandlers() {
  PilotParts parts;
  parts.throttle = TrackBar1;
  parts.pause = BitBtn5;
  parts.conditions = BitBtn6;
  parts.afterThrottle = BitBtn4;
  parts.close = [this] { close(); };
  parts.turnObs = [this](int n) {
    if (n > 0)
      StepObsUp(sim_, *this, n);
    else
      StepObsDown(sim_, *this, -n);
  };
  parts.showFrequencies = [this] { ShowRadioFrequencies(sim_.Radios, *this); };
  pilot_.emplace(sim_, std::move(parts));
  connect(Timer1, &QTimer::timeout, this, &TForm1::Timer1Timer);
  TrackBar1->onUserChange = [this] { TrackBar1Change(); };
  connect(BitBtn5, &QPushButton::clicked, this, &TForm1::BitBtn5Click);
  connect(BitBtn6, &QPushButton::clicked, this, &TForm1::BitBtn6Click);
  Image8->onMouseDown = [this](Qt::MouseButton b, int x, int y) {
    if (!Image8EstimateClick(x, y)) Image8MouseDown(b, x, y);
  };
  Image8->onMouseUp = [this](Qt::MouseButton b, int x, int y) {
    if (!Image8EstimateClick(x, y)) Image8MouseUp(b, x, y);
  };
  Image8->onWheel = [this](int notches) {
    SetMapZoom(notches > 0 ? ZoomIn(MapZoom()) : ZoomOut(MapZoom()));
  };
  for (int i = 0; i < 3; ++i)
    connect(ZoomButtons[i], &QPushButton::clicked, this, [this, i] { SetMapZoom(MapZooms[i]); });
  zoomedChart_.SetPainter([](QImage& target, QSize size, QPointF at) {
    pictures::RenderPart("carte", target, size, at);
  });
  ShowMapZoom();
  BindKnobs(sim_, *this);
  BindRadios(sim_, *this);
  BindIdentSwitches(*idents_, *NavIdent, *AdfIdent);
}

void TForm1::WarnAlreadyRunning() {
  QMessageBox box(QMessageBox::Warning, "Avertissement", AlreadyRunningMessage(), QMessageBox::Ok);
  // Left behind the first copy's full-screen simulator, the box is never
  // seen: the message goes to the standard error and this copy ends.
  if (!ExecIfReached(box))
    std::fprintf(stderr, "%s\n",
                 qPrintable("Balise\u00a0: " + AlreadyRunningMessage().simplified()));
}

int TForm1::LayoutWidthOn(QSize screen) {
  return FitRatio(screen, DesignWidth, DesignVisibleRows)(DesignWidth);
}

bool TForm1::FormCreate() {
  if (IsAlreadyRunning()) {
    WarnAlreadyRunning();
    return false;
  }
  SimState& s = sim_;
  s.TickSuspended = 1;
  s.DmeEnabled = 1;
  s.Running = 1;
  s.AdfBankActive = "434";
  s.AdfBankStandby = "347";
  s.NavMode = 1;

  // The screen's bottom edge cuts the panel as a 4:3 screen does.
  FitToScreen(DesignWidth, DesignVisibleRows);
  if (!ExerciseInstruction->isHidden()) FitExerciseInstruction();
  Image8->resize(LayoutWidth(), Image8->height());
  Image5->resize(Image5->height(), Image5->height());
  Image4->resize(Image4->height(), Image4->height());
  LoadPictures();
  BitBtn4->setFocus();
  Timer1->start();
  return true;
}

void TForm1::LoadPictures() {
  SimState& s = sim_;
  const QSize map = Image8->size();
  const QSize symbol = Image9->size();
  // The chart is the slowest picture: render it and the symbols on worker
  // threads while the dials are prepared here; on a scaled screen, with four
  // times the pixels or more, the chart in four bands at once.
  pictures::BandedRender chart =
      pictures::StartRenderOpaque("carte", map, Qt::white, PixelRatio() > 1 ? 4 : 1);
  // The symbols five at a time, each into its own slot.
  std::vector<QFuture<void>> symbols;
  for (int first = 0; first < 25; first += 5)
    symbols.push_back(QtConcurrent::run([this, symbol, first] {
      for (int i = first; i < first + 5; ++i)
        MapImages.symbols[i] = pictures::Render(QString("acft%1").arg(i), symbol);
    }));
  Image7->SetPicture(pictures::Render("bandeau", Image7->size()));
  Image1->SetPicture(pictures::Render("boite_dme", Image1->size()));
  Image3->SetPicture(pictures::Render("boite_nav", Image3->size()));
  Image2->SetPicture(pictures::Render("boite_adf", Image2->size()));

  BuildNavFaces(s, *this);
  BuildGyroFaces(s, *this);
  BuildHsiPieces(s, *this);
  Standby.Build(StandbyWindow);
  BuildDialTables(s);
  DrawVorIndicator(s, *this, 0, 1);
  DrawHeadingIndicator(s, *this, 0, 0);

  MapImages.background = chart.Result();
  PrepareMapMarks();
  Image8->canvas();  // the map image stays blank until the first tick draws it
  MapContents.Invalidate();
  for (QFuture<void>& five : symbols) five.waitForFinished();

  s.AircraftX = Image8->width() / 2;
  s.AircraftY = Image8->height() / 2;
  s.SymbolLeft = RoundHalfEven(s.AircraftX - Image9->width() / 2);
  s.SymbolTop = RoundHalfEven(s.AircraftY - Image9->height() / 2);
}

void TForm1::RebuildImages() {
  SimState& s = sim_;
  const double x = s.AircraftX, y = s.AircraftY;
  const int left = s.SymbolLeft, top = s.SymbolTop;
  const int32_t turn = s.TurnDirection;
  for (ImageControl* control : ImageControl::Within(this)) control->RemakeAtPixelRatio();
  LoadPictures();
  // Where the student left it, drawn whole at the next tick.
  s.AircraftX = x;
  s.AircraftY = y;
  s.SymbolLeft = left;
  s.SymbolTop = top;
  s.TurnDirection = turn;
  s.ForceRedraw = 1;
  s.ModeChanged = 1;
  s.GyroRedraw = 1;
}

void TForm1::PrepareMapMarks() {
  // The estimate's marks thicken with the layout, one pixel a 1024 width.
  const int line = std::max(1, RoundHalfEven(LayoutWidth() / 1024.0));
  const ScaleRatio r = Ratio();
  mapMarks_.estimate = {r(5), std::max(2, line * 2), r(13)};
  // The screen shows the map from the window's top edge to the panel's.
  mapMarks_.visibleMap = QRect(0, -Image8->y(), Image8->width(), Panel1->y());
  mapMarks_.windCorner = WindMarkCorner(Image8->width(), mapMarks_.visibleMap.bottom() + 1, r);
}

void TForm1::ShowExerciseStrip(const QString& instruction) {
  Label8->hide();
  ExerciseInstruction->SetCaption(instruction);
  FitExerciseInstruction();
  ExerciseInstruction->show();
  Chronometer->SetCaption(ChronometerText(ExerciseSeconds(sim_.ExerciseTicks)));
  Chronometer->show();
}

void TForm1::HideExerciseStrip() {
  ExerciseInstruction->hide();
  Chronometer->hide();
  Label8->show();
}

void TForm1::FitExerciseInstruction() {
  // The credit line's font, smaller only for an instruction that would run
  // into the chronometer, on the credit line's middle row whatever its size.
  // Right of the standby compass while it shows on the strip.
  besideStandby_ = !StandbyWindow->isHidden();
  const int left = besideStandby_ ? StandbyWindow->geometry().right() + 1 + Ratio()(StripGap)
                                  : Ratio()(InstructionLeft);
  const int room = Chronometer->x() - Ratio()(StripGap) - left;
  ExerciseInstruction->SetDesignFont(
      Times, FittedPoints(ExerciseInstruction->Caption(), Times, Label8->PointSize(), room));
  ExerciseInstruction->move(left,
                            Label8->y() + (Label8->height() - ExerciseInstruction->height()) / 2);
}

ChartGeometry TForm1::Chart() const {
  ChartGeometry chart;
  chart.visibleMap = MapMarks().visibleMap.intersected(QRect(QPoint(0, 0), Image8->size()));
  chart.symbol = Image9->size();
  for (QWidget* child : Client()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    if (child == Image8 || child->isWindow() || child->isHidden()) continue;
    const QRect r = child->geometry().intersected(Image8->geometry());
    if (!r.isEmpty()) chart.controlsOver.push_back(r.translated(-Image8->pos()));
  }
  chart.layoutWidth = LayoutWidth();
  return chart;
}

void TForm1::FormKeyPress(QChar key) {
  // A copy: the hook may end the exercise, and the hooks with it.
  if (auto take = exercise_.key; take && take(key)) return;
  if (key == '+') return SetMapZoom(ZoomIn(MapZoom()));
  if (key == '-') return SetMapZoom(ZoomOut(MapZoom()));
  pilot_->KeyPress(key);
}

void TForm1::SetMapZoom(int zoom) {
  mapView_.SetZoom(zoom);
  ShowMapZoom();
}

void TForm1::HoldMapView(QPointF mapPoint, int zoom) {
  mapView_.Hold(mapPoint, zoom);
  ShowMapZoom();
}

void TForm1::ReleaseMapView() {
  mapView_.Release();
  ShowMapZoom();
}

void TForm1::ShowMapZoom() {
  for (int i = 0; i < 3; ++i)
    ZoomButtons[i]->SetFontColor(palette::ChoiceCaption(MapZooms[i] == MapZoom()));
}
void TForm1::FormKeyDown(int virtualKey) {
  pilot_->KeyDown(virtualKey);
}
void TForm1::FormKeyUp(int virtualKey) {
  pilot_->KeyDown(virtualKey);
}
void TForm1::TrackBar1Change() {
  pilot_->ThrottleMoved();
}
void TForm1::BitBtn5Click() {
  pilot_->PauseClicked();
}
void TForm1::BitBtn6Click() {
  pilot_->ConditionsClicked(Chart());
}
void TForm1::Image8MouseDown(Qt::MouseButton, int x, int y) {
  if (!ExerciseFlying()) pilot_->ChartClicked(MapPointAt(QPointF(x, y)));
}
void TForm1::Image8MouseUp(Qt::MouseButton, int x, int y) {
  if (!ExerciseFlying()) pilot_->ChartClicked(MapPointAt(QPointF(x, y)));
}

void TForm1::SetExerciseHooks(ExerciseHooks hooks) {
  exercise_ = std::move(hooks);
  BitBtn6->hide();
  AbandonButton->show();
}

void TForm1::ClearExerciseHooks() {
  exercise_ = {};
  AbandonButton->hide();
  BitBtn6->show();
}
bool TForm1::Image8EstimateClick(int x, int y) {
  return pilot_->EstimateClick(MapPointAt(QPointF(x, y)), Image8->Modifiers());
}
void TForm1::DismissEstimateMarks() {
  pilot_->DismissEstimateMarks();
}

void TForm1::FormShow() {
  CoverScreen();
}

void TForm1::FormDestroy() {
  Dials.VorFaces.Clear();
  Dials.AdfFaces.Clear();
  Dials.RmiAdfFaces.Clear();
  Dials.RmiVorFaces.Clear();
  Dials.GyroFaces.Clear();
  zoomedChart_.Reset();
  MapImages = {};
}

void TForm1::Timer1Timer() {
  if (sim_.TickSuspended != 0) return;
  SimulationTick(sim_, TickView());
  // The standby compass came or went on the strip: the instruction makes room.
  if (!ExerciseInstruction->isHidden() && StandbyWindow->isHidden() == besideStandby_)
    FitExerciseInstruction();
  if (auto ticked = exercise_.ticked) ticked();
}

TickParts TForm1::TickView() {
  return {*Image8,     *Image9,       *Panel1,     RadioWindowsOf(*this), MapContents,
          MapImages,   mapMarks_,     Instruments, LayoutWidth(),         ShownQuizTruth,
          Chronometer, ShownExercise, &mapView_,   &zoomedChart_};
}

void TForm1::showEvent(QShowEvent* e) {
  QWidget::showEvent(e);
  if (!e->spontaneous()) FormShow();
  idents_->SetMuted(false);
}

void TForm1::hideEvent(QHideEvent* e) {
  QWidget::hideEvent(e);
  LetGoOfHeldKnobs(sim_);
  idents_->SetMuted(true);
}

void TForm1::changeEvent(QEvent* e) {
  QWidget::changeEvent(e);
  if (e->type() == QEvent::ActivationChange && !isActiveWindow()) LetGoOfHeldKnobs(sim_);
}
