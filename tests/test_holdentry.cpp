// The hold's entry by the sectors at the fix: the edges themselves, the
// 5 degrees either side where both entries are right, left-hand holds as the
// mirror of right-hand ones, and hold-entry problems of the kind the
// instrument handbooks set, each answer worked from the sectors.

#include <gtest/gtest.h>

#include "exercises/hold.h"

namespace {

constexpr HoldEntry Direct = HoldEntry::Direct;
constexpr HoldEntry Parallel = HoldEntry::Parallel;
constexpr HoldEntry Offset = HoldEntry::Offset;
constexpr HoldEntry AllEntries[] = {Direct, Parallel, Offset};

// An edge belongs to the sector above it, whatever the inbound track.
TEST(HoldEntry, SectorEdges) {
  struct Row {
    const char* name;
    double inbound, heading;
    HoldEntry entry;
  } rows[] = {
      {"on the inbound track", 0, 0, Direct},
      {"just short of 110", 0, 109.9, Direct},
      {"at 110", 0, 110, Offset},
      {"just short of 180", 0, 179.9, Offset},
      {"at 180", 0, 180, Parallel},
      {"just short of 290", 0, 289.9, Parallel},
      {"at 290", 0, 290, Direct},
      {"just short of 360", 0, 359.9, Direct},
      {"at 110 across north", 300, 50, Offset},
      {"short of 110 across north", 300, 49.9, Direct},
      {"at 180 across north", 250, 70, Parallel},
      {"at 290 across north", 100, 30, Direct},
      {"short of 290 across north", 100, 29.9, Parallel},
  };
  for (const Row& r : rows)
    EXPECT_EQ(HoldEntryFor(r.inbound, r.heading, TurnDirection::Right), r.entry) << r.name;
}

// Within 5 degrees of an edge both of its entries are right, beyond only the
// sector's own; the entry across the fix from an edge is never right there.
TEST(HoldEntry, FiveDegreesEitherSideOfAnEdge) {
  struct Row {
    const char* name;
    double angle;
    HoldEntry entry;
    bool accepted;
  } rows[] = {
      {"offset 5 short of 110", 105, Offset, true},
      {"offset 5.1 short of 110", 104.9, Offset, false},
      {"direct 5 past 110", 115, Direct, true},
      {"direct 5.1 past 110", 115.1, Direct, false},
      {"parallel 5 short of 180", 175, Parallel, true},
      {"parallel 5.1 short of 180", 174.9, Parallel, false},
      {"offset 5 past 180", 185, Offset, true},
      {"offset 5.1 past 180", 185.1, Offset, false},
      {"direct 5 short of 290", 285, Direct, true},
      {"direct 5.1 short of 290", 284.9, Direct, false},
      {"parallel 5 past 290", 295, Parallel, true},
      {"parallel 5.1 past 290", 295.1, Parallel, false},
      {"parallel at 110", 110, Parallel, false},
      {"direct at 180", 180, Direct, false},
      {"offset at 290", 290, Offset, false},
      {"offset on the inbound track", 0, Offset, false},
      {"parallel on the inbound track", 0, Parallel, false},
      {"parallel in the middle of offset", 145, Parallel, false},
      {"direct in the middle of parallel", 235, Direct, false},
  };
  for (const Row& r : rows) {
    for (const double inbound : {0.0, 45.0, 280.0}) {
      EXPECT_EQ(HoldEntryAccepted(r.entry, inbound, inbound + r.angle, TurnDirection::Right),
                r.accepted)
          << r.name << ", inbound " << inbound;
    }
  }
  // The sector's own entry is always right.
  for (double angle = 0; angle < 360; angle += 2.5) {
    const HoldEntry own = HoldEntryFor(0, angle, TurnDirection::Right);
    EXPECT_TRUE(HoldEntryAccepted(own, 0, angle, TurnDirection::Right)) << angle;
  }
}

// A left-hand hold is the mirror of a right-hand one about the inbound
// track: the heading as far anticlockwise of it gives the same entry.
TEST(HoldEntry, LeftTurnsMirrorRightTurns) {
  for (const double inbound : {0.0, 90.0, 217.0, 345.0}) {
    for (double angle = 0; angle < 360; angle += 0.5) {
      const HoldEntry right = HoldEntryFor(inbound, inbound + angle, TurnDirection::Right);
      EXPECT_EQ(HoldEntryFor(inbound, inbound - angle, TurnDirection::Left), right)
          << "inbound " << inbound << ", " << angle << " off";
      for (const HoldEntry entry : AllEntries) {
        EXPECT_EQ(HoldEntryAccepted(entry, inbound, inbound - angle, TurnDirection::Left),
                  HoldEntryAccepted(entry, inbound, inbound + angle, TurnDirection::Right))
            << "inbound " << inbound << ", " << angle << " off";
      }
    }
  }
  // Not the same hold: heading 200 to a fix with inbound track 360 enters a
  // right-hand hold by the parallel entry, a left-hand one by the offset.
  EXPECT_EQ(HoldEntryFor(0, 200, TurnDirection::Right), Parallel);
  EXPECT_EQ(HoldEntryFor(0, 200, TurnDirection::Left), Offset);
}

// Hold-entry problems as the handbooks pose them: a hold on a radial (its
// inbound track the radial's reciprocal) or on an NDB's inbound track, the
// turns, the heading arriving at the fix; the entry, and the other entry
// right there when the heading lies near an edge.
TEST(HoldEntry, HandbookProblems) {
  struct Row {
    const char* name;
    double inbound;
    TurnDirection turns;
    double heading;
    HoldEntry entry;
    bool hasOther;
    HoldEntry other;
  } rows[] = {
      {"north-east on radial 045, right turns, heading 180", 225, TurnDirection::Right, 180, Direct,
       false, Direct},
      {"west on radial 270, right turns, heading 090", 90, TurnDirection::Right, 90, Direct, false,
       Direct},
      {"west on radial 270, right turns, heading 300", 90, TurnDirection::Right, 300, Parallel,
       false, Parallel},
      {"west on radial 270, right turns, heading 230", 90, TurnDirection::Right, 230, Offset, false,
       Offset},
      {"south on radial 180, right turns, heading 135", 0, TurnDirection::Right, 135, Offset, false,
       Offset},
      {"north on radial 360, right turns, heading 010", 180, TurnDirection::Right, 10, Parallel,
       false, Parallel},
      {"east on radial 090, left turns, heading 180", 270, TurnDirection::Left, 180, Direct, false,
       Direct},
      {"east on radial 090, left turns, heading 030", 270, TurnDirection::Left, 30, Parallel, false,
       Parallel},
      {"south on radial 180, left turns, heading 220", 0, TurnDirection::Left, 220, Offset, false,
       Offset},
      {"south-west on radial 225, left turns, heading 270", 45, TurnDirection::Left, 270, Offset,
       false, Offset},
      {"NDB inbound 280, right turns, heading 100", 280, TurnDirection::Right, 100, Parallel, true,
       Offset},
      {"NDB inbound 280, right turns, heading 030", 280, TurnDirection::Right, 30, Offset, true,
       Direct},
      {"NDB inbound 280, right turns, heading 207", 280, TurnDirection::Right, 207, Parallel, true,
       Direct},
      {"NDB inbound 280, left turns, heading 170", 280, TurnDirection::Left, 170, Offset, true,
       Direct},
  };
  for (const Row& r : rows) {
    EXPECT_EQ(HoldEntryFor(r.inbound, r.heading, r.turns), r.entry) << r.name;
    for (const HoldEntry entry : AllEntries) {
      const bool right = entry == r.entry || (r.hasOther && entry == r.other);
      EXPECT_EQ(HoldEntryAccepted(entry, r.inbound, r.heading, r.turns), right)
          << r.name << ": " << HoldEntryName(entry).toStdString();
    }
  }
}

}  // namespace
