#include "instruments/dialfaces.h"

#include "sim/form1.h"

void BuildNavFaces(SimState& state, TForm1& form) {
  state.DialCenterX = form.Image5->width() / 2;
  state.DialCenterY = form.Image5->height() / 2;
}
void BuildGyroFaces(SimState&, TForm1&) {}
