/*
 * Asks the window's parts for sizes on each call; Layout and NumeralSize must be set.
 */
#include "instruments/instrumentpanel.h"

#include "toolkit/controls.h"
#include "toolkit/fittedwindow.h"

int InstrumentPanel::LayoutWidth() const {
  return Layout->LayoutWidth();
}

int InstrumentPanel::NumeralPoints() const {
  return NumeralSize->PointSize();
}
