/*
 * Runs a series of questions by writing each situation straight into the shared simulation state
 * and letting the simulator draw it. Start saves the flight and shows the first question;
 * ValidateClick and NextClick then alternate, with answered_ deciding which of them acts, until
 * ShowScore reports the summary. The window only borrows a pointer to truth_, set once an answer
 * is accepted and cleared before the next question, at the score and on closing. Closing gives the
 * saved flight back first, then calls onEnded.
 */
#include "trainer/quizpanel.h"

#include <QLabel>

#include <algorithm>

#include "exercises/chart.h"
#include "nav/beacons.h"
#include "simulator/form1.h"
#include "simulator/radioboxes.h"
#include "toolkit/fonts.h"
#include "toolkit/palette.h"

namespace {

const char* const Times = SerifFace;

// The box's design size and its margin from the window's edges, in the
// simulator's design pixels (632 wide, the chart's visible part 312 high).
constexpr int DesignWidth = 300, DesignHeight = 128, DesignMargin = 8;
constexpr int SimulatorDesignWidth = 632;

QString FieldStyle() {
  return QStringLiteral("QLineEdit { background: %1; color: %2; border: 1px solid %3; }")
      .arg(palette::White.name(), palette::WindowText.name(), palette::Black.name());
}

// An empty QRect can have a negative width and height, whose product would be positive, so it
// counts as 0.
int Area(const QRect& r) {
  return r.isEmpty() ? 0 : r.width() * r.height();
}

}  // namespace

QuizPanel::QuizPanel(TForm1& form)
    : ModalPanel(form.Client(), form.Keys()), form_(form), sim_(form.sim()) {
  DesignLayout& L = Layout();
  L.SetFont(this, UiFace, 11);
  auto text = [&](int top, int height) {
    auto* l = L.Place(new QLabel(this), 10, top, 280, height);
    l->setWordWrap(true);
    l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    L.SetFont(l, Times, 14);
    return l;
  };
  // The buttons take turns beside the field: Valider, then Suivant; at the
  // end, in the field's place, Recommencer and Fermer.
  auto button = [&](const char* caption, int left, int width) {
    auto* b = L.Place(new Button(this, caption), left, 61, width, 24);
    L.SetFont(b, Times, 13);
    return b;
  };
  TitleLabel = L.Place(new Label(this, QString()), 10, 6, 280, 16);
  TitleLabel->SetFontColor(palette::WindowText);
  L.SetFont(TitleLabel, Times, 13, true);
  QuestionLabel = text(24, 36);
  AnswerEdit = L.Place(new QLineEdit(this), 10, 62, 120, 22);
  L.SetFont(AnswerEdit, Times, 14);
  AnswerEdit->setStyleSheet(FieldStyle());
  AnswerEdit->setMaxLength(40);
  ValidateButton = button("&Valider", 140, 85);
  NextButton = button("&Suivant", 140, 85);
  RestartButton = button("&Recommencer", 10, 110);
  CloseButton = button("&Fermer", 130, 85);
  VerdictLabel = text(88, 36);
  SetRaisedEdge(true);

  connect(ValidateButton, &QPushButton::clicked, this, &QuizPanel::ValidateClick);
  connect(NextButton, &QPushButton::clicked, this, &QuizPanel::NextClick);
  connect(RestartButton, &QPushButton::clicked, this, &QuizPanel::RestartClick);
  connect(CloseButton, &QPushButton::clicked, this, &QuizPanel::CloseClick);
  onClosed = [this] {
    GiveBackFlight();
    if (onEnded) onEnded();
  };
}

QuizPanel::~QuizPanel() {
  // The window may outlive the panel: it must not keep pointing at the truth.
  if (form_.ShownQuizTruth == &truth_) form_.ShownQuizTruth = nullptr;
}

void QuizPanel::FormCreate() {
  ScaleAndPlace(form_.Ratio(), QPoint(form_.Ratio()(DesignMargin), form_.Ratio()(DesignMargin)),
                QSize(DesignWidth, DesignHeight));
}

