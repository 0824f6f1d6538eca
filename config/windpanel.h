#pragma once
// The wind panel: a small grey panel in the look of the configuration panel,
// shown modally over it by its "Vent (W)" button, where the student sets the
// direction the wind blows from (0 to 350 in steps of 10) and its speed (0 to
// 60 knots in steps of 5), or no wind at all. Each step takes effect at once:
// the aircraft drifts from the next tick and the chart shows the wind in a
// corner. OK or Escape closes it; the choice holds for the run.
//
// Keys: Tab and Backtab go through its buttons, Space and Enter press the
// focused one (Enter is OK where none has the focus); the left and right
// arrows step the direction, the up and down arrows the speed; Alt+N (or N on
// a focused button) is "Vent nul".

#include "sim/simstate.h"
#include "toolkit/controls.h"
#include "toolkit/modalpanel.h"

class TForm1;

// Puts the state's wind on the chart: its mark drawn into the map background
// (or the chart put back without wind), and the map repainted at the next
// tick.
void ShowWindOnChart(SimState& state, TForm1& form1);

class WindPanel : public ModalPanel {
 public:
  // A panel inside form1's layout, scaled by ratio (that of the configuration
  // panel), its top-left corner at topLeft in form1's layout area.
  WindPanel(SimState& state, TForm1& form1, ScaleRatio ratio, QPoint topLeft);

  void FormKeyDown(int virtualKey) override;

  void DirectionDownClick();
  void DirectionUpClick();
  void SpeedDownClick();
  void SpeedUpClick();
  void NoWindClick();
  void OkClick();
  // Shows the state's wind in the panel's labels.
  void ShowWind();

  Label *CaptionLabel, *DirectionLabel, *DirectionValue, *SpeedLabel, *SpeedValue;
  Button *DirectionDown, *DirectionUp, *SpeedDown, *SpeedUp, *NoWind, *Ok;

 protected:
  void Opening() override { ShowWind(); }

 private:
  void SetWind(int32_t from, int32_t kt);

  SimState& sim_;
  TForm1& form1_;
};
