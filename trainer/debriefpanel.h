#pragma once
// The debrief: a panel over the simulator's instruments once an exercise has
// ended (the chart above shows the course, the flown track and the events).
// It names the exercise, its profile, the wind and why it ended, draws the
// deviation plot, lists every criterion with its measured value and verdict,
// and gives the score out of 100 and the profile's verdict. Its buttons fly
// the same exercise again, set up another, open the student's progress, or
// close it (Escape too). Modal for the window without a loop of its own (see
// toolkit/modalpanel.h).

#include <QString>

#include <array>
#include <cstddef>
#include <functional>
#include <optional>

#include "exercises/outcome.h"
#include "toolkit/controls.h"
#include "toolkit/modalpanel.h"
#include "trainer/deviationplot.h"
#include "trainer/failuredebrief.h"

class TForm1;

// A criterion's measured value with its unit, as the table writes it:
// "4,2°", "85 %", "0,35 NM", "95 s"; a time never reached as a dash.
QString CriterionValueText(const Criterion& criterion);
// The two lines above the table: the exercise, its pattern and station; the
// profile, the wind and why it ended.
QString DebriefTitle(const ExerciseOutcome& outcome);
QString DebriefConditions(const ExerciseOutcome& outcome);
// With realism, « Réalisme : 3 000 ft, de nuit », the altitude and the night
// it was flown with; otherwise nothing.
QString DebriefRealism(const ExerciseOutcome& outcome);
// « Note : 82/100 ».
QString ScoreText(const Score& score);

class DebriefPanel : public ModalPanel {
 public:
  explicit DebriefPanel(TForm1& form);
  ~DebriefPanel() override;

  // Places and scales the panel over the window's instruments, below the
  // panel's top strip. Run once, after form.FormCreate().
  void FormCreate();
  // Keeps a copy of the outcome, fills the panel with it and opens it.
  void ShowOutcome(const ExerciseOutcome& outcome);
  const std::optional<ExerciseOutcome>& Outcome() const { return outcome_; }
  // How the plot is drawn at this layout.
  DeviationPlotLook PlotLook() const;

  std::function<void()> onRestart, onNewExercise, onProgress;

  // The criteria shown at a time; more are paged with "Suite".
  static constexpr std::size_t RowsPerPage = 10;
  // The page of the table shown, from 0.
  std::size_t Page() const { return page_; }
  void NextPage();

  Label* Title;       // "Exercice n° 48213 — TTI — VOR BRY"
  Label* Conditions;  // "Profil « Élève » · sans vent · Passage de la station"
  Label* Realism;     // « Réalisme : 3 000 ft », right of the title, while it was on
  Label* ScoreLabel;  // « Note : 82/100 »
  Label* Verdict;     // "Réussi" or "Échoué", in its colour
  ImageControl* Plot;
  struct Row {
    Label* name;
    Label* value;
    Label* verdict;
  };
  std::array<Row, RowsPerPage> Rows;
  Button* Restart;      // "&Recommencer"
  Button* NewExercise;  // "&Nouvel exercice"
  Button* Progress;     // "&Progrès"
  Button* CloseButton;  // "&Fermer", also Escape
  Button* MorePages;    // "&Suite", while the criteria take more than a page

 private:
  void BuildControls();
  void ShowPage();
  // The criteria and, after them, the failure's rows (failuredebrief.h).
  std::size_t RowCount() const;

  TForm1& form_;
  std::optional<ExerciseOutcome> outcome_;
  std::vector<DebriefRow> failureRows_;
  std::size_t page_ = 0;
};
