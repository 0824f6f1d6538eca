#pragma once
// The entry into a hold by the sectors of ICAO's Doc 8168. The sectors are
// cut at the fix by the inbound track and the line at 70 degrees to it; what
// counts is the heading at the fix measured from the inbound track towards
// the holding side (clockwise for right turns, anticlockwise for left ones):
// from 110 up to 180 degrees the offset entry (teardrop), from 180 up to 290
// the parallel entry, elsewhere the direct entry. Within 5 degrees of a
// sector's edge either neighbouring entry is flown correctly.

#include <QString>

#include <optional>

enum class TurnDirection { Right, Left };
enum class HoldEntry { Direct, Parallel, Offset };

// The entry the student announces before the fix, and when.
struct HoldAnnouncement {
  HoldEntry entry;
  double seconds;  // exercise time
};

// The entry a key announces in flight, or an answer names: D, P or T (the
// teardrop), or the entry's name, with or without its accents, in any case.
std::optional<HoldEntry> HoldEntryOfAnswer(const QString& typed);

// How far either side of a sector's edge both neighbouring entries are right.
inline constexpr double HoldEntryFlexibilityDegrees = 5;

// The entry's French name, as the briefing and the debrief show it.
QString HoldEntryName(HoldEntry entry);

// The heading at the fix measured from the inbound track towards the holding
// side, 0..360: (heading - inbound) for right turns, (inbound - heading) for
// left ones.
double HoldEntryAngle(double inboundTrack, double heading, TurnDirection turns);

// The entry for the sector the heading at the fix lies in.
HoldEntry HoldEntryFor(double inboundTrack, double heading, TurnDirection turns);

// Whether an announced (or flown) entry is right for that heading: the
// sector's own, or the neighbouring one within the flexibility of an edge.
bool HoldEntryAccepted(HoldEntry entry, double inboundTrack, double heading, TurnDirection turns);
