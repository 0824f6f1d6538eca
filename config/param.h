#pragma once
// The configuration panel: a grey panel shown modally over the simulator's
// instrument panel, where the student chooses the right-hand instrument (VOR,
// ADF, RMI ADF or RMI VOR) and the left-hand one (heading indicator or HSI),
// fails or repairs the HSI's compass card, switches the DME window and the
// radial overlay of the chart, opens the wind panel and shows, hides or
// clears the ground track. Each choice changes the state at once and raises
// the redraw flags for the next tick; red captions show the active choices.
// Disabled buttons show choices that are not offered, the red "VFR" the map
// that is fixed.
//
// It lives inside the simulator window, over its layout area, so that it lies
// exactly over the instruments on every desktop; it is modal for that window
// without a loop of its own (see toolkit/modalpanel.h), and the window's
// timer keeps running and drawing underneath.

#include <functional>

#include "exercises/generator.h"
#include "sim/simstate.h"
#include "toolkit/controls.h"
#include "toolkit/modalpanel.h"

class WindPanel;
class TForm1;

class Tparam : public ModalPanel {
 public:
  Tparam(SimState& state, TForm1& form1);
  ~Tparam() override;

  // Places and scales the panel over form1's instrument panel, and binds the
  // main window's "Co&nfig." button to Open. Run once, after
  // form1.FormCreate().
  void FormCreate();
  // Runs at each opening: the captions show the state.
  void FormShow();

  void BitBtn1Click();  // OK
  void BitBtn2Click();  // DME on / off
  void BitBtn4Click();  // VOR instrument
  void BitBtn5Click();  // ADF instrument
  void BitBtn6Click();  // RMI ADF instrument
  void BitBtn7Click();  // RMI VOR instrument
  void BitBtn3Click();  // heading indicator on the left-hand dial
  void Button5Click();  // HSI on the left-hand dial
  void Button8Click();  // the HSI's compass card failed, or repaired
  void BitBtn8Click();  // radials on
  void BitBtn9Click();  // radials off
  void ShowActiveChoices();

  // Wind and ground track.
  void Button6Click();  // clears the track
  void Button7Click();  // opens the wind panel
  void Button9Click();  // shows or hides the track
  WindPanel* Wind() const { return windPanel_; }

  // Controls, named as in the panel's layout, by the panel's columns from
  // left to right; Tab goes through them in this order, column by column.
  // Greyed: choices this trainer does not offer.

  // "Instruments": the left-hand and the right-hand instrument, the DME.
  Label* Label1;    // the column's heading "Instruments "
  Button* BitBtn3;  // "Direc&tionnel ": the heading indicator on the left
  Button* Button5;  // "&HSI": the HSI on the left
  Button* Button8;  // "HSI Rose H/S": the HSI's card failed or working
  Button* BitBtn2;  // "DM&E ": the DME window on or off
  Button* BitBtn4;  // "&VOR ": the VOR indicator on the right
  Button* BitBtn5;  // "&ADF ": the ADF indicator on the right
  Button* BitBtn6;  // "RMI A&DF ": the RMI, its ADF needle leading
  Button* BitBtn7;  // "RM&I VOR ": the RMI, its VOR needle leading

  // Realism, between the instruments and "Divers": the cone over a VOR, the
  // slant range, the needles' lag and the ADF's errors; the aircraft's
  // altitude by steps of 500 ft; the night's ADF error. The altitude's steps
  // and "Nuit" are greyed while realism is off.
  Button* RealismButton;  // "Réa&lisme"
  Button* AltitudeDown;   // "−": 500 ft lower
  Label* AltitudeValue;   // "3 000 ft"
  Button* AltitudeUp;     // "+": 500 ft higher
  Button* NightButton;    // "N&uit"
  void RealismClick();
  void AltitudeStep(int stepFt);
  void NightClick();

  // "Divers": wind and the aircraft's track.
  Label* Label5;    // the column's heading "Divers "
  Button* Button7;  // "Vent (&W)": opens the wind panel
  Button* Button9;  // "Voi&r trace", "Cache&r trace" while the track is shown
  Button* Button6;  // "E&ffacer trace"

  // "Patrons": the exercise patterns; a press closes the panel and opens the
  // pattern's exercise panel (onPattern).
  std::function<void(Pattern)> onPattern;
  Label* Label2;     // the column's heading "Patrons"
  Button* Button10;  // "Bases"
  Button* Button14;  // "TTI"
  Button* Button15;  // "TRI"
  Button* Button16;  // "DRI"
  Button* Button17;  // "Attente"

  // "Fond de carte": the chart's background.
  Label* Label6;     // the column's heading "Fond  de  carte "
  Button* BitBtn10;  // "VFR", always red (fixed)
  Button* Button11;  // "IFR", greyed
  Button* Button12;  // "Apch 1", greyed
  Button* Button13;  // "Apch 2", greyed

  // "Radiales": the selected radial and its sectors drawn on the chart.
  Label* Label3;    // the column's heading "Radiales"
  Button* BitBtn8;  // "O&n "
  Button* BitBtn9;  // "&Off "

  Button* BitBtn1;  // "O&K ": closes the panel (also Enter where no button has the focus)

 protected:
  void Opening() override { FormShow(); }

 private:
  void BuildControls();
  void BindHandlers();
  // Selects an instrument, exchanging the ADF box's texts when the group
  // changes (the VOR group is modes 1 and 4, the ADF group 2 and 3).
  void SelectInstrument(int32_t mode);
  // Selects the left-hand instrument (1 heading indicator, 2 HSI); a change
  // has the left-hand dial redrawn at the next tick.
  void SelectLeftInstrument(int32_t mode);

  SimState& sim_;
  TForm1& form1_;
  WindPanel* windPanel_ = nullptr;
};
