#pragma once
// The hold's criteria: the entry announced before the fix and the entry
// flown, each against the sector of the heading at the fix (either
// neighbour within 5 degrees of an edge); the first turn's side and its
// start at the fix; the offset entry's track; the outbound time without
// wind; the inbound legs tracked inside the profile's band and the second
// inbound leg's time; never far on the non-holding side. The record is
// replayed through the hold's watch, so that the debrief and the flight
// agree on every leg.

#include <optional>
#include <vector>

#include "exercises/criteria.h"
#include "exercises/hold.h"

// The figures the hold is judged against.
inline constexpr double HoldTurnWithinSeconds = 10;  // the first turn begun after the fix
inline constexpr double HoldOffsetTrackDegrees = 5;
inline constexpr double HoldLegToleranceSeconds = 10;
inline constexpr double HoldNonHoldingSideNm = 1;

std::vector<Criterion> JudgeHold(const Exercise& exercise, const ToleranceProfile& profile,
                                 const FlightRecord& record,
                                 const std::optional<HoldAnnouncement>& announced, int windSpeedKt);

// The side the first turn at the fix must take for an entry, from the
// heading there: +1 in the hold's direction, -1 against it, 0 either (the
// heading already on the entry's leg).
int HoldFirstTurnWay(HoldEntry entry, double inboundTrack, double headingAtFix,
                     TurnDirection turns);
