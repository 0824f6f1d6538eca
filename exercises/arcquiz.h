#pragma once
// The quiz's DME arc question: an arc round a VOR with a DME, the way it is
// flown and the QDM it is left for; the aircraft stands on the arc before
// the lead, heading along it, the RMI on the VOR. The truth is the lead
// radial by the geometry at the exercise's 120 kt (ArcLeadRadial), in whole
// radials, answered within ArcLeadToleranceRadials.

#include <QPointF>
#include <QString>

#include <random>

#include "exercises/quiz.h"

// The aircraft stands this many degrees before the lead radial, drawn in range.
inline constexpr int ArcQuizMinBefore = 10, ArcQuizMaxBefore = 40;

// One try at the question on q.station; false when the place drawn does not
// lie inside the shown chart.
bool DrawArcLeadQuestion(Question& q, std::mt19937& g);
// « Arc 10 NM de CAV, horaire, QDM 120. Quel radial d'anticipation pour
// quitter l'arc ? »
QString ArcLeadQuestionText(const Question& q, const QString& ident);
// The lead radial's point on the arc, in miles from the station.
QPointF ArcLeadTruthPointNm(const Question& q);
