#include "instruments/dialtables.h"

#include <cmath>

#include "sim/arith.h"

namespace {

// f(i x step) x dialCenterX x radius x 0.025, multiplied in exactly that
// order so that the same values fall on the same halves; radius in fortieths
// of dialCenterX.
DialTable Table(double (*f)(double), int dialCenterX, int radius) {
  DialTable t;
  for (int i = 0; i < static_cast<int>(t.size()); ++i)
    t[i] = RoundHalfEven(f(i * DialTableStep) * dialCenterX * radius * 0.025);
  return t;
}

double Cos(double a) {
  return std::cos(a);
}
double Sin(double a) {
  return std::sin(a);
}

}  // namespace

void BuildDialTables(SimState& state) {
  const int cx = state.DialCenterX;
  DialTables& t = state.Tables;
  t.DialCos33 = Table(Cos, cx, 33);
  t.DialSin33 = Table(Sin, cx, 33);
  t.DialCos38 = Table(Cos, cx, 38);
  t.DialSin38 = Table(Sin, cx, 38);
  t.DialCos29 = Table(Cos, cx, 29);
  t.DialSin29 = Table(Sin, cx, 29);
  t.DialCos22 = Table(Cos, cx, 22);
  t.DialSin22 = Table(Sin, cx, 22);
}
