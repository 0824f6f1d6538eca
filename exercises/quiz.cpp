#include "exercises/quiz.h"

#include <QChar>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <random>

#include "exercises/arcexercise.h"
#include "exercises/arcquiz.h"
#include "exercises/chart.h"
#include "exercises/intercept.h"
#include "nav/beacons.h"
#include "nav/bearing.h"
#include "sim/arith.h"

namespace {

// A radial this close to a half degree is not asked: the rounding of the
// pixels could turn it either way on another screen.
constexpr double HalfDegreeMargin = 0.05;
// TO/FROM is asked only this far from the abeam position, where it flips.
constexpr double AbeamMarginDegrees = 20;
// An intercept is asked from at least this far off the course, where the
// side is plain and the rule gives its 30 or 45 degrees.
constexpr int MinOffCourse = 12;
constexpr int MaxOffOutbound = 60;
constexpr int MaxAttempts = 1000;

// An angle in whole degrees as the dials name it: 1..360, north as 360.
int Dial(double degrees) {
  const int d = static_cast<int>(std::lround(Normalize360(degrees)));
  return d == 0 || d == 360 ? 360 : d;
}

QPointF At(double radial, double nm) {
  return {nm * std::sin(radial * RadiansPerDegree), nm * std::cos(radial * RadiansPerDegree)};
}

bool NeedsVor(QuestionKind k) {
  return k == QuestionKind::Radial || k == QuestionKind::ToFrom || k == QuestionKind::ArcLeadRadial;
}
bool NeedsNdb(QuestionKind k) {
  return k == QuestionKind::AdfQdm;
}
bool Fits(QuestionKind k, BeaconKind b) {
  return b == BeaconKind::Vor ? !NeedsNdb(k) : !NeedsVor(k);
}

int StationFor(QuestionKind k, std::mt19937& g, bool dmeOnly) {
  std::vector<int> fitting;
  for (int i = 0; i < static_cast<int>(BeaconTable.size()); ++i)
    if (Fits(k, BeaconTable[static_cast<size_t>(i)].kind) && (!dmeOnly || IsDmeStation(i)))
      fitting.push_back(i);
  return fitting[static_cast<size_t>(DrawInRange(g, 0, static_cast<int>(fitting.size()) - 1))];
}

QString Text(const Question& q) {
  const Beacon& b = BeaconTable[static_cast<size_t>(q.station)];
  const QString ident = StationIdent(b);
  switch (q.kind) {
    case QuestionKind::Radial:
      return QStringLiteral("Sur quel radial de %1 êtes-vous\u00a0?").arg(ident);
    case QuestionKind::AdfQdm:
      return QStringLiteral("QDM de %1\u00a0?").arg(ident);
    case QuestionKind::RmiQdmQdr:
      return QStringLiteral("Lisez le RMI\u00a0: QDM et QDR de %1").arg(ident);
    case QuestionKind::ToFrom:
      return QStringLiteral("Sur %1, TO ou FROM\u00a0?").arg(ident);
    case QuestionKind::InterceptInbound:
      return QStringLiteral("Quel cap pour intercepter le QDM %1 de %2 à %3°\u00a0?")
          .arg(CourseText(q.course), ident)
          .arg(q.interceptAngle);
    case QuestionKind::InterceptOutbound:
      return QStringLiteral("Quel cap pour intercepter le %1 %2 de %3 en éloignement à %4°\u00a0?")
          .arg(b.kind == BeaconKind::Vor ? QStringLiteral("radial") : QStringLiteral("QDR"),
               CourseText(q.course), ident)
          .arg(q.interceptAngle);
    case QuestionKind::ArcLeadRadial:
      return ArcLeadQuestionText(q, ident);
    case QuestionKind::HoldEntry:
      return QStringLiteral(
                 "Attente sur %1, rapprochement %2, virages à %3, cap %4 au repère\u00a0: "
                 "quelle entrée\u00a0?")
          .arg(
              ident, CourseText(q.course),
              q.turns == TurnDirection::Right ? QStringLiteral("droite") : QStringLiteral("gauche"),
              CourseText(q.heading));
  }
  return {};
}

// One try at a question of this kind on this station; false when the place
// drawn does not suit it.
bool Attempt(Question& q, std::mt19937& g) {
  if (q.kind == QuestionKind::ArcLeadRadial) return DrawArcLeadQuestion(q, g);
  const Beacon& b = BeaconTable[static_cast<size_t>(q.station)];
  const bool vor = b.kind == BeaconKind::Vor;
  const bool intercept =
      q.kind == QuestionKind::InterceptInbound || q.kind == QuestionKind::InterceptOutbound;
  const bool inbound = q.kind == QuestionKind::InterceptInbound;
  const ToFrom sense = inbound ? ToFrom::To : ToFrom::From;
  double radial = DrawInRange(g, 0, 3599) / 10.0;
  if (intercept) {
    q.course = 5 * DrawInRange(g, 1, 72);
    q.interceptAngle = DrawInRange(g, 0, 1) ? 45 : 30;
    // Inbound, an intercept narrower than the angle off would meet the
    // course behind the station.
    const int off = DrawInRange(g, MinOffCourse, inbound ? q.interceptAngle - 5 : MaxOffOutbound);
    const int side = DrawInRange(g, 0, 1) ? 1 : -1;
    radial = (inbound ? q.course + 180 : q.course) + side * off;
  }
  q.position = At(radial, DrawInRange(g, 10 * QuizMinNm, 10 * QuizMaxNm) / 10.0);
  q.heading = DrawInRange(g, 1, 360);
  if (q.kind == QuestionKind::HoldEntry) {
    // On the way to the fix: the station dead ahead on the heading.
    q.course = 5 * DrawInRange(g, 1, 72);
    q.turns = DrawInRange(g, 0, 7) == 0 ? TurnDirection::Left : TurnDirection::Right;
    q.position = At(q.heading + 180, std::hypot(q.position.x(), q.position.y()));
  }
  q.obs = 5 * DrawInRange(g, 1, 72);
  const int modeChoice = DrawInRange(g, 0, 1);
  if (InsideVisibleChartNm(BeaconOnChartNm(b) + q.position) < PathMarginNm + PixelRoundingNm)
    return false;
  const double exact = RadialFrom(q.position);
  if (std::abs(exact - std::floor(exact) - 0.5) < HalfDegreeMargin) return false;

  const int received = ReceivedRadial(q.position);
  switch (q.kind) {
    case QuestionKind::Radial: {
      // The OBS within a bar's width of the radial or of its reciprocal, so
      // that the deviation can be read without turning the knob.
      const int from = DrawInRange(g, 0, 1) ? 180 : 0;
      q.obs = Dial(5 * std::round((received + from) / 5.0) + 5 * DrawInRange(g, -1, 1));
      q.navMode = 1;
      q.truth = {Dial(received)};
      break;
    }
    case QuestionKind::ToFrom:
      if (std::abs(std::abs(SignedAngle(received - q.obs)) - 90) < AbeamMarginDegrees) return false;
      q.navMode = 1;
      q.toFrom = ToFromFor(q.obs, received);
      break;
    case QuestionKind::AdfQdm:
      q.navMode = 2;
      q.truth = {Dial(received + 180)};
      break;
    case QuestionKind::RmiQdmQdr:
      q.navMode = vor ? 4 : 3;
      q.truth = {Dial(received + 180), Dial(received)};
      break;
    case QuestionKind::InterceptInbound:
    case QuestionKind::InterceptOutbound: {
      const double off = AngleOffCourse(q.course, sense, received);
      if (std::abs(off) < MinOffCourse - 1) return false;
      // On the VOR indicator the OBS stands on the course, the bar showing
      // the side; on the ADF and the RMI the needle gives the QDM.
      if (vor) {
        q.navMode = modeChoice ? 1 : 4;
        q.obs = q.course;
      } else {
        q.navMode = modeChoice ? 2 : 3;
      }
      q.truth = {Dial(InterceptHeading(q.course, sense, off, q.interceptAngle))};
      break;
    }
    case QuestionKind::ArcLeadRadial:  // drawn by DrawArcLeadQuestion
      break;
    case QuestionKind::HoldEntry: {
      // The RMI: its needle on the nose, the heading under the lubber line.
      q.navMode = vor ? 4 : 3;
      q.truth = {static_cast<int>(HoldEntryFor(q.course, q.heading, q.turns))};
      break;
    }
  }
  return true;
}

Question MakeQuestion(QuestionKind kind, int station, std::mt19937& g) {
  Question q{};
  q.kind = kind;
  q.station = station;
  for (int attempt = 0; attempt < MaxAttempts; ++attempt) {
    q.truth.clear();
    if (Attempt(q, g)) break;
  }
  q.text = Text(q);
  return q;
}

// The questions a pattern asks between (or instead of) its intercepts.
std::vector<QuestionKind> OrientationKinds(int station) {
  std::vector<QuestionKind> kinds;
  for (const QuestionKind k :
       {QuestionKind::Radial, QuestionKind::AdfQdm, QuestionKind::RmiQdmQdr, QuestionKind::ToFrom})
    if (station == AnyStation || Fits(k, BeaconTable[static_cast<size_t>(station)].kind))
      kinds.push_back(k);
  return kinds;
}

// The words an answer may carry: the figures' names, the sense, a degree
// sign; anything else makes it not understood.
struct Reading {
  std::vector<int> numbers;
  int qdmAt = -1, qdrAt = -1;  // the number each name stands before
  bool radial = false, cap = false;
  int to = 0, from = 0;
  bool garbage = false;
};

Reading Read(const QString& typed) {
  Reading r;
  const QString t = typed.trimmed().toLower();
  int i = 0;
  const int n = static_cast<int>(t.size());
  while (i < n) {
    const QChar c = t[i];
    // The degree sign, or the ordinal sign that looks like it.
    if (c == QChar(0x00b0) || c == QChar(0x00ba)) {
      ++i;
    } else if (c.isDigit()) {
      int v = 0, len = 0;
      for (; i < n && t[i].isDigit(); ++i, ++len) v = len < 4 ? v * 10 + t[i].digitValue() : 10000;
      r.numbers.push_back(v);
    } else if (c.isLetter()) {
      QString word;
      for (; i < n && t[i].isLetter(); ++i) word += t[i];
      const int next = static_cast<int>(r.numbers.size());
      if (word == QLatin1String("qdm") && r.qdmAt < 0)
        r.qdmAt = next;
      else if (word == QLatin1String("qdr") && r.qdrAt < 0)
        r.qdrAt = next;
      else if (word == QLatin1String("to"))
        ++r.to;
      else if (word == QLatin1String("from"))
        ++r.from;
      else if (word == QLatin1String("radial"))
        r.radial = true;
      else if (word == QLatin1String("cap"))
        r.cap = true;
      else
        r.garbage = true;
    } else if (c.isSpace() || c == ',' || c == ';' || c == ':' || c == '/' || c == '-') {
      ++i;
    } else {
      r.garbage = true;
      ++i;
    }
  }
  return r;
}

bool Within(int said, int truth, int tolerance = AnswerToleranceDegrees) {
  return std::abs(SignedAngle(said - truth)) <= tolerance;
}

QString ToFromText(ToFrom t) {
  return t == ToFrom::To ? QStringLiteral("TO") : QStringLiteral("FROM");
}

QString QdmQdrText(int qdm, int qdr) {
  return QStringLiteral("QDM %1, QDR %2").arg(CourseText(qdm), CourseText(qdr));
}

// The entries right for a hold question, the sector's first: "décalée", or
// "décalée ou directe" near an edge.
QString HoldEntriesText(const Question& q) {
  const HoldEntry own = HoldEntryFor(q.course, q.heading, q.turns);
  QStringList names{HoldEntryName(own).toLower()};
  for (const HoldEntry e : {HoldEntry::Direct, HoldEntry::Parallel, HoldEntry::Offset})
    if (e != own && HoldEntryAccepted(e, q.course, q.heading, q.turns))
      names << HoldEntryName(e).toLower();
  return names.join(QStringLiteral(" ou "));
}

// The truth's figures alone, as "c'est 047" names them.
QString TruthValue(const Question& q) {
  if (q.kind == QuestionKind::HoldEntry) return QStringLiteral("l’entrée ") + HoldEntriesText(q);
  if (q.kind == QuestionKind::ToFrom) return ToFromText(q.toFrom);
  if (q.kind == QuestionKind::RmiQdmQdr) return TruthText(q);
  return CourseText(q.truth.at(0));
}

}  // namespace

