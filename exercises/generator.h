#pragma once
// An exercise drawn from its number: the same number, pattern, station and
// form give the same task on every machine and every screen. The number
// seeds std::mt19937, whose sequence the C++ standard fixes, and the draws
// are mapped to their ranges here rather than by the library's
// distributions, whose output the standard leaves open.
//
// Every exercise starts 5 to 15 NM from the station, 20 to 90 degrees off
// the course, with the OBS on the aircraft's QDM: the needle stands near the
// centre with TO showing, and the aircraft is well clear of the cone over
// the station. Its planned path, flown by a faultless pilot at full throttle
// with rate-one turns, lies at least 1 NM inside the chart.

#include "exercises/exercise.h"

Exercise GenerateExercise(const ExerciseRequest& request);
