#pragma once
// The radios bound to the simulator window: the boxes' captions show the
// state's frequencies, the swap buttons and the selectors change the state,
// each tuned beacon's reading goes to the DME window, and the IDENT switches
// let the tuned stations' idents be heard.

#include <QSize>
#include <QString>

class Button;
class IdentSound;
class Label;
class TForm1;
struct RadioFrequencies;
struct SimState;

// The radio boxes' windows: the four frequency captions and the DME window.
struct RadioWindows {
  Label& navActive;   // Label1
  Label& navStandby;  // Label2
  Label& adfActive;   // Label3
  Label& adfStandby;  // Label4
  Label& dme;         // Label5
};
RadioWindows RadioWindowsOf(TForm1& form);

// Label1 to Label4 show the four frequencies; a caption already shown is not
// laid out again.
void ShowRadioFrequencies(const RadioFrequencies& radios, const RadioWindows& windows);
void ShowRadioFrequencies(const RadioFrequencies& radios, TForm1& form);

// Connects the swap buttons and the two selectors of the window.
void BindRadios(SimState& state, TForm1& form);

// Evaluates one tuned beacon: returns the bearing of the aircraft from it and
// rewrites the DME window. Aircraft in map-image pixels, beacon in MapFrame
// units; the chart's size and the layout width set the miles per pixel.
int ComputeBearingAndDistance(SimState& state, const RadioWindows& windows, QSize chart,
                              int layoutWidth, double aircraftX, double aircraftY, double beaconX,
                              double beaconY);
int ComputeBearingAndDistance(SimState& state, TForm1& form, double aircraftX, double aircraftY,
                              double beaconX, double beaconY);

// Why the IDENT switches are greyed on a machine that cannot play them.
inline const QString NoSoundOutputTip =
    QStringLiteral("Aucune sortie son\u00a0: l'identification en morse n'est pas disponible.");

// The IDENT switches beside the NAV and ADF boxes: a click (or the access
// key) turns the radio's ident on or off, a red caption showing it on.
// Without a sound output, or once it has failed, both are greyed and say why.
void BindIdentSwitches(IdentSound& sound, Button& nav, Button& adf);
