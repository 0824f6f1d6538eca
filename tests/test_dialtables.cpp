// The dial geometry tables: integer offsets at four radii, in steps of 0.0174
// radian, rounded half to even; and the two ways of reading them.

#include <gtest/gtest.h>

#include <ostream>

#include "instruments/dialtables.h"
#include "sim/simstate.h"
#include "tests/fixtures.h"

namespace {

struct EntryCase {
  const char* name;
  int dialCenterX;
  DialTable DialTables::*table;
  int index;
  int32_t expected;
};
void PrintTo(const EntryCase& c, std::ostream* os) {
  *os << c.name;
}

class DialTableEntry : public ::testing::TestWithParam<EntryCase> {};

TEST_P(DialTableEntry, HoldsTheRoundedOffset) {
  const EntryCase& c = GetParam();
  EXPECT_EQ((TablesFor(c.dialCenterX).*c.table)[c.index], c.expected);
}

// At the layout's dial size (67), at 70 where 66.5 and 38.5 are exact halves,
// and at 110.
INSTANTIATE_TEST_SUITE_P(
    Figures, DialTableEntry,
    ::testing::Values(EntryCase{"Cos33At0", 67, &DialTables::DialCos33, 0, 55},
                      EntryCase{"Sin33At0", 67, &DialTables::DialSin33, 0, 0},
                      EntryCase{"Cos38At0", 67, &DialTables::DialCos38, 0, 64},
                      EntryCase{"Cos29At0", 67, &DialTables::DialCos29, 0, 49},
                      EntryCase{"Cos22At0", 67, &DialTables::DialCos22, 0, 37},
                      EntryCase{"Cos33At270IsLeftOfCentre", 67, &DialTables::DialCos33, 270, -1},
                      EntryCase{"Sin33At270", 67, &DialTables::DialSin33, 270, -55},
                      EntryCase{"Cos33At360", 67, &DialTables::DialCos33, 360, 55},
                      EntryCase{"Sin33At360IsNotEntry0", 67, &DialTables::DialSin33, 360, -1},
                      EntryCase{"Sin38At1", 67, &DialTables::DialSin38, 1, 1},
                      EntryCase{"Sin38At180", 67, &DialTables::DialSin38, 180, 1},
                      EntryCase{"Sin38At181", 67, &DialTables::DialSin38, 181, 0},
                      EntryCase{"Sin38At359", 67, &DialTables::DialSin38, 359, -2},
                      EntryCase{"Sin38At360", 67, &DialTables::DialSin38, 360, -1},
                      EntryCase{"Cos29At90", 67, &DialTables::DialCos29, 90, 0},
                      EntryCase{"Sin29At90", 67, &DialTables::DialSin29, 90, 49},
                      EntryCase{"Sin22At366", 67, &DialTables::DialSin22, 366, 3},
                      EntryCase{"Sin22At379", 67, &DialTables::DialSin22, 379, 11},
                      EntryCase{"HalfOf133Down", 70, &DialTables::DialCos38, 0, 66},
                      EntryCase{"HalfOf77Down", 70, &DialTables::DialCos22, 0, 38},
                      EntryCase{"Sin38At181OnLargerDial", 68, &DialTables::DialSin38, 181, -1},
                      // 104.5 and 60.5 only when multiplied in the stated order.
                      EntryCase{"ProductOrderCos38", 110, &DialTables::DialCos38, 0, 104},
                      EntryCase{"ProductOrderCos22", 110, &DialTables::DialCos22, 0, 60}),
    [](const auto& info) { return std::string(info.param.name); });

struct IndexCase {
  int n, j;
};

TEST(DialConventions, NumeralDirectionsMapOntoOneTo360) {
  for (IndexCase c : {IndexCase{0, 270}, {89, 359}, {90, 360}, {91, 1}, {180, 90}, {359, 269}})
    EXPECT_EQ(NumeralIndex(c.n), c.j) << c.n;
}

TEST(DialConventions, TheTwoConventionsPutTheTopOnDifferentPixels) {
  const DialTables t = TablesFor(67);
  // Direction convention: entry 0 is the top of the dial, entry 360 one pixel left.
  EXPECT_EQ(DirectionPoint(Radius29(t), 67, 67, 0), QPoint(67, 18));
  EXPECT_EQ(DirectionPoint(Radius29(t), 67, 67, 360), QPoint(66, 18));
  EXPECT_EQ(DirectionPoint(Radius29(t), 67, 67, 270), QPoint(18, 68));
  // Numeral convention: the top is entry 270, read from the right-hand direction.
  EXPECT_EQ(NumeralPoint(Radius33(t), 67, 67, 0), QPoint(66, 12));
  EXPECT_EQ(NumeralPoint(Radius33(t), 67, 67, 90), QPoint(122, 66));
  EXPECT_EQ(NumeralPoint(Radius29(t), 67, 67, 180), QPoint(67, 116));
}

}  // namespace
