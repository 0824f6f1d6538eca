#pragma once
// The dials' pictures, rendered once at start-up at the dials' final sizes and
// kept by the window that shows them: the faces of each instrument (ten each,
// see dialfaces.h) and the HSI's pieces. The simulation's state holds none of
// them, so that it can be tested without images.

#include <QImage>

#include "instruments/adfindicator.h"
#include "instruments/dialfaces.h"

// The HSI's pre-rendered pieces, made once at the left-hand dial's size: ten
// faces carrying the heading card's tick ring as the heading indicator's do,
// the miniature aircraft that stays on top of the pointers, and one deviation
// dot.
struct HsiPieces {
  DialFaces faces;
  QImage aircraft;
  int aircraftLeft = 0, aircraftTop = 0;
  QImage dot;
  int numeralHalfWidth = 0;  // half the width of "33" in the card's font
  int numeralPoints = 0;     // the card's font size
  // The course pointer's and the bar's bands are twice this wide, in pixels:
  // a part of the pointer's shape, which grows with the dial, not a line.
  int lineWidth = 1;
  int layoutWidth = 0;  // the window's layout width, for the line rule
};

struct DialPictures {
  DialFaces VorFaces, AdfFaces, GyroFaces;
  DialFaces RmiAdfFaces, RmiVorFaces;  // the RMI's face, with the radial knob in RMI VOR
  HsiPieces Hsi;
  // What the fixed-card ADF indicator last drew over AdfFaces.
  AdfShown AdfContents;
};
