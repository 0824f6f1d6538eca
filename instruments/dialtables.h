#pragma once
// Pre-computed dial geometry: integer pixel offsets of the directions on a
// dial at four radii, so that no trigonometry runs while a dial is drawn.
//
// Entry i of a table stands for i x 0.0174 radians, a little short of a
// degree: entry 360 lies at about 358.9 degrees, so it is not entry 0, and
// entries 361..379 let callers add a few degrees to a direction of up to 360
// without wrapping. Two ways of reading the tables exist, and they do not put
// a direction on exactly the same pixel; each drawing keeps to its own.

#include <QPoint>

#include "sim/simstate.h"

// The angle step of the tables, in radians per entry.
inline constexpr double DialTableStep = 0.0174;

// Fills the eight tables of state.Tables from state.DialCenterX.
void BuildDialTables(SimState& state);

// A cosine table and the sine table of the same radius.
struct DialRadius {
  const DialTable& cos;
  const DialTable& sin;
};

inline DialRadius Radius33(const DialTables& t) {
  return {t.DialCos33, t.DialSin33};
}
inline DialRadius Radius38(const DialTables& t) {
  return {t.DialCos38, t.DialSin38};
}
inline DialRadius Radius29(const DialTables& t) {
  return {t.DialCos29, t.DialSin29};
}
inline DialRadius Radius22(const DialTables& t) {
  return {t.DialCos22, t.DialSin22};
}

// Direction convention (pointers: the heading marker, the ADF needle): d
// degrees clockwise from the top of the dial, 0..379, the table angle read
// from the top.
inline QPoint DirectionPoint(DialRadius r, int cx, int cy, int d) {
  return {cx + r.sin[d], cy - r.cos[d]};
}

// Numeral convention (the card numerals): a direction n of 0..359 clockwise
// from the top becomes the table index n + 270 brought into 1..360, the table
// angle then read clockwise from the right-hand direction.
inline int NumeralIndex(int n) {
  const int j = n + 270;
  return j > 360 ? j - 360 : j;
}
inline QPoint NumeralPoint(DialRadius r, int x0, int y0, int n) {
  const int j = NumeralIndex(n);
  return {x0 + r.cos[j], y0 + r.sin[j]};
}