void QuizPanel::Start(uint32_t number, Pattern pattern, int station) {
  series_ = GenerateQuiz(number, pattern, station);
  summary_ = {series_.number, series_.pattern, series_.station, {}, 0};
  index_ = 0;
  // A series started over another keeps the flight from before the first.
  if (!before_) {
    const SimState& s = sim_;
    // Filled by position, so the order must match the members of Flight: two neighbouring integers
    // swapped here would still compile.
    before_ = Flight{s.AircraftX, s.AircraftY,  s.Heading,    s.TurnDirection, s.Obs,     s.NavMode,
                     s.Running,   s.TrackShown, s.Conditions, s.Radios,        s.Estimate};
  }
  ShowQuestion();
  Open();
  // ShowQuestion asks for the focus too, but before Open; asking again afterwards leaves the field
  // ready for typing.
  AnswerEdit->setFocus(Qt::OtherFocusReason);
}

void QuizPanel::ShowQuestion() {
  const Question& q = series_.questions.at(static_cast<size_t>(index_));
  answered_ = false;
  TitleLabel->SetCaption(QuestionTitle(index_ + 1, QuizLength));
  QuestionLabel->setText(q.text);
  VerdictLabel->clear();
  AnswerEdit->clear();
  AnswerEdit->setReadOnly(false);
  AnswerEdit->show();
  ValidateButton->show();
  NextButton->hide();
  RestartButton->hide();
  CloseButton->hide();
  SetTabStops({ValidateButton});
  SetDefaultButton(ValidateButton);
  // PlaceAircraft comes before PlaceBox, which reads the truth_ it fills in.
  PlaceAircraft(q);
  PlaceBox();
  AnswerEdit->setFocus(Qt::OtherFocusReason);
}

void QuizPanel::PlaceAircraft(const Question& q) {
  SimState& s = sim_;
  const Beacon& b = BeaconTable[static_cast<size_t>(q.station)];
  const QSize map = form_.Image8->size();
  const QPointF station(MapFrameToPixelX(b.x, map.width()), MapFrameToPixelY(b.y, map.height()));
  const QPointF at = MapPixelFromStation(station, q.position, form_.LayoutWidth());
  s.AircraftX = at.x();
  s.AircraftY = at.y();
  s.Heading = q.heading;
  s.Obs = q.obs;
  s.NavMode = q.navMode;
  // Only the receiver that suits the station is tuned; the other keeps its frequency.
  if (b.kind == BeaconKind::Vor)
    s.Radios.NavActive = QLatin1String(b.frequency);
  else
    s.Radios.AdfActive = QLatin1String(b.frequency);
  s.Running = 0;
  // The aircraft stays hidden at 2 until ValidateClick sets 0.
  s.Conditions = 2;
  // The chart shows the question alone: no track, no marks of another exercise.
  s.TrackShown = 0;
  s.Estimate = {};
  // Worked out before the answer because PlaceBox needs its rectangle; the window gets no pointer
  // to it until ValidateClick.
  truth_ = {station, MapPixelFromStation(station, TruthPointNm(q), form_.LayoutWidth()),
            ChartLabel(q)};
  form_.ShownQuizTruth = nullptr;
  Redraw();
}

void QuizPanel::PlaceBox() {
  const ScaleRatio r = Ratio();
  // Shifted by the chart's position so that it can be compared with the box, which is not placed
  // relative to the chart.
  const QRect chartPart = QuizTruthRect(truth_, form_.MapMarks()).translated(form_.Image8->pos());
  const int top = r(DesignMargin);
  QRect best;
  // The candidates start at design x 8 and 632 - 8 - 300 = 324. The right one wins only with a
  // strictly smaller overlap, so a tie keeps the box on the left.
  for (const int left : {r(DesignMargin), r(SimulatorDesignWidth - DesignMargin - DesignWidth)}) {
    const QRect box(QPoint(left, top), size());
    if (best.isNull() || Area(box & chartPart) < Area(best & chartPart)) best = box;
  }
  move(best.topLeft());
}

