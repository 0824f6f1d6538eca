#pragma once
// The map image as layers: the chart (MapBackground), the aircraft symbol and
// the radial overlay, in that order. A tick that only moves the symbol
// restores the chart under the old one, draws the new one and repaints the
// union of the two rectangles, the overlay redrawn within it; whatever else
// changes the map recomposes and repaints it whole. Either way the map's
// pixels are those of a whole recomposition.

#include <QImage>
#include <QRect>

#include <array>
#include <memory>
#include <optional>

#include "toolkit/canvas.h"
#include "toolkit/sparselayer.h"

class TForm1;
struct SimState;

// Composes the map's base (the chart, the ground track, the estimate's
// marks) within rect, clipped to the map: every layer below the symbol,
// restored.
void RestoreMapRect(SimState& state, TForm1& form, const QRect& rect);

// Where and how the overlay was drawn: a different one means a whole redraw.
struct OverlayPlacement {
  int x = 0, y = 0, radial = 0, labelDistance = 0, points = 0;
  bool operator==(const OverlayPlacement&) const = default;
};

// What the map image holds, and what the running tick has redrawn of it.
struct MapLayers {
  // Always recompose the whole map: the reference the changed-rectangle
  // repaint must equal, pixel for pixel.
  bool wholeOnly = false;

  bool valid = false;  // the map holds the layers below, and nothing else
  QRect symbol;        // what the symbol paints; empty when hidden
  // The painted part of each symbol image, found once per image.
  struct PaintedPart {
    qint64 image = 0;  // the image's cache key
    QRect rect;        // in layout pixels from the image's corner
  };
  std::array<PaintedPart, 25> symbolParts;
  std::optional<OverlayPlacement> overlay;
  // The overlay, drawn once per placement on a layer of its own and composed
  // over the map: any part of it composed comes out as the whole does,
  // whatever the rasteriser does with clipped lines.
  SparseLayer overlayLayer;
  std::optional<OverlayPlacement> layerPlacement;
  // The ground track's layer the map was composed with: a layer redrawn as a
  // whole (its oldest points gone, cleared) means a whole redraw.
  unsigned trackGeneration = 0;

  // The rectangle the last tick redrew (the whole map after a whole redraw,
  // empty when it redrew nothing).
  QRect redrawn;
  // Within a tick that redraws the map: whether only a part of it, and
  // whether the overlay was drawn again.
  bool redrawing = false;
  bool partial = false;
  bool overlayDrawn = false;
};

// Steps 9-10 of the tick, when the symbol moved or changed or a redraw was
// asked for: the chart restored under the old symbol (or everywhere), the
// symbol drawn unless hidden.
void RedrawMap(SimState& state, TForm1& form);

// For the overlay about to be drawn: whether it may be drawn within the
// rectangle the tick redrew (returned), or the map was recomposed whole for a
// new overlay (nullopt, draw it whole). Outside a tick's redraw the map's
// contents become unknown and the next redraw is whole.
std::optional<QRect> PrepareOverlay(SimState& state, TForm1& form,
                                    const OverlayPlacement& placement);

// After the tick's beacons are evaluated: an overlay the map still shows but
// this tick no longer draws is removed by a whole redraw; the tick's redraw
// is over.
void FinishMapRedraw(SimState& state, TForm1& form);
