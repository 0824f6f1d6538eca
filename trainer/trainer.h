#pragma once
// The exercises bound to the simulator window: the configuration panel's
// pattern buttons open the exercise panel, its "Commencer" starts the run
// (or the quiz), and the run's end opens the debrief, whose buttons start
// the same exercise again, set up a new one, or go back to free flight.

#include <memory>

#include "sim/simstate.h"
#include "trainer/exercisepanel.h"
#include "trainer/exerciserun.h"

class TForm1;
class Tparam;

class Trainer {
 public:
  Trainer(SimState& state, TForm1& form1, Tparam& param);
  ~Trainer();
  // Run once, after form1.FormCreate() and param.FormCreate().
  void FormCreate();

  ExercisePanel& Panel() { return *panel_; }
  ExerciseRun& Run() { return *run_; }

 private:
  void Started(const ExerciseSettings& settings);
  void Ended(const ExerciseOutcome& outcome);
  // The pattern buttons and the wind are offered only in free flight.
  void OfferPatterns(bool offered);

  SimState& sim_;
  TForm1& form1_;
  Tparam& param_;
  ExercisePanel* panel_;  // owned by form1's client area
  std::unique_ptr<ExerciseRun> run_;
};
