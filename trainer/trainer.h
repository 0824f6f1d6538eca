#pragma once
// The exercises bound to the simulator window: the configuration panel's
// pattern buttons open the exercise panel, its "Commencer" starts the run
// (or the quiz), and the run's end opens the debrief, whose buttons start
// the same exercise again, set up a new one, or go back to free flight.

#include <QString>

#include <memory>

#include "progress/resultstore.h"
#include "sim/simstate.h"
#include "trainer/exercisepanel.h"
#include "trainer/exerciserun.h"

class TForm1;
class Tparam;

class Trainer {
 public:
  // Results are kept in the database at databasePath (the user's by default).
  Trainer(SimState& state, TForm1& form1, Tparam& param,
          QString databasePath = ResultStore::DefaultPath());
  ~Trainer();
  // Run once, after form1.FormCreate() and param.FormCreate().
  void FormCreate();

  ExercisePanel& Panel() { return *panel_; }
  ExerciseRun& Run() { return *run_; }
  ResultStore& Results() { return store_; }
  // What keeps the results from being recorded, said once, at the first
  // exercise it stops; empty while they are kept.
  const QString& RecordingProblem() const { return recordingProblem_; }

 private:
  void Started(const ExerciseSettings& settings);
  void Ended(const ExerciseOutcome& outcome);
  // Keeps a finished exercise; true when the problem that stops it is new.
  bool Record(const ExerciseOutcome& outcome);
  // The pattern buttons and the wind are offered only in free flight.
  void OfferPatterns(bool offered);

  SimState& sim_;
  TForm1& form1_;
  Tparam& param_;
  ExercisePanel* panel_;  // owned by form1's client area
  std::unique_ptr<ExerciseRun> run_;
  ResultStore store_;
  QString recordingProblem_;
};