int ReceivedRadial(QPointF p) {
  return BearingFromBeacon(p.x(), p.y());
}

QuizSeries GenerateQuiz(uint32_t number, Pattern pattern, int station) {
  std::mt19937 g(number);
  const int stations = static_cast<int>(BeaconTable.size());
  const bool arc = pattern == Pattern::Dri;
  const int chosen =
      station >= 0 && station < stations && (!arc || IsDmeStation(station)) ? station : AnyStation;
  QuizSeries series{number, pattern, chosen, {}};
  // Round the VORs with a DME, the orientation questions a VOR allows.
  const std::vector<QuestionKind> orientation =
      OrientationKinds(arc && chosen == AnyStation ? DmeArcStations().front() : chosen);
  const QuestionKind intercept = pattern == Pattern::Tti    ? QuestionKind::InterceptInbound
                                 : pattern == Pattern::Dri  ? QuestionKind::ArcLeadRadial
                                 : pattern == Pattern::Hold ? QuestionKind::HoldEntry
                                                            : QuestionKind::InterceptOutbound;
  int previous = -1;
  for (int i = 0; i < QuizLength; ++i) {
    QuestionKind kind = intercept;
    // TTI and TRI ask their intercept every other question, the hold its
    // entry.
    if (pattern == Pattern::Bases || i % 2 == 1) {
      const int count = static_cast<int>(orientation.size());
      int k = DrawInRange(g, 0, count - 1);
      // Not the same question twice running, where there is a choice.
      if (k == previous && count > 1) k = (k + 1) % count;
      previous = k;
      kind = orientation[static_cast<size_t>(k)];
    }
    const int at = chosen == AnyStation ? StationFor(kind, g, arc) : chosen;
    series.questions.push_back(MakeQuestion(kind, at, g));
  }
  return series;
}

