#include "simulator/radioboxes.h"

#include "nav/bearing.h"
#include "nav/radios.h"
#include "simulator/form1.h"

namespace {

// Both the left and the right button step forward; the middle one does nothing.
bool Steps(Qt::MouseButton b) {
  return b == Qt::LeftButton || b == Qt::RightButton;
}

}  // namespace

void ShowRadioFrequencies(const RadioFrequencies& r, TForm1& f) {
  f.Label1->SetCaption(r.NavActive);
  f.Label2->SetCaption(r.NavStandby);
  f.Label3->SetCaption(r.AdfActive);
  f.Label4->SetCaption(r.AdfStandby);
}

void BindRadios(SimState& s, TForm1& f) {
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

int ComputeBearingAndDistance(SimState& s, TForm1& f, double aircraftX, double aircraftY,
                              double beaconX, double beaconY) {
  const BeaconReading r = ReadBeacon(aircraftX, aircraftY, beaconX, beaconY, f.Image8->size(),
                                     f.LayoutWidth(), s.Radios.NavActive, s.DmeEnabled);
  f.Label5->SetCaption(r.dmeWindow);
  return r.bearing;
}
