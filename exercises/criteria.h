#pragma once
// The criteria a flown exercise is judged on, and its score. The frame
// records one sample a tick; the criteria read the whole record once the
// exercise ends. Deviations are angles off the course seen from the station
// (AngleOffCourse), the VOR's or the ADF's band of the profile by the
// station's kind; readings inside the cone over the station are not judged.

#include <QPointF>
#include <QString>

#include <array>
#include <vector>

#include "exercises/generator.h"
#include "exercises/profiles.h"

struct FlightSample {
  double seconds;    // exercise time
  QPointF position;  // nautical miles from the station, x east, y north
  double heading;
  int obs;  // the OBS as the student has set it
};
using FlightRecord = std::vector<FlightSample>;

enum class CriterionKind {
  Homing,
  HoldRms,
  HoldShare,
  InterceptHeading,
  TurnSide,
  Overshoot,
  TimeToEstablish,
  TrackRms,
  TrackShare,
  Passage,
  ObsBeforeTurn,
  InterceptFrom,
  ConeHeading,
  ArcJoinTurn,
  ArcDmeBand,
  ArcDmeRms,
  ArcLeadRadial,
  ArcOvershoot,
  ArcFlownDirection,
  HoldAnnounced,
  HoldEntryFlown,
  HoldTurnSide,
  HoldTurnStart,
  HoldOffsetTrack,
  HoldOutboundTime,
  HoldInboundTrack,
  HoldInboundTime,
  HoldNonHoldingSide,
};

// A criterion as the debrief's table shows it.
struct Criterion {
  CriterionKind kind;
  QString name;
  double value;  // in the unit its rule names
  bool passed;
};

// The name, the unit of the measured value and the weight in the score; a
// criterion that weighs nothing is a measure shown beside the others.
struct CriterionRule {
  CriterionKind kind;
  const char* name;
  const char* unit;
  double weight;
};
// The hold's entries are values of the unit "entrée" (HoldEntry, -1 none),
// the first turn's side of the unit "côté" (+1 right, -1 left, 0 none).
inline constexpr std::array<CriterionRule, 28> CriterionRules{{
    {CriterionKind::Homing, "Ralliement de la station", "NM", 100},
    {CriterionKind::HoldRms, "Écart quadratique moyen", "°", 50},
    {CriterionKind::HoldShare, "Temps dans la tolérance", "%", 50},
    {CriterionKind::InterceptHeading, "Cap d'interception", "°", 15},
    {CriterionKind::TurnSide, "Virage du bon côté", "°", 10},
    {CriterionKind::Overshoot, "Dépassement en fin de virage", "°", 10},
    {CriterionKind::TimeToEstablish, "Temps pour s'établir", "s", 10},
    {CriterionKind::TrackRms, "Écart quadratique moyen", "°", 15},
    {CriterionKind::TrackShare, "Temps dans la tolérance", "%", 20},
    {CriterionKind::Passage, "Passage de la station", "s", 20},
    {CriterionKind::ObsBeforeTurn, "Nouvelle route affichée avant le virage", "°", 10},
    {CriterionKind::InterceptFrom, "Interception avec FROM affiché", "°", 10},
    {CriterionKind::ConeHeading, "Cap tenu dans le cône", "°", 10},
    {CriterionKind::ArcJoinTurn, "Virage vers l'arc à la bonne distance", "NM", 15},
    {CriterionKind::ArcDmeBand, "Arc tenu à ±1\u00a0NM (écart maximal)", "NM", 30},
    {CriterionKind::ArcDmeRms, "Écart DME quadratique moyen", "NM", 0},
    {CriterionKind::ArcLeadRadial, "Radial d'anticipation", "°", 25},
    {CriterionKind::ArcOvershoot, "Dépassement de l'axe final", "°", 15},
    {CriterionKind::ArcFlownDirection, "Arc parcouru dans le sens demandé", "°", 15},
    {CriterionKind::HoldAnnounced, "Entrée annoncée avant le repère", "entrée", 15},
    {CriterionKind::HoldEntryFlown, "Entrée effectuée", "entrée", 15},
    {CriterionKind::HoldTurnSide, "Premier virage du bon côté", "côté", 10},
    {CriterionKind::HoldTurnStart, "Virage entamé au repère", "s", 10},
    {CriterionKind::HoldOffsetTrack, "Route de l'entrée décalée", "°", 10},
    {CriterionKind::HoldOutboundTime, "Temps d'éloignement", "s", 10},
    {CriterionKind::HoldInboundTrack, "Suivi du rapprochement", "%", 15},
    {CriterionKind::HoldInboundTime, "Rapprochement, second circuit", "s", 10},
    {CriterionKind::HoldNonHoldingSide, "Écart côté non protégé", "NM", 10},
}};

// The figures the criteria measure against.
inline constexpr double HomingWithinNm = 0.5;
// A QDM is held two minutes from the first time within the established band.
inline constexpr double HoldSeconds = 120;
inline constexpr double RmsShareOfBand = 0.5;     // RMS within half the band
inline constexpr double InsideSharePercent = 80;  // of the time inside the band
inline constexpr double OvershootDegrees = 5;
inline constexpr double EstablishWithinSeconds = 180;  // from the catch
// The overshoot is looked for until this long after being established.
inline constexpr double RollOutSeconds = 60;
inline constexpr double HeldHeadingSeconds = 10;  // a heading held this long is flown
inline constexpr double ConeHeadingDegrees = 10;
inline constexpr double PassMark = 75;

const CriterionRule& RuleOf(CriterionKind kind);

// The criteria of the exercise's pattern on a flown record (the hold's:
// holdcriteria.h, with its announcement and wind); vorConeNm, the
// cone over a VOR where the receiver shows neither TO nor FROM (realism), 0
// without: the passage is then the first TO to FROM reversal after it.
std::vector<Criterion> JudgeFlight(const Exercise& exercise, const ToleranceProfile& profile,
                                   const FlightRecord& record, double vorConeNm = 0);

struct Score {
  int points;  // out of 100
  bool passed;
};
// The weights of the criteria passed over those judged, out of 100, and
// whether the pass mark is reached.
Score ScoreOf(const std::vector<Criterion>& criteria);
// The verdict as the debrief says it.
QString VerdictText(const Score& score);
