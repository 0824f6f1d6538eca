#pragma once
// The quiz ("Questions") as the student meets it: a box over the top of the
// chart, clear of the instrument panel the student reads. Each question puts
// the hidden aircraft where the series places it, the instrument it needs on
// the right-hand dial and its station tuned, the tick paused; the student
// types the answer and Enter validates. The verdict follows, the aircraft
// shows again and the truth is drawn on the chart; Enter or "Suivant" goes
// on, and after ten questions the score shows with "Recommencer" and
// "Fermer". Escape abandons. However it closes, the flight is given back as
// it was: position, heading, OBS, instrument, radios, VMC/IMC, pause, the
// track and the "Où suis-je ?" marks.

#include <QLineEdit>

#include <functional>
#include <optional>

#include "exercises/quiz.h"
#include "map/quizlayer.h"
#include "sim/simstate.h"
#include "toolkit/controls.h"
#include "toolkit/modalpanel.h"

class QLabel;
class TForm1;

class QuizPanel : public ModalPanel {
 public:
  explicit QuizPanel(TForm1& form);
  ~QuizPanel() override;

  // Scales the panel to the simulator's layout, once the window is created.
  void FormCreate();
  // Opens the panel on the first question of this series.
  void Start(uint32_t number, Pattern pattern, int station);

  // Runs when the tenth question is answered, with the series' results.
  std::function<void(const QuizSummary&)> onFinished;
  // Runs when the panel has closed, finished or abandoned, the flight given back.
  std::function<void()> onEnded;

  void ValidateClick();
  void NextClick();
  void RestartClick();
  void CloseClick();

  const QuizSeries& Series() const { return series_; }
  // The question shown, 0..9; QuizLength once the score shows.
  int Index() const { return index_; }
  bool Answered() const { return answered_; }
  const QuizSummary& Summary() const { return summary_; }

  Label* TitleLabel;
  QLabel* QuestionLabel;
  QLineEdit* AnswerEdit;
  QLabel* VerdictLabel;
  Button *ValidateButton, *NextButton, *RestartButton, *CloseButton;

 private:
  // What the quiz changes of the flight, as it was before.
  struct Flight {
    double x, y;
    int32_t heading, turnDirection, obs, navMode, running, trackShown;
    uint8_t conditions;
    RadioFrequencies radios;
    PositionEstimate estimate;
  };

  void ShowQuestion();
  // Sets the simulation to the question's situation, the aircraft hidden.
  void PlaceAircraft(const Question& q);
  // The box at the top of the chart, on the side away from the station and
  // the aircraft.
  void PlaceBox();
  void ShowScore();
  void GiveBackFlight();
  void Redraw();

  TForm1& form_;
  SimState& sim_;
  QuizSeries series_;
  QuizSummary summary_;
  int index_ = 0;
  bool answered_ = false;
  QuizTruth truth_;
  std::optional<Flight> before_;
};