AnswerCheck CheckAnswer(const Question& q, const QString& typed) {
  const AnswerCheck unknown{AnswerVerdict::NotUnderstood, {}};
  if (q.kind == QuestionKind::HoldEntry) {
    const std::optional<HoldEntry> said = HoldEntryOfAnswer(typed);
    if (!said) return unknown;
    const bool right = HoldEntryAccepted(*said, q.course, q.heading, q.turns);
    return {right ? AnswerVerdict::Right : AnswerVerdict::Wrong, HoldEntryName(*said).toLower()};
  }
  const Reading r = Read(typed);
  if (r.garbage) return unknown;
  for (const int v : r.numbers)
    if (v > 360) return unknown;
  const auto verdict = [](bool right) {
    return right ? AnswerVerdict::Right : AnswerVerdict::Wrong;
  };

  const bool qdm = r.qdmAt >= 0, qdr = r.qdrAt >= 0;
  if (q.kind == QuestionKind::ToFrom) {
    if (!r.numbers.empty() || qdm || qdr || r.radial || r.cap || r.to + r.from != 1) return unknown;
    const ToFrom said = r.to ? ToFrom::To : ToFrom::From;
    return {verdict(said == q.toFrom), ToFromText(said)};
  }
  if (r.to + r.from > 0) return unknown;

  if (q.kind == QuestionKind::RmiQdmQdr) {
    if (r.numbers.size() != 2 || r.radial || r.cap) return unknown;
    // Named figures go where their names say; unnamed ones are the QDM first.
    int qdmIndex = 0;
    if (r.qdmAt >= 0)
      qdmIndex = r.qdmAt;
    else if (r.qdrAt >= 0)
      qdmIndex = r.qdrAt == 0 ? 1 : 0;
    if (qdmIndex > 1 || (r.qdmAt >= 0 && r.qdrAt >= 0 && r.qdmAt == r.qdrAt)) return unknown;
    const int saidQdm = r.numbers[static_cast<size_t>(qdmIndex)];
    const int saidQdr = r.numbers[static_cast<size_t>(1 - qdmIndex)];
    return {verdict(Within(saidQdm, q.truth.at(0)) && Within(saidQdr, q.truth.at(1))),
            QdmQdrText(saidQdm, saidQdr)};
  }

  // A figure named as something else than what was asked is not judged.
  const bool radialAsked = q.kind == QuestionKind::Radial || q.kind == QuestionKind::ArcLeadRadial,
             qdmAsked = q.kind == QuestionKind::AdfQdm;
  const bool misnamed = ((r.radial || qdr) && !radialAsked) || (qdm && !qdmAsked) ||
                        (r.cap && (radialAsked || qdmAsked));
  if (r.numbers.size() != 1 || misnamed) return unknown;
  const int said = r.numbers.front();
  const int tolerance =
      q.kind == QuestionKind::ArcLeadRadial ? ArcLeadToleranceRadials : AnswerToleranceDegrees;
  return {verdict(Within(said, q.truth.at(0), tolerance)), CourseText(said)};
}

