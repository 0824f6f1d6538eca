// A box the desktop never lets reach the user ends by itself; one that does
// reach the user waits for its answer however long it takes.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QTimer>

#include <ostream>

#include "toolkit/reachedbox.h"

namespace {

struct Reach {
  const char* name;
  int reachedAfterMs;  // when the box reaches the user; -1 for never
  int answeredAfterMs;  // when the user answers; -1 for never
  bool answered;        // the box ends answered rather than by itself
};
void PrintTo(const Reach& c, std::ostream* os) {
  *os << c.name;
}

constexpr int LimitMs = 400;

class ReachedBox : public ::testing::TestWithParam<Reach> {};

TEST_P(ReachedBox, EndsByItselfOnlyWhenItNeverReachedTheUser) {
  const Reach& c = GetParam();
  QMessageBox box(QMessageBox::Warning, "Avertissement", "texte", QMessageBox::Ok);
  QElapsedTimer clock;
  clock.start();
  const auto reached = [&] { return c.reachedAfterMs >= 0 && clock.elapsed() >= c.reachedAfterMs; };
  if (c.answeredAfterMs >= 0)
    QTimer::singleShot(c.answeredAfterMs, &box, [&box] { box.button(QMessageBox::Ok)->click(); });
  // Should the box wait on unanswered, this ends the test instead of hanging.
  bool rescued = false;
  QTimer::singleShot(20 * LimitMs, &box, [&] {
    rescued = true;
    box.done(QMessageBox::Ok);
  });
  EXPECT_EQ(ExecIfReached(box, reached, LimitMs), c.answered);
  EXPECT_FALSE(rescued);
  EXPECT_EQ(box.result() == QMessageBox::Ok, c.answered);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReachedBox,
    ::testing::Values(Reach{"NeverReachedEndsByItself", -1, -1, false},
                      Reach{"ReachedAtOnceWaitsLongPastTheLimit", 0, 4 * LimitMs, true},
                      Reach{"ReachedJustBeforeTheLimitWaitsToo", LimitMs / 2, 4 * LimitMs, true},
                      Reach{"AnsweredBeforeTheLimit", 0, LimitMs / 4, true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
