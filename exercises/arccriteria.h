#pragma once
// The criteria of a flown DME arc, measured on the record at the marks the
// arc's watch finds (arcwatch.h), the DME as its window shows it (tenths):
// the turn onto the arc started at the DME the geometry gives, the arc held
// within a mile (the error's root mean square shown beside, as a measure
// with no verdict of its own), the turn off it started
// on the lead radial, the inbound course caught without overshooting it, the
// arc flown the way asked. The turns are judged against the way the arc was
// actually flown, so that a wrong direction fails its own criterion only.

#include <vector>

#include "exercises/criteria.h"

inline constexpr double ArcJoinWithinNm = 0.3;
inline constexpr double ArcDmeWithinNm = 1;
inline constexpr double ArcLeadWithinRadials = 2;

std::vector<Criterion> JudgeArc(const Exercise& exercise, const ToleranceProfile& profile,
                                const FlightRecord& record);