QString TruthText(const Question& q) {
  switch (q.kind) {
    case QuestionKind::Radial:
    case QuestionKind::ArcLeadRadial:
      return QStringLiteral("radial %1").arg(CourseText(q.truth.at(0)));
    case QuestionKind::AdfQdm:
      return QStringLiteral("QDM %1").arg(CourseText(q.truth.at(0)));
    case QuestionKind::RmiQdmQdr:
      return QdmQdrText(q.truth.at(0), q.truth.at(1));
    case QuestionKind::ToFrom:
      return ToFromText(q.toFrom);
    case QuestionKind::InterceptInbound:
    case QuestionKind::InterceptOutbound:
      return QStringLiteral("cap %1").arg(CourseText(q.truth.at(0)));
    case QuestionKind::HoldEntry:
      return QStringLiteral("entrée ") + HoldEntriesText(q);
  }
  return {};
}

QPointF TruthPointNm(const Question& q) {
  return q.kind == QuestionKind::ArcLeadRadial ? ArcLeadTruthPointNm(q) : q.position;
}

QString ChartLabel(const Question& q) {
  if (q.kind != QuestionKind::ToFrom) return TruthText(q);
  return QStringLiteral("%1, radial %2").arg(TruthText(q), CourseText(ReceivedRadial(q.position)));
}

