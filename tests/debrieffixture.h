#pragma once
// Exercises as the debrief receives them, flown here: a TTI drawn by the
// generator and flown by a scripted pilot who turns onto the rule's intercept
// heading, tracks with three times the angle off and wanders a little, the
// events seen as the frame sees them, and the criteria and the score judged
// on the record.

#include <algorithm>
#include <cmath>
#include <optional>

#include "exercises/criteria.h"
#include "exercises/generator.h"
#include "exercises/intercept.h"
#include "exercises/outcome.h"
#include "exercises/watches.h"
#include "nav/beacons.h"
#include "sim/exerciseclock.h"

inline constexpr int BryVor = 8;  // "(D)BRY 114.1" in BeaconTable

inline QPointF StepAlong(double heading, double nm) {
  const double r = heading * RadiansPerDegree;
  return {nm * std::sin(r), nm * std::cos(r)};
}

// An inbound course flown from the exercise's start until 2 NM past the
// station, each event recorded where it happens.
inline ExerciseOutcome FlownTti(uint32_t number, int station = BryVor,
                                const ToleranceProfile& profile = EleveProfile) {
  ExerciseOutcome o;
  o.exercise = GenerateExercise({number, Pattern::Tti, station});
  o.profile = &profile;
  o.end = EndReason::Passage;
  const Exercise& e = o.exercise;
  const double band = BandDegrees(profile, Reading::Vor);
  FlightSample s{0, e.start, static_cast<double>(e.startHeading), static_cast<int>(e.course)};
  EstablishedWatch established;
  PassageWatch passage;
  bool turned = false, intercepted = false, passed = false;
  auto event = [&](EventKind kind) { o.events.push_back({kind, s.seconds, s.position}); };
  const double off0 = AngleOffCourse(e.course, e.sense, RadialFrom(e.start));
  const double intercept = InterceptHeading(e.course, e.sense, off0, InterceptAngle(off0));
  for (int tick = 0; tick < 20000; ++tick) {
    o.record.push_back(s);
    const double off = AngleOffCourse(e.course, e.sense, RadialFrom(s.position));
    const double distance = std::hypot(s.position.x(), s.position.y());
    if (!turned && std::abs(SignedAngle(s.heading - intercept)) < 1) {
      turned = true;
      event(EventKind::InterceptTurn);
    }
    if (!intercepted && std::abs(off) <= band) {
      intercepted = true;
      event(EventKind::Intercepted);
    }
    if (distance > ConeRadiusNm) {
      const bool was = established.Established();
      established.Sample(s.seconds, off);
      if (!was && established.Established()) event(EventKind::Established);
    }
    passage.Sample(s.seconds, AheadOnVor(ToFromFor(s.obs, RadialFrom(s.position))));
    if (!passed && passage.Passed()) {
      passed = true;
      event(EventKind::Passage);
    }
    if (passed && distance > 2) break;
    // Tracking as taught, with a slow wander either side of the course.
    const double wander = 2.5 * std::sin(s.seconds / 25);
    const double wanted = intercepted ? InterceptHeading(e.course, e.sense, off - wander,
                                                         std::min(3 * std::abs(off - wander), 30.0))
                                      : intercept;
    const double turn = std::clamp(SignedAngle(wanted - s.heading), -1.0, 1.0);
    s.heading = Normalize360(s.heading + turn);
    s.position += StepAlong(s.heading, NmPerTick(TrueAirspeedKt(8)));
    s.seconds = ExerciseSeconds(tick + 1);
  }
  event(EventKind::End);
  o.criteria = JudgeFlight(e, profile, o.record);
  o.score = ScoreOf(o.criteria);
  return o;
}
