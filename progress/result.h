#pragma once
// A finished exercise as the student's progress keeps it: when it ended,
// what was asked, and how it was judged, in the words the pages show. A
// flown exercise gives one through ResultOf; a quiz builds its own (form
// "Questions", one criterion per question or a single count of right
// answers), so nothing here assumes the criteria of a pattern.

#include <QDateTime>
#include <QString>

#include <cstdint>
#include <vector>

#include "exercises/generator.h"

struct ExerciseOutcome;

struct CriterionResult {
  QString name;  // "Cap d'interception"
  double value;  // in unit
  QString unit;  // "°", "%", "s", "NM"
  bool passed;

  bool operator==(const CriterionResult&) const = default;
};

struct ExerciseResult {
  QDateTime when;   // local time the exercise ended
  QString pattern;  // "Bases", "TTI", "TRI"...
  QString form;     // "En vol" or "Questions"
  QString station;  // the station's identifier: "CLM", "MV"
  uint32_t number = 0;
  QString profile;                  // "Élève", "Examen IR"
  int windFrom = 0, windSpeed = 0;  // degrees and knots; speed 0: no wind
  QString ended;                    // why it ended ("Abandon"...); empty where nothing says
  std::vector<CriterionResult> criteria;
  int score = 0;  // out of 100
  bool passed = false;

  bool operator==(const ExerciseResult&) const = default;
};

// The names the pages give a pattern and a form.
QString PatternText(Pattern pattern);
QString FormText(ExerciseForm form);

// A flown exercise as it ended at `when`, in the words of the results.
ExerciseResult ResultOf(const ExerciseOutcome& outcome, const QDateTime& when);

// The wind as the list shows it: « 270° / 15 kt », « Sans vent ».
QString WindText(int from, int speed);
// The score as the list shows it: « 82/100 ».
QString ScoreText(int score);
