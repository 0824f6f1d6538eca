// The sanitizer build keeps every assertion, so that a bound asserted in the
// code is checked where the tests run under the sanitizers.

#include <gtest/gtest.h>

#include <QtGlobal>

#include <cassert>

#ifdef BALISE_ASSERTIONS_KEPT
TEST(SanitizerBuild, EvaluatesEveryAssertion) {
  bool qtChecked = false, standardChecked = false;
  Q_ASSERT((qtChecked = true));
  assert((standardChecked = true));
  EXPECT_TRUE(qtChecked) << "Q_ASSERT is compiled out";
  EXPECT_TRUE(standardChecked) << "assert is compiled out (NDEBUG)";
}
#endif
