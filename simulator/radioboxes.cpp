/*
 * Joins the radio state to the window's widgets. A click on a swap button or selector changes
 * SimState first and then rewrites the captions from it, so the state stays the source and the
 * captions only display it. A beacon's distance text goes to the DME caption while its bearing
 * returns to the caller. The IDENT buttons take their colour from what IdentSound answers, not
 * from the click itself.
 */
#include "simulator/radioboxes.h"

#include <utility>

#include "nav/bearing.h"
#include "nav/radios.h"
#include "realism/cone.h"
#include "simulator/form1.h"
#include "sound/identsound.h"
#include "toolkit/palette.h"

namespace {

// Both the left and the right button step forward; the middle one does nothing.
bool Steps(Qt::MouseButton b) {
  return b == Qt::LeftButton || b == Qt::RightButton;
}

void ShowIdentSwitch(Button& b, bool on) {
  b.SetFontColor(palette::ChoiceCaption(on));
}

// The captions are reset as well as disabled because a failure can come while a switch is on and
// still red.
void GreyIdentSwitches(Button& nav, Button& adf) {
  for (Button* b : {&nav, &adf}) {
    ShowIdentSwitch(*b, false);
    b->setEnabled(false);
    b->setToolTip(NoSoundOutputTip);
  }
}

}  // namespace

RadioWindows RadioWindowsOf(TForm1& f) {
  return {*f.Label1, *f.Label2, *f.Label3, *f.Label4, *f.Label5};
}

void ShowRadioFrequencies(const RadioFrequencies& r, const RadioWindows& w) {
  w.navActive.SetCaption(r.NavActive);
  w.navStandby.SetCaption(r.NavStandby);
  w.adfActive.SetCaption(r.AdfActive);
  w.adfStandby.SetCaption(r.AdfStandby);
}

void ShowRadioFrequencies(const RadioFrequencies& r, TForm1& f) {
  ShowRadioFrequencies(r, RadioWindowsOf(f));
}

void BindRadios(SimState& s, TForm1& f) {
  // The handlers take a copy since this local ends with the function; the state and window it
  // refers to must outlive them.
  auto changed = [&s, &f] { ShowRadioFrequencies(s.Radios, f); };
  QObject::connect(f.Button1, &QPushButton::clicked, &f, [&s, changed] {
    SwapNavFrequencies(s);
    changed();
  });
  QObject::connect(f.Button2, &QPushButton::clicked, &f, [&s, changed] {
    SwapAdfFrequencies(s.Radios);
    changed();
  });
  f.Image12->onMouseDown = [&s, changed](Qt::MouseButton b, int, int) {
    if (!Steps(b)) return;
    StepNavStandby(s.Radios);
    changed();
  };
  f.Image6->onMouseDown = [&s, changed](Qt::MouseButton b, int, int) {
    if (!Steps(b)) return;
    StepAdfStandby(s.Radios);
    changed();
  };
}

int ComputeBearingAndDistance(SimState& s, const RadioWindows& w, QSize chart, int layoutWidth,
                              double aircraftX, double aircraftY, double beaconX, double beaconY) {
  // With realism the DME measures the slant range from the aircraft's height.
  const BeaconReading r =
      ReadBeacon(aircraftX, aircraftY, beaconX, beaconY, chart, layoutWidth, s.Radios.NavActive,
                 s.DmeEnabled, s.ExerciseClock, s.Realism == 1 ? HeightNm(s.AltitudeFt) : 0);
  w.dme.SetCaption(r.dmeWindow);
  return r.bearing;
}

int ComputeBearingAndDistance(SimState& s, TForm1& f, double aircraftX, double aircraftY,
                              double beaconX, double beaconY) {
  return ComputeBearingAndDistance(s, RadioWindowsOf(f), f.Image8->size(), f.LayoutWidth(),
                                   aircraftX, aircraftY, beaconX, beaconY);
}

void BindIdentSwitches(IdentSound& sound, Button& nav, Button& adf) {
  ShowIdentSwitch(nav, false);
  ShowIdentSwitch(adf, false);
  // With no output onFailed can never run, so the switches are greyed here and no click is
  // connected.
  if (!sound.Available()) {
    GreyIdentSwitches(nav, adf);
    return;
  }
  sound.onFailed = [&nav, &adf] { GreyIdentSwitches(nav, adf); };
  for (auto [button, radio] : {std::pair{&nav, IdentRadio::Nav}, std::pair{&adf, IdentRadio::Adf}})
    QObject::connect(button, &QPushButton::clicked, button, [&sound, button, radio] {
      // When the output refuses to start, the failure handler has greyed both buttons before this
      // call returns, so the caption is touched only while an output remains.
      const bool on = sound.Switch(radio, !sound.On(radio));
      if (sound.Available()) ShowIdentSwitch(*button, on);
    });
}
