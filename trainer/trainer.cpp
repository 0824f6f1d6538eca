/*
 * Connects the panels, the run and the result store through callbacks set in FormCreate. Started
 * sends a request either to the quiz or to the run; a run comes back through Ended, which records
 * it and opens the debrief, while a quiz records its summary through onFinished. Pattern buttons
 * are disabled from the start of an exercise until the quiz ends or the debrief closes.
 */
#include "trainer/trainer.h"

#include <QDateTime>
#include <QMessageBox>

#include <algorithm>

#include "config/param.h"
#include "exercises/chart.h"
#include "exercises/quiz.h"
#include "nav/beacons.h"
#include "progress/progresspage.h"
#include "progress/result.h"
#include "simulator/form1.h"
#include "trainer/quizpanel.h"

ExerciseResult QuizResult(const QuizSummary& summary, const QDateTime& when) {
  ExerciseResult r;
  r.when = when;
  r.pattern = PatternText(summary.pattern);
  r.form = FormText(ExerciseForm::Questions);
  r.station = summary.station == AnyStation
                  ? QStringLiteral("au hasard")
                  : StationIdent(BeaconTable[static_cast<size_t>(summary.station)]);
  r.number = summary.number;
  const int right = static_cast<int>(std::count(summary.right.begin(), summary.right.end(), true));
  r.score = summary.score;
  r.passed = summary.score >= PassMark;
  // The criterion passes or fails with the whole series. Seven right out of ten is kept as the
  // value 7 with the text "/10".
  r.criteria.push_back({QStringLiteral("Réponses justes"), static_cast<double>(right),
                        QStringLiteral("/%1").arg(summary.right.size()), r.passed});
  return r;
}

Trainer::Trainer(SimState& state, TForm1& form1, Tparam& param, QString databasePath)
    : sim_(state),
      form1_(form1),
      param_(param),
      panel_(new ExercisePanel(state, form1)),
      run_(std::make_unique<ExerciseRun>(state, form1)),
      quiz_(new QuizPanel(form1)),
      debrief_(new DebriefPanel(form1)),
      store_(std::move(databasePath)) {}

Trainer::~Trainer() {
  // The panels call back into the trainer: they go first.
  delete progress_.data();
  delete debrief_.data();
  delete quiz_.data();
  delete panel_.data();
}

void Trainer::FormCreate() {
  panel_->FormCreate();
  param_.onPattern = [this](Pattern p) {
    if (!run_->Active()) panel_->OpenFor(p);
  };
  panel_->onStart = [this](const ExerciseSettings& s) { Started(s); };
  run_->onEnded = [this](const ExerciseOutcome& o) { Ended(o); };
  quiz_->FormCreate();
  quiz_->onFinished = [this](const QuizSummary& summary) {
    // Record runs first because it sets recordingProblem_, the text told here.
    if (Record(QuizResult(summary, QDateTime::currentDateTime())) && tellProblem)
      tellProblem(recordingProblem_);
  };
  quiz_->onEnded = [this] { OfferPatterns(true); };
  debrief_->FormCreate();
  debrief_->onClosed = [this] { DebriefClosed(); };
  debrief_->onRestart = [this] { Started(run_->Settings()); };
  debrief_->onNewExercise = [this] { panel_->OpenFor(run_->Settings().request.pattern); };
  debrief_->onProgress = [this] { OpenProgress(); };
  // FormCreate assigns this handler, so a replacement must be set afterwards or it is overwritten.
  // The box deletes itself on closing.
  tellProblem = [this](const QString& problem) {
    auto* box = new QMessageBox(QMessageBox::Warning, QStringLiteral("Balise"), problem,
                                QMessageBox::Ok, &form1_);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
  };
}

void Trainer::Started(const ExerciseSettings& settings) {
  OfferPatterns(false);
  const ExerciseRequest& r = settings.request;
  if (r.form == ExerciseForm::Questions)
    quiz_->Start(r.number, r.pattern, r.station);
  else
    run_->Start(settings);
}

void Trainer::Ended(const ExerciseOutcome& outcome) {
  const bool newProblem = Record(ResultOf(outcome, QDateTime::currentDateTime()));
  debrief_->ShowOutcome(outcome);
  // The chart draws the debrief's copy, kept while the debrief is open.
  form1_.ShownExercise = &*debrief_->Outcome();
  sim_.ForceRedraw = 1;
  // Told last, once the debrief is shown and the chart has its outcome.
  if (newProblem && tellProblem) tellProblem(recordingProblem_);
}

void Trainer::DebriefClosed() {
  form1_.ShownExercise = nullptr;
  run_->Finish();
  OfferPatterns(true);
}

void Trainer::OpenProgress() {
  // A page destroyed in the meantime leaves the pointer null, so it is made again.
  if (!progress_) progress_ = new ProgressPage(form1_, form1_.Keys(), store_.Path());
  progress_->Open();
}

bool Trainer::Record(const ExerciseResult& result) {
  if (store_.Record(result)) return false;
  // Said once: the exercises go on, unrecorded, without repeating it.
  if (store_.Problem() == recordingProblem_) return false;
  recordingProblem_ = store_.Problem();
  return true;
}

void Trainer::OfferPatterns(bool offered) {
  // Nor the wind, which the exercise flies as it was at its start.
  for (Button* b : {param_.Button10, param_.Button14, param_.Button15, param_.Button16,
                    param_.Button17, param_.Button7})
    b->setEnabled(offered);
}
