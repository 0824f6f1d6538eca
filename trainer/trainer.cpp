#include "trainer/trainer.h"

#include <QDateTime>

#include "config/param.h"
#include "progress/result.h"
#include "simulator/form1.h"

Trainer::Trainer(SimState& state, TForm1& form1, Tparam& param, QString databasePath)
    : sim_(state),
      form1_(form1),
      param_(param),
      panel_(new ExercisePanel(state, form1)),
      run_(std::make_unique<ExerciseRun>(state, form1)),
      store_(std::move(databasePath)) {}

Trainer::~Trainer() = default;

void Trainer::FormCreate() {
  panel_->FormCreate();
  param_.onPattern = [this](Pattern p) {
    if (!run_->Active()) panel_->OpenFor(p);
  };
  panel_->onStart = [this](const ExerciseSettings& s) { Started(s); };
  run_->onEnded = [this](const ExerciseOutcome& o) { Ended(o); };
}

void Trainer::Started(const ExerciseSettings& settings) {
  if (settings.request.form == ExerciseForm::Questions) return;
  OfferPatterns(false);
  run_->Start(settings);
}

void Trainer::Ended(const ExerciseOutcome& outcome) {
  Record(outcome);
  run_->Finish();
  OfferPatterns(true);
}

bool Trainer::Record(const ExerciseOutcome& outcome) {
  if (store_.Record(ResultOf(outcome, QDateTime::currentDateTime()))) return false;
  // Said once: the exercises go on, unrecorded, without repeating it.
  if (store_.Problem() == recordingProblem_) return false;
  recordingProblem_ = store_.Problem();
  return true;
}

void Trainer::OfferPatterns(bool offered) {
  // Nor the wind, which the exercise flies as it was at its start.
  for (Button* b : {param_.Button10, param_.Button14, param_.Button15, param_.Button7})
    b->setEnabled(offered);
}
