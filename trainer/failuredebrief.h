#pragma once
// What the debrief tells of a "Panne en vol": when the instrument failed and
// how the student carried on, as rows after the criteria: the failure's line
// over the columns "avant" and "après", then the deviation's RMS and the
// time inside the band on the course tracked before and after it.
//
// Informative, not scored: the criteria already judge every second of the
// flight, those after the failure included, and a failure drawn at random
// must not make one number's score harder to reach than another's.

#include <QString>

#include <vector>

#include "exercises/outcome.h"

struct DebriefRow {
  QString name, value, verdict;  // the table's three columns
};

// None when no failure happened during the flight.
std::vector<DebriefRow> FailureRows(const ExerciseOutcome& outcome);