QString VerdictText(const Question& q, const AnswerCheck& check) {
  switch (check.verdict) {
    case AnswerVerdict::Right:
      return QStringLiteral("Juste\u00a0: %1").arg(TruthText(q));
    case AnswerVerdict::Wrong: {
      // A pair of figures already holds a comma: a semicolon parts the two.
      const QString joint =
          q.kind == QuestionKind::RmiQdmQdr ? QStringLiteral("\u00a0;") : QStringLiteral(",");
      return QStringLiteral("Faux\u00a0: vous avez dit %1%2 c’est %3")
          .arg(check.said, joint, TruthValue(q));
    }
    case AnswerVerdict::NotUnderstood:
      break;
  }
  if (q.kind == QuestionKind::ToFrom)
    return QStringLiteral("Réponse non comprise\u00a0: tapez TO ou FROM.");
  if (q.kind == QuestionKind::HoldEntry)
    return QStringLiteral("Réponse non comprise\u00a0: tapez D, P ou T, ou le nom de l’entrée.");
  if (q.kind == QuestionKind::RmiQdmQdr)
    return QStringLiteral(
        "Réponse non comprise\u00a0: tapez le QDM puis le QDR, par exemple «\u00a0070 250\u00a0».");
  return QStringLiteral(
      "Réponse non comprise\u00a0: tapez un angle en degrés, par exemple «\u00a0070\u00a0».");
}

QString QuestionTitle(int index, int count) {
  return QStringLiteral("Question %1/%2").arg(index).arg(count);
}

QString ReviewText(const std::vector<bool>& right) {
  QStringList wrong;
  for (size_t i = 0; i < right.size(); ++i)
    if (!right[i]) wrong << QString::number(i + 1);
  if (wrong.isEmpty()) return QStringLiteral("Aucune erreur.");
  if (wrong.size() == 1) return QStringLiteral("À revoir\u00a0: question %1.").arg(wrong.front());
  const QString last = wrong.takeLast();
  return QStringLiteral("À revoir\u00a0: questions %1 et %2.")
      .arg(wrong.join(QStringLiteral(", ")), last);
}

int QuizScore(const std::vector<bool>& right) {
  return 10 * static_cast<int>(std::count(right.begin(), right.end(), true));
}
