#pragma once
// The window's parts the instruments draw on and read, as they see them: the
// two dial images, the "R" letter of the radial knob, the label whose font
// size the card numerals take, the layout (for the line rule), the dials'
// pictures and what the VOR indicator last showed. The simulator window is one (it
// fills these in as it builds its controls); the instruments know nothing
// else of it.

class FittedWindow;
class ImageControl;
class Label;
class StandbyCompass;
struct DialPictures;
struct VorShown;

struct InstrumentPanel {
  ImageControl* Image4 = nullptr;  // the left-hand dial: heading indicator or HSI
  ImageControl* Image5 = nullptr;  // the right-hand dial: VOR, ADF or RMI
  Label* RadialLetter = nullptr;   // the "R" on the radial knob
  Label* NumeralSize = nullptr;    // the DME window's text, whose size the numerals take
  const FittedWindow* Layout = nullptr;
  DialPictures* Dials = nullptr;
  VorShown* VorContents = nullptr;
  StandbyCompass* Standby = nullptr;  // shown while the HSI's card has failed

  int LayoutWidth() const;
  int NumeralPoints() const;
};