void QuizPanel::ValidateClick() {
  // Without this guard, validating an answered question again would add a second entry to
  // summary_.right.
  if (answered_ || index_ >= QuizLength) return;
  const Question& q = series_.questions.at(static_cast<size_t>(index_));
  const AnswerCheck check = CheckAnswer(q, AnswerEdit->text());
  VerdictLabel->setText(VerdictText(q, check));
  // This leaves before answered_ and summary_ change, so an answer that isn't understood costs
  // nothing and can be retried.
  if (check.verdict == AnswerVerdict::NotUnderstood) {
    // Asked again: the answer stays to be corrected.
    AnswerEdit->selectAll();
    AnswerEdit->setFocus(Qt::OtherFocusReason);
    return;
  }
  answered_ = true;
  summary_.right.push_back(check.verdict == AnswerVerdict::Right);
  summary_.score = QuizScore(summary_.right);
  AnswerEdit->setReadOnly(true);
  ValidateButton->hide();
  NextButton->show();
  SetTabStops({NextButton});
  SetDefaultButton(NextButton);
  NextButton->setFocus(Qt::OtherFocusReason);
  // The aircraft shows again, with the truth.
  sim_.Conditions = 0;
  form_.ShownQuizTruth = &truth_;
  Redraw();
}

void QuizPanel::NextClick() {
  if (!answered_) return;
  // After the last question index_ equals QuizLength, which also makes ValidateClick do nothing.
  ++index_;
  if (index_ < QuizLength)
    ShowQuestion();
  else
    ShowScore();
}

void QuizPanel::ShowScore() {
  form_.ShownQuizTruth = nullptr;
  Redraw();
  // The score holds ten points for each right answer: 70 shows as 7.
  const int right = summary_.score / 10;
  TitleLabel->SetCaption(QStringLiteral("Score\u00a0: %1/%2").arg(right).arg(QuizLength));
  // One arg call fills both %2 places: 7 gives "7 réponses justes", while 0 and 1 stay singular.
  QuestionLabel->setText(QStringLiteral("%1 réponse%2 juste%2 sur %3.")
                             .arg(right)
                             .arg(right > 1 ? QStringLiteral("s") : QString())
                             .arg(QuizLength));
  VerdictLabel->setText(ReviewText(summary_.right));
  AnswerEdit->hide();
  ValidateButton->hide();
  NextButton->hide();
  RestartButton->show();
  CloseButton->show();
  SetTabStops({RestartButton, CloseButton});
  SetDefaultButton(CloseButton);
  CloseButton->setFocus(Qt::OtherFocusReason);
  // Called with the panel still open and the flight not yet given back. A restarted series reports
  // again when it reaches its own score.
  if (onFinished) onFinished(summary_);
}

void QuizPanel::RestartClick() {
  // Start takes these by value, so replacing series_ inside it can't disturb them. before_ is
  // still filled, so the flight saved first is kept.
  Start(series_.number, series_.pattern, series_.station);
}

void QuizPanel::CloseClick() {
  Close();
}

void QuizPanel::GiveBackFlight() {
  form_.ShownQuizTruth = nullptr;
  if (!before_) return;
  SimState& s = sim_;
  const Flight& f = *before_;
  s.AircraftX = f.x;
  s.AircraftY = f.y;
  s.Heading = f.heading;
  s.TurnDirection = f.turnDirection;
  s.Obs = f.obs;
  s.NavMode = f.navMode;
  s.Running = f.running;
  s.TrackShown = f.trackShown;
  s.Conditions = f.conditions;
  s.Radios = f.radios;
  s.Estimate = f.estimate;
  // Emptied so that the next Start saves the flight of its own moment instead of keeping this one.
  // It comes after the last copy because f refers into before_.
  before_.reset();
  Redraw();
}

void QuizPanel::Redraw() {
  // The tick redraws the dials and the whole map from these.
  sim_.ModeChanged = 1;
  sim_.ForceRedraw = 1;
  sim_.GyroRedraw = 1;
  // The flags wait for the tick, but the frequencies are passed on here, so callers change
  // sim_.Radios before calling Redraw.
  ShowRadioFrequencies(sim_.Radios, form_);
}
