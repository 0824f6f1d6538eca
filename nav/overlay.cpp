#include "nav/overlay.h"

#include <cmath>
#include <numbers>

#include "simulator/form1.h"
#include "toolkit/deviceimage.h"
#include "toolkit/fonts.h"
#include "toolkit/palette.h"

namespace {

// Longer than any map is wide: the image clips the lines at its edges.
constexpr int LineLength = 1000;
const char* const LabelFont = SerifFace;
const char* const FromSector = "Secteur FROM";
const char* const ToSector = "Secteur TO";

int Round(long double v) {
  return static_cast<int>(std::nearbyint(v));
}

}  // namespace

QPoint OverlayPoint(int x, int y, int angle, int length) {
  const long double a = angle * std::numbers::pi_v<long double> * (1.0L / 180);
  return {Round(x + length * std::sin(a)), Round(y - length * std::cos(a))};
}

RadialOverlay RadialOverlayFor(int x, int y, int r, int labelDistance) {
  auto at = [x, y](int angle, int length) { return OverlayPoint(x, y, angle, length); };
  const QPoint station(x, y);
  const int L = LineLength, h = labelDistance;
  return {{{
              // The grey bounds and the blue boundary run through the station,
              // end to end; the radial and its reciprocal start at it.
              {at(r + 10, L), at(r - 170, L), palette::Gray},
              {at(r - 10, L), at(r + 170, L), palette::Gray},
              {station, at(r, L), palette::Red},
              {station, at(r + 180, L), palette::Green},
              {at(r + 90, L), at(r - 90, L), palette::Blue},
          }},
          {{
              {at(r + 45, h), FromSector},
              {at(r - 45, h), FromSector},
              {at(r + 135, h), ToSector},
              {at(r - 135, h), ToSector},
          }}};
}

bool MapWasRepainted(const SimState& s) {
  // The tick's own repaint test, less its comparison of the OBS: every change
  // of the OBS forces a redraw anyway.
  return s.PrevSymbolLeft != s.SymbolLeft || s.PrevSymbolTop != s.SymbolTop ||
         s.PrevSymbolIndex != s.SymbolIndex || s.ForceRedraw != 0;
}

void DrawRadialOverlay(SimState& s, TForm1& f, int X, int Y, int R) {
  if (!MapWasRepainted(s)) return;
  const OverlayPlacement placement{X, Y, R, f.Panel1->height(), f.Label5->PointSize()};
  // Within a tick that only moved the symbol, the overlay is composed again
  // over the rectangle that was redrawn; elsewhere the map still shows it.
  const std::optional<QRect> within = PrepareOverlay(s, f, placement);
  MapLayers& m = f.MapContents;
  const double ratio = f.Image8->image().devicePixelRatio();
  if (m.layerPlacement != placement || m.overlayLayer.LayoutSize() != f.Image8->size()) {
    const RadialOverlay overlay = RadialOverlayFor(X, Y, R, f.Panel1->height());
    // One-pixel lines are drawn in one band, stepped from their ends as on a
    // whole layer; wider ones are filled shapes, drawn in bands of a few
    // megabytes at most with the same pixels.
    const int bandRows = LayoutLineWidth(f.LayoutWidth(), ratio) == 1 ? 0 : 128;
    m.overlayLayer.Draw(f.Image8->size(), ratio, bandRows, [&](Canvas& layer) {
      // Wide but sharp: the lines stay opaque on the layer.
      UseLayoutPen(layer, f.LayoutWidth());
      layer.SetAntialias(false);
      for (const OverlayLine& line : overlay.lines) {
        layer.SetPenColor(line.color);
        layer.MoveTo(line.from.x(), line.from.y());
        layer.LineTo(line.to.x(), line.to.y());
      }
      // Black text (the canvas default) on opaque yellow boxes, in the DME
      // window's size, which follows the window's scaling.
      layer.SetFontName(LabelFont);
      layer.SetBrushColor(palette::Yellow);
      layer.SetFontSize(f.Label5->PointSize());
      for (const OverlayLabel& label : overlay.labels)
        layer.TextOut(label.topLeft.x(), label.topLeft.y(), label.text);
    });
    m.layerPlacement = placement;
  }
  Canvas& layer = m.overlayLayer.LastCanvas();
  Canvas& map = f.Image8->canvas();
  // The map's canvas is left as drawing the overlay on it would leave it.
  map.SetPenColor(layer.PenColor());
  map.SetPenWidth(layer.PenWidth());
  map.SetAntialias(layer.Antialias());
  map.SetBrushColor(layer.BrushColor());
  map.SetBrushStyle(layer.GetBrushStyle());
  map.SetFontName(layer.FontName());
  map.SetFontSize(layer.FontSize());
  map.SetFontColor(layer.FontColor());
  if (within) {
    m.overlayLayer.ComposeOver(map.Pixels(), DeviceRect(*within, ratio).toAlignedRect());
    f.Image8->Changed(*within);
  } else {
    m.overlayLayer.ComposeOver(map.Pixels());
    f.Image8->Changed();
  }
}
