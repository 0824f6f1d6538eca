#pragma once
// The simulator window: the chart above, the instrument panel below, a few
// buttons over both. Laid out for a 632 x 461 client area and scaled once, at
// creation, by the largest ratio at which every control lies on the screen;
// the scaled layout is centred across a screen-covering window.

#include <QTimer>
#include <QWidget>

#include <array>

#include <functional>
#include <optional>

#include "instruments/dialpictures.h"
#include "instruments/headingindicator.h"
#include "instruments/instrumentpanel.h"
#include "instruments/standbycompass.h"
#include "instruments/vorindicator.h"
#include "map/compositor.h"
#include "map/mappictures.h"
#include "map/mapview.h"
#include "map/zoomedchart.h"
#include "sim/simstate.h"
#include "simulator/pilotcontrols.h"
#include "simulator/tick.h"
#include "sound/soundoutput.h"
#include "toolkit/controls.h"
#include "toolkit/fittedwindow.h"
#include "toolkit/keypreview.h"

class IdentSound;

class TForm1 : public FittedWindow {
 public:
  // The screen size the layout is fitted to; by default the window's screen.
  // The idents are heard on the output the lookup finds.
  TForm1(SimState& state, QSize screenSize = {},
         const SoundOutputLookup& sound = SystemSoundOutput);
  ~TForm1() override;

  // The warning a second copy of the program shows, modally.
  static void WarnAlreadyRunning();

  // The width the layout takes on a screen of this size.
  static int LayoutWidthOn(QSize screen);

  // Prepares everything the tick needs, once. Returns false when another
  // copy of the program runs; the caller then ends the program.
  bool FormCreate();
  void FormShow();
  void FormDestroy();
  // Makes every image again at the images' pixel ratio, which has changed,
  // keeping the flight as it is.
  void RebuildImages();

  // Pilot controls, forwarded to PilotControls.
  void FormKeyPress(QChar key);
  void FormKeyDown(int virtualKey);
  void FormKeyUp(int virtualKey);
  void TrackBar1Change();
  void BitBtn5Click();
  void BitBtn6Click();
  void Image8MouseDown(Qt::MouseButton button, int x, int y);
  void Image8MouseUp(Qt::MouseButton button, int x, int y);

  void Timer1Timer();
  // The clock of the VMC/IMC exercise (milliseconds): the wall clock unless
  // replaced, as tests do to fly two simulators alike.
  void SetPilotClock(std::function<int64_t()> now) { pilot_->SetClock(std::move(now)); }
  // The parts of this window one tick reads and drives.
  TickParts TickView();

  // Wind, ground track and position estimate.
  // A Ctrl+click on the chart in IMC marks the estimate; true when it did.
  bool Image8EstimateClick(int x, int y);
  // The look of the map's marks at this layout's size.
  const MapMarksLook& MapMarks() const { return mapMarks_; }
  // Takes the estimate's result off the chart at the next repaint.
  void DismissEstimateMarks();
  // The chart as the VMC/IMC exercise sees it at this layout: the part the
  // screen shows and the controls that lie over it.
  ChartGeometry Chart() const;

  // The chart's zoom: ×1 (the whole map), ×2 or ×4, chosen with "+" and
  // "-", the mouse wheel over the map or the zoom buttons; shown from the
  // next tick on. Zoomed, the view follows the aircraft while it is shown.
  void SetMapZoom(int zoom);
  int MapZoom() const { return mapView_.Zoom(); }
  // The part of the map the chart shows since the last tick.
  const MapView& ShownMapView() const { return mapView_.View(); }
  // The map point (layout pixels) under a pixel of the chart (Image8).
  QPointF MapPointAt(QPointF chartPixel) const { return ShownMapView().ToMap(chartPixel); }
  // An exercise holds the view on a map point (a fix, the station of a
  // debrief) at a zoom, whatever the aircraft does, until released; the
  // student's own zoom comes back then. The zoom keys still zoom it.
  void HoldMapView(QPointF mapPoint, int zoom);
  void ReleaseMapView();
  // The chart magnified for the view, rendered on worker threads.
  ZoomedChart& ZoomedMap() { return zoomedChart_; }

  // A scored exercise flying: `ticked` runs after every tick, `key` sees the
  // typed keys first (true when it took one). Meanwhile a click on the chart
  // moves nothing and the VMC/IMC button gives way to "Abandon", so that
  // the flight the frame judges is the one flown on the instruments.
  struct ExerciseHooks {
    std::function<void()> ticked;
    std::function<bool(QChar)> key;
  };
  void SetExerciseHooks(ExerciseHooks hooks);
  // The exercise strip: the exercise's one-line instruction, whole, in place
  // of the credit line, and the chronometer that the tick keeps; hidden, the
  // credit line as before.
  void ShowExerciseStrip(const QString& instruction);
  void HideExerciseStrip();
  void ClearExerciseHooks();
  bool ExerciseFlying() const { return static_cast<bool>(exercise_.ticked); }

  SimState& sim() { return sim_; }
  KeyPreview* Keys() const { return keys_; }

  // Controls, named as in the window layout, grouped as the student sees
  // them (BuildControls creates them in the layout's stacking order).

