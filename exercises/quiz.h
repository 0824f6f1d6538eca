#pragma once
// The quiz ("Questions"): nothing flies. Each question places the aircraft
// from the number, hidden, with the instrument it needs tuned to a station;
// the student reads the dials and types the answer. The truth is what the
// dials show for that place: the radial in whole degrees as the receivers
// round it (nav/bearing.h), the QDM the needle gives, TO or FROM for the
// selected course, the heading the intercept rule gives from that radial.
//
// The aircraft stands 3 to 20 NM from the station, 1 NM inside the part of
// the chart the simulator shows, and never where the radial lies so near a
// half degree that the rounding could differ from one screen to another.

#include <QPointF>
#include <QString>

#include <cstdint>
#include <vector>

#include "exercises/generator.h"
#include "exercises/orientation.h"

enum class QuestionKind {
  Radial,             // « Sur quel radial de CLM êtes-vous ? » (VOR)
  AdfQdm,             // « QDM de MV ? » on the fixed-card ADF (NDB)
  RmiQdmQdr,          // « Lisez le RMI : QDM et QDR de BRY » (either)
  ToFrom,             // the VOR's TO/FROM for the OBS shown
  InterceptInbound,   // the heading that intercepts a QDM (TTI)
  InterceptOutbound,  // the heading that intercepts an outbound radial or QDR (TRI)
  ArcLeadRadial,      // « Quel radial d'anticipation pour quitter l'arc ? » (DRI)
  HoldEntry,          // « Quelle entrée ? » into a hold over the station (Attente)
};

struct Question {
  QuestionKind kind;
  int station;       // index into BeaconTable
  QPointF position;  // nautical miles from the station, x east, y north
  int heading;       // 1..360
  int obs;           // a multiple of 5, 5..360
  int navMode;       // SimState::NavMode: 1 VOR, 2 ADF, 3 RMI ADF, 4 RMI VOR
  // The course an intercept question names (a multiple of 5) and its angle.
  int course = 0;
  int interceptAngle = 0;
  // ArcLeadRadial: the arc the aircraft flies, left for the QDM `course`.
  double arcNm = 0;
  ArcDirection arcDirection = ArcDirection::Clockwise;
  // A hold's turns (its inbound track is the course, the heading the one
  // arrived on at the fix).
  TurnDirection turns = TurnDirection::Right;
  QString text;
  // The truth: one figure (two for the RMI: the QDM, then the QDR), 1..360,
  // or TO/FROM.
  std::vector<int> truth;
  ToFrom toFrom = ToFrom::Neither;
};

inline constexpr int QuizLength = 10;
// How far from the truth an angle still passes, in degrees.
inline constexpr int AnswerToleranceDegrees = 5;
// The lead radial off a DME arc passes within this many radials.
inline constexpr int ArcLeadToleranceRadials = 2;
inline constexpr double QuizMinNm = 3;
inline constexpr double QuizMaxNm = 20;

struct QuizSeries {
  uint32_t number;
  Pattern pattern;
  int station;  // as asked: AnyStation or an index into BeaconTable
  std::vector<Question> questions;
};

// Ten questions drawn from the number: the same number, pattern and station
// give the same series on every screen. Bases asks the radial, the ADF's
// QDM, the RMI and TO/FROM; TTI and TRI ask their intercept heading between
// those; DRI asks the lead radial off an arc every other question, on the
// VORs with a DME only; the hold its entry. A chosen station gets only the
// questions its kind allows.
QuizSeries GenerateQuiz(uint32_t number, Pattern pattern, int station);

// The radial on which an aircraft this far from the station stands, as the
// receivers give it to the dials: whole degrees, 0..360.
int ReceivedRadial(QPointF aircraftFromStation);

enum class AnswerVerdict { Right, Wrong, NotUnderstood };
struct AnswerCheck {
  AnswerVerdict verdict;
  QString said;  // the answer as understood, in the truth's terms: "120", "QDM 070, QDR 250", "TO"
};
// Reads what the student typed: "70", "070", "70°", "QDM 070 QDR 250",
// "070 250", "to", "FROM". An angle within the tolerance passes, across
// north as well; TO/FROM must be exact. A hold's entry is typed D, P or T or
// by its name, either entry right within 5 degrees of a sector's edge.
// Anything else is not understood.
AnswerCheck CheckAnswer(const Question& question, const QString& typed);

// The truth as the chart's label and the verdict give it: "radial 047",
// "QDM 070, QDR 250", "TO", "cap 100".
QString TruthText(const Question& question);
// Where the truth's line on the chart ends, in miles from the station: the
// aircraft, or for the lead radial its point on the arc.
QPointF TruthPointNm(const Question& question);
// The label of the truth's line on the chart: the truth, and for TO/FROM
// the radial that decides it: "FROM, radial 152".
QString ChartLabel(const Question& question);
// The line under the question once answered: « Juste : radial 047 »,
// « Faux : vous avez dit 120, c'est 047 », or what to type when the answer
// was not understood.
QString VerdictText(const Question& question, const AnswerCheck& check);

// "Question 3/10".
QString QuestionTitle(int index, int count);

// What a finished or abandoned series gives to its caller.
struct QuizSummary {
  uint32_t number = 0;
  Pattern pattern = Pattern::Bases;
  int station = AnyStation;
  std::vector<bool> right;  // one per question answered, in order
  int score = 0;            // out of 100
};
// The questions to go over again, under the score: « À revoir : questions 3,
// 7 et 10. », or « Aucune erreur. ».
QString ReviewText(const std::vector<bool>& right);
// Ten points a right answer.
int QuizScore(const std::vector<bool>& right);
