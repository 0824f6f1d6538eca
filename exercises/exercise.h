#pragma once
// An exercise as it is asked: its pattern, task, station, course, start and
// the plan a faultless pilot flies, and the words the panels name it with.
// Every pattern's generator (generator.h, arcexercise.h) fills one.

#include <QPointF>
#include <QString>

#include <cstdint>
#include <random>
#include <vector>

#include "exercises/arc.h"
#include "exercises/hold.h"
#include "exercises/orientation.h"

enum class Pattern { Bases, Tti, Tri, Dri, Hold };
enum class ExerciseForm { InFlight, Questions };  // "En vol", "Questions"

// The task within a pattern: homing and holding a QDM (Bases), intercepting
// an inbound course (TTI), overhead then outbound, or from one radial to
// another over the station (TRI); a DME arc from one radial to another, left
// for an inbound course (DRI); the hold over the station with its entry
// (Attente).
enum class Task {
  Homing,
  HoldQdm,
  InterceptInbound,
  OverheadOutbound,
  RadialToRadial,
  DmeArc,
  Hold
};

inline constexpr int AnyStation = -1;  // "au hasard"

struct ExerciseRequest {
  uint32_t number;
  Pattern pattern;
  int station = AnyStation;  // an index into BeaconTable
  ExerciseForm form = ExerciseForm::InFlight;
  bool failure = false;  // "Panne en vol" (exercises/failure.h); the draw ignores it
};

struct Exercise {
  uint32_t number;
  Pattern pattern;
  ExerciseForm form;
  int station;  // index into BeaconTable
  Task task;
  // The course judged: the QDM inbound (sense To) for Bases and TTI, the
  // radial outbound (From) for TRI, the inbound track to the fix for the
  // hold; a multiple of 5, 5..360.
  double course;
  ToFrom sense;
  // RadialToRadial: the radial flown inbound before the station.
  double firstRadial;
  // DmeArc: the arc flown (the course is the QDM left onto, on its last radial).
  ArcTask arc;
  // The hold's turns: right, left one time in eight.
  TurnDirection turns = TurnDirection::Right;
  QPointF start;  // nautical miles from the station, x east, y north
  int startHeading;
  int startObs;
  // The planned flight, one point a tick, in miles from the station.
  std::vector<QPointF> path;
  QString instruction;  // the briefing's line, « Ralliez MV. »
};

inline constexpr double StartMinNm = 5;
inline constexpr double StartMaxNm = 15;
inline constexpr double PathMarginNm = 1;
// The planned path keeps this much more from the edges: the chart's height in
// pixels is rounded on each screen, by less than a pixel, at most 0.1 NM.
inline constexpr double PixelRoundingNm = 0.1;

// The pattern's caption ("Bases", "TTI", "TRI") and what it stands for, in
// lower case, as the exercise panel's title follows the caption with it.
QString PatternCaption(Pattern pattern);
QString PatternMeaning(Pattern pattern);

// lo..hi, each with the same share of the generator's 2^32 outputs but for
// the rounding of the product: a mapping fixed here, not by the library, so
// that an exercise or a quiz drawn from a number is the same everywhere.
int DrawInRange(std::mt19937& g, int lo, int hi);

// "Exercice n° 48213".
QString ExerciseTitle(uint32_t number);

// A course or radial as a pilot says it, three digits, north as 360: "070".
QString CourseText(double degrees);
