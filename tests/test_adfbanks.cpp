// The ADF box's two pairs of texts, one per group of instruments: every
// change of instrument with an NDB tuned.

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "nav/beacons.h"
#include "panelfixture.h"

namespace {

// Every change of instrument, from each of the four to each of the four,
// with an NDB tuned in the ADF box first: each group (VOR and RMI VOR; ADF
// and RMI ADF) keeps its own pair of ADF texts. Within a group nothing is
// ever exchanged; across the groups the other group's pair is shown, and
// coming back shows the tuned pair again.
struct InstrumentChange {
  int from, to;
};
void PrintTo(const InstrumentChange& c, std::ostream* os) {
  *os << c.from << "->" << c.to;
}

const char* const InstrumentNames[] = {"", "Vor", "Adf", "RmiAdf", "RmiVor"};

bool InVorGroup(int mode) {
  return mode == 1 || mode == 4;
}

Button* InstrumentButton(Tparam& p, int mode) {
  Button* buttons[] = {nullptr, p.BitBtn4, p.BitBtn5, p.BitBtn6, p.BitBtn7};
  return buttons[mode];
}

bool TunesAnNdb(const QString& text) {
  return std::any_of(BeaconTable.begin(), BeaconTable.end(), [&](const Beacon& b) {
    return b.kind == BeaconKind::Ndb && text == b.frequency;
  });
}

class InstrumentChanges : public ::testing::TestWithParam<InstrumentChange> {};

TEST_P(InstrumentChanges, ExchangeTheAdfTextsAcrossTheGroupsOnly) {
  const InstrumentChange& c = GetParam();
  PanelFixture fx;
  Tparam& p = fx.p();
  TForm1& f = fx.f();
  InstrumentButton(p, c.from)->click();
  // The pair the other group shows: the start's ADF bank, or the box as it
  // was at the start for the VOR group.
  const std::pair<QString, QString> other = InVorGroup(c.from)
                                                ? std::pair<QString, QString>{"434", "347"}
                                                : std::pair<QString, QString>{"434", "370"};
  // A new NDB on the standby side, then made active, by the pilot's keys.
  f.FormKeyPress('i');
  f.FormKeyPress('i');
  f.FormKeyPress(';');
  const std::pair<QString, QString> tuned{f.Label3->Caption(), f.Label4->Caption()};
  ASSERT_TRUE(TunesAnNdb(tuned.first)) << tuned.first.toStdString();
  ASSERT_NE(tuned, other);

  fx.s().ForceRedraw = 0;
  fx.s().ModeChanged = 0;
  InstrumentButton(p, c.to)->click();
  EXPECT_EQ(fx.s().NavMode, c.to);
  EXPECT_EQ(fx.s().ForceRedraw, 1);
  EXPECT_EQ(fx.s().ModeChanged, 1);
  const std::pair<QString, QString> shown{f.Label3->Caption(), f.Label4->Caption()};
  if (InVorGroup(c.from) == InVorGroup(c.to)) {
    EXPECT_EQ(shown, tuned);  // the radio is never retuned within a group
  } else {
    EXPECT_EQ(shown, other);
    InstrumentButton(p, c.from)->click();
    EXPECT_EQ(std::make_pair(f.Label3->Caption(), f.Label4->Caption()), tuned);
  }
}

std::vector<InstrumentChange> EveryInstrumentChange() {
  std::vector<InstrumentChange> changes;
  for (int from = 1; from <= 4; ++from)
    for (int to = 1; to <= 4; ++to) changes.push_back({from, to});
  return changes;
}

INSTANTIATE_TEST_SUITE_P(FromEachToEach, InstrumentChanges,
                         ::testing::ValuesIn(EveryInstrumentChange()), [](const auto& info) {
                           return std::string(InstrumentNames[info.param.from]) + "To" +
                                  InstrumentNames[info.param.to];
                         });

}  // namespace
