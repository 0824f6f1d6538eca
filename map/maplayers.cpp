/*
 * Keeps the map image current by repainting either all of it or just the area the symbol left and
 * entered. RedrawMap runs first, then PrepareOverlay if an overlay is to be drawn, then
 * FinishMapRedraw. They share the form's MapContents, whose flags let the two later steps turn a
 * partial redraw into a whole one when the overlay changed or went away.
 */
#include "map/maplayers.h"

#include "map/mapbase.h"
#include "sim/simstate.h"
#include "simulator/form1.h"
#include "toolkit/deviceimage.h"

void RestoreMapRect(SimState& s, TForm1& f, const QRect& rect) {
  const QRect r = rect.intersected(s.MapBackground.rect());
  if (r.isEmpty()) return;
  ComposeMapBase(s, f.Image8->canvas(), r, f.MapMarks());
}

namespace {

QRect SymbolRect(const SimState& s, MapLayers& m) {
  if (s.Conditions >= 2) return {};
  // Only the pixels the symbol paints change the map: the clear margins of
  // its image are neither restored nor repainted.
  const QImage& symbol = s.AircraftSymbols[s.SymbolIndex];
  MapLayers::PaintedPart& part = m.symbolParts[s.SymbolIndex];
  // A replaced image has another cache key, so its painted part is measured again.
  if (part.image != symbol.cacheKey()) part = {symbol.cacheKey(), PaintedLayoutRect(symbol)};
  return part.rect.translated(s.SymbolLeft, s.SymbolTop);
}

// Chart and symbol over the whole map; the overlay, if any, is drawn after.
void RecomposeWhole(SimState& s, TForm1& f) {
  MapLayers& m = f.MapContents;
  Canvas& map = f.Image8->canvas();
  RestoreMapRect(s, f, s.MapBackground.rect());
  m.trackGeneration = s.Track.Generation();
  m.symbol = SymbolRect(s, m);
  if (!m.symbol.isEmpty()) map.Draw(s.SymbolLeft, s.SymbolTop, s.AircraftSymbols[s.SymbolIndex]);
  m.valid = true;
  // The base has just covered any overlay; PrepareOverlay records the next one.
  m.overlay.reset();
  m.partial = false;
  m.redrawn = f.Image8->rect();
  f.Image8->Changed();
}

}  // namespace

void RedrawMap(SimState& s, TForm1& f) {
  MapLayers& m = f.MapContents;
  m.redrawing = true;
  m.overlayDrawn = false;
  // The exercise hiding or showing the aircraft redraws the map whole too.
  const bool exerciseChanged = m.symbol.isEmpty() != SymbolRect(s, m).isEmpty();
  const bool whole = m.wholeOnly || !m.valid || s.ForceRedraw != 0 || s.Obs != s.PrevObs ||
                     exerciseChanged || s.MapBackground.isNull() ||
                     m.trackGeneration != s.Track.Generation();
  if (whole) {
    RecomposeWhole(s, f);
    return;
  }
  Canvas& map = f.Image8->canvas();
  const QRect old = m.symbol;
  // Restored before the new symbol is drawn: where the two overlap, restoring later would erase
  // it.
  RestoreMapRect(s, f, old);
  m.symbol = SymbolRect(s, m);
  if (!m.symbol.isEmpty()) map.Draw(s.SymbolLeft, s.SymbolTop, s.AircraftSymbols[s.SymbolIndex]);
  m.partial = true;
  // A symbol 40 pixels wide moving from x 100 to 103 gives a rectangle 43 wide.
  m.redrawn = (old | m.symbol).intersected(f.Image8->rect());
  f.Image8->Changed(m.redrawn);
}

std::optional<QRect> PrepareOverlay(SimState& s, TForm1& f, const OverlayPlacement& placement) {
  MapLayers& m = f.MapContents;
  if (!m.redrawing) {
    m.valid = false;
    return std::nullopt;
  }
  std::optional<QRect> within;
  // The same overlay is still intact outside the redrawn rectangle, so only that part needs
  // drawing.
  if (m.partial && m.overlay == placement)
    within = m.redrawn;
  else if (m.partial)
    RecomposeWhole(s, f);
  m.overlay = placement;
  m.overlayDrawn = true;
  return within;
}

void FinishMapRedraw(SimState& s, TForm1& f) {
  MapLayers& m = f.MapContents;
  if (!m.redrawing) {
    // Nothing was redrawn, so the previous tick's rectangle must not linger.
    m.redrawn = QRect();
    return;
  }
  if (m.overlay && !m.overlayDrawn) {
    if (m.partial)
      RecomposeWhole(s, f);
    else
      m.overlay.reset();
  }
  m.redrawing = false;
  m.partial = false;
  m.overlayDrawn = false;
}
