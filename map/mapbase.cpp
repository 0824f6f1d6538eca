/*
 * Paints the chart, with the ground track if shown, over r, then the estimate's marks if they
 * reach into it.
 */
#include "map/mapbase.h"

#include <QPainter>

#include "sim/simstate.h"
#include "toolkit/canvas.h"

void ComposeMapBase(SimState& s, Canvas& map, const QRect& r, const MapMarksLook& look) {
  const bool trackShown = s.TrackShown == 1 && s.Conditions < 2;
  const QImage& base = trackShown ? s.Track.Base(s.MapBackground) : s.MapBackground;
  if (r == base.rect())
    map.Draw(0, 0, base);
  else
    map.DrawPart(r.left(), r.top(), base, r);

  if (!s.Estimate.HasMarks(s.Conditions)) return;
  if (!EstimateMarksRect(s.Estimate, s.Conditions, look.estimate, look.visibleMap).intersects(r))
    return;
  QPainter& p = map.RawPainter();
  p.save();
  // The marks are drawn whole, so the clip keeps them from painting over the upper layers outside
  // r.
  p.setClipRect(r);
  DrawEstimateMarks(p, s.Estimate, s.Conditions, look.estimate, look.visibleMap);
  p.restore();
}