  // The chart.
  ImageControl* Image8;   // the chart with the aircraft drawn on it
  ImageControl* Image9;   // a symbol-sized square that shows nothing: the symbol's size
  Button* BitBtn6;        // "&VMC" / "IM&C": hides the aircraft somewhere, or shows it again
  Button* AbandonButton;  // "A&bandon": in BitBtn6's place while an exercise flies
  // The zoom buttons "×1", "×2", "×4" over the chart, the shown zoom's in red.
  std::array<Button*, 3> ZoomButtons;

  // The instrument panel and its instruments.
  Panel* Panel1;          // the grey instrument panel under the chart
  ImageControl* Image7;   // the bevelled strip along the panel's top
  Label* Label8;          // the credit line on that strip
  ImageControl* Image4;   // the heading indicator, with the autopilot's heading marker
  ImageControl* Image5;   // the right-hand instrument: the VOR or the ADF indicator
  ImageControl* Image11;  // the heading marker knob "P": its rim, fine steps
  ImageControl* Image15;  // the heading marker knob: its centre, fast steps
  Label* Label11;         // the yellow "P" on that knob
  ImageControl* Image10;  // the radial (OBS) knob "R": its rim, fine steps
  ImageControl* Image14;  // the radial knob: its centre, fast steps
  Label* Label9;          // the yellow "R" on that knob
  TrackBar* TrackBar1;    // the throttle lever
  Label* Label10;         // "Gaz", the throttle's caption
  // The standby compass, over the strip above the left-hand dial.
  ImageControl* StandbyWindow;

  // The exercise strip over Image7, hidden in free flight.
  Label* ExerciseInstruction;  // in the credit line's place: what to fly
  Label* Chronometer;          // at the strip's right end: exercise time, "mm:ss"

  // The radios.
  ImageControl* Image1;   // the DME box
  Panel* Panel2;          // the DME window
  Label* Label5;          // the DME window's text: the distance, or "- - Nm"
  ImageControl* Image3;   // the NAV box
  Panel* Panel5;          // the NAV box's frequency window
  Label* Label1;          // shows the NAV active frequency, the one received
  Label* Label2;          // shows the NAV standby frequency
  Button* Button1;        // ": ", swaps the two NAV frequencies
  ImageControl* Image12;  // the NAV selector knob: steps the standby frequency
  ImageControl* Image2;   // the ADF box
  Label* Label14;         // "ADF", the box's caption
  Panel* Panel4;          // the ADF active frequency's window
  Label* Label3;          // shows the ADF active frequency, the one received
  Panel* Panel3;          // the ADF standby frequency's window
  Label* Label4;          // shows the ADF standby frequency
  Button* Button2;        // "; ", swaps the two ADF frequencies
  ImageControl* Image6;   // the ADF selector knob: steps the standby frequency
  Button* NavIdent;       // "I&DENT" in the NAV box: its station's ident heard, red while on
  Button* AdfIdent;       // "IDEN&T" in the ADF box: the same for the ADF
  IdentSound& Idents() { return *idents_; }

  // The buttons at the lower right.
  Button* BitBtn4;  // "Co&nfig.": opens the configuration panel
  Button* BitBtn5;  // "P&ause": stops and restarts the aircraft, red while paused
  Button* BitBtn2;  // "?": back to the start screen's manual, the tick frozen
  Button* BitBtn3;  // "_": minimises the program
  Button* BitBtn1;  // the red cross: quits

  QTimer* Timer1;  // the 150 ms simulation tick

  // The map image's (Image8) layers, composed once a tick.
  MapCompositor MapContents;
  // The pictures those layers draw, made by FormCreate.
  MapPictures MapImages;
  // The quiz's truth the chart shows, or none.
  const QuizTruth* ShownQuizTruth = nullptr;
  // What the VOR indicator last drew on the right-hand dial (Image5).
  VorShown VorContents;
  // The dials' faces and the HSI's pieces, made by FormCreate.
  DialPictures Dials;
  // The standby compass in StandbyWindow, shown while the HSI's card has failed.
  StandbyCompass Standby;
  // The parts above as the instruments see them: the instrument routines take
  // the window as its panel.
  InstrumentPanel Instruments;
  operator InstrumentPanel&() { return Instruments; }
  // The exercise the debrief shows on the chart, set by the run; none while
  // flying.
  const ExerciseOutcome* ShownExercise = nullptr;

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
  void PrepareMapMarks();
  void FitExerciseInstruction();
  void ShowMapZoom();

  SimState& sim_;
  std::unique_ptr<IdentSound> idents_;
  KeyPreview* keys_ = nullptr;
  // Made once the controls it sets exist.
  std::optional<PilotControls> pilot_;

  MapMarksLook mapMarks_;
  MapViewKeeper mapView_;
  ZoomedChart zoomedChart_;
  ExerciseHooks exercise_;
  bool besideStandby_ = false;  // the instruction was fitted right of the standby compass
};

// One tick over the whole window, as the tests and the benchmarks run it.
inline void SimulationTick(SimState& state, TForm1& form) {
  SimulationTick(state, form.TickView());
}
