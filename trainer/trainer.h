#pragma once
// The exercises bound to the simulator window: the configuration panel's
// pattern buttons open the exercise panel, its "Commencer" starts the run
// (or the quiz), and the run's end opens the debrief, whose buttons start
// the same exercise again, set up a new one, or go back to free flight.
// Every exercise the frame ends, and every quiz answered to its last
// question, is kept in the student's results.

#include <QDateTime>
#include <QPointer>
#include <QString>

#include <memory>

#include "progress/progresspage.h"
#include "progress/resultstore.h"
#include "sim/simstate.h"
#include "trainer/debriefpanel.h"
#include "trainer/exercisepanel.h"
#include "trainer/exerciserun.h"
#include "trainer/quizpanel.h"

class TForm1;
class Tparam;

// A quiz's series as the results keep it: form "Questions", one criterion
// counting the right answers out of the ten.
ExerciseResult QuizResult(const QuizSummary& summary, const QDateTime& when);

class Trainer {
 public:
  // Results are kept in the database at databasePath (the user's by default).
  Trainer(SimState& state, TForm1& form1, Tparam& param,
          QString databasePath = ResultStore::DefaultPath());
  ~Trainer();
  // Run once, after form1.FormCreate() and param.FormCreate().
  void FormCreate();

  ExercisePanel& Panel() { return *panel_.data(); }
  ExerciseRun& Run() { return *run_; }
  QuizPanel& Quiz() { return *quiz_.data(); }
  DebriefPanel& Debrief() { return *debrief_.data(); }
  // The "Progrès" page over the simulator, made at its first opening.
  ProgressPage* Progress() const { return progress_.data(); }
  // How a problem keeping the results is told: a message box over the
  // simulator, opened without a loop of its own, unless replaced (tests).
  std::function<void(const QString&)> tellProblem;
  ResultStore& Results() { return store_; }
  // What keeps the results from being recorded, said once, at the first
  // exercise it stops; empty while they are kept.
  const QString& RecordingProblem() const { return recordingProblem_; }

 private:
  void Started(const ExerciseSettings& settings);
  void Ended(const ExerciseOutcome& outcome);
  // The debrief closed: free flight again.
  void DebriefClosed();
  void OpenProgress();
  // Keeps a finished exercise or quiz; true when the problem that stops it
  // is new.
  bool Record(const ExerciseResult& result);
  // The pattern buttons and the wind are offered only in free flight.
  void OfferPatterns(bool offered);

  SimState& sim_;
  TForm1& form1_;
  Tparam& param_;
  // Inside form1's client area, and gone with the trainer.
  QPointer<ExercisePanel> panel_;
  std::unique_ptr<ExerciseRun> run_;
  QPointer<QuizPanel> quiz_;
  QPointer<DebriefPanel> debrief_;
  QPointer<ProgressPage> progress_;
  ResultStore store_;
  QString recordingProblem_;
};
