#pragma once
// The exercise panel: where a pattern's exercise is set up before it starts.
// It lies over the instrument panel like the configuration panel, in its
// look, and offers the station (one of the chart's VORs and NDBs, or « au
// hasard »), the form (flown, or questions where nothing flies), the
// tolerance profile, the wind (none, or the wind panel's), whether the
// student tunes the radios, whether an instrument fails in flight ("Panne en
// vol", off until chosen), and the exercise number, which gives the same
// exercise again when typed again. The choices are kept from one opening to
// the next; the number is drawn afresh at each opening.

#include <array>
#include <functional>

#include "exercises/generator.h"
#include "sim/simstate.h"
#include "toolkit/controls.h"
#include "toolkit/modalpanel.h"
#include "trainer/exerciserun.h"

class TForm1;

// The largest exercise number the panel takes: nine digits.
inline constexpr uint32_t MaxExerciseNumber = 999999999;
// The number typed so far with one more key: a digit appended (the first
// digit after opening replaces the drawn number), a backspace taking the
// last one off; any other key leaves it. Never above MaxExerciseNumber.
uint32_t TypeIntoNumber(uint32_t number, bool replace, QChar key);

class ExercisePanel : public ModalPanel {
 public:
  ExercisePanel(SimState& state, TForm1& form1);
  ~ExercisePanel() override;

  // Placed over form1's instrument panel, as the configuration panel.
  void FormCreate();
  // Opens for a pattern.
  void OpenFor(Pattern pattern);

  // "Commencer": the settings chosen.
  std::function<void(const ExerciseSettings&)> onStart;
  // The number drawn at each opening; the clock by default, tests fix it.
  std::function<uint32_t()> drawNumber;

  const ExerciseSettings& Settings() const { return settings_; }
  void FormKeyPress(QChar key) override;

  Label* Title;
  std::array<Button*, 12> Stations;  // "Au hasard", then the table's beacons
  Button* InFlight;                  // "En &vol"
  Button* Questions;                 // "&Questions"
  Button* Eleve;                     // "É&lève"
  Button* ExamenIr;                  // "E&xamen IR"
  Button* NoWind;                    // "&Sans vent"
  Button* PanelWind;                 // "Vent du &panneau"
  Button* OwnRadios;                 // "&Réglez vous-même les radios"
  Button* Failure;                   // "Pann&e en vol", flown exercises only
  Label* Number;                     // "Exercice n° 48213"
  Button* NewNumber;                 // "&Nouveau n°"
  Button* Start;                     // "&Commencer"
  Button* Cancel;                    // "Annuler"

 protected:
  void Opening() override;

 private:
  void ShowChoices();
  // The station button's index for a station (AnyStation: the first).
  static int ButtonOf(int station);

  SimState& sim_;
  TForm1& form1_;
  ExerciseSettings settings_;
  bool replaceNumber_ = true;
};
