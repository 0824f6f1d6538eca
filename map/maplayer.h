#pragma once
// One layer of the map image, and what every layer is told for a tick. The
// compositor (compositor.h) asks each layer what changed since the map last
// showed it, unions the answers and composes the layers, bottom to top, over
// the part that changed; a layer only knows its own pixels.

#include <QRect>
#include <QSize>

#include <optional>

#include "map/estimatemarks.h"
#include "map/mapview.h"
#include "nav/overlay.h"

class Canvas;
class QImage;
struct QuizTruth;
struct ExerciseOutcome;
struct MapPictures;
struct SimState;

// How the map's marks are drawn at this layout's size, and the part of the
// map image the screen shows (the top and bottom run off it).
struct MapMarksLook {
  EstimateLook estimate;
  QRect visibleMap;
  QRect windCorner;  // where the wind's mark lies, in the map image's pixels
};

// What the map shows at this tick: the state, the map's pictures, and what
// the tick worked out for it.
struct MapScene {
  const SimState& state;
  const MapPictures& pictures;
  const MapMarksLook& look;
  QSize map;  // the map's size in layout pixels
  int layoutWidth;
  // The radial overlay, when the tuned VOR's is to be shown.
  std::optional<OverlayPlacement> overlay;
  // The quiz's truth while one is shown.
  const QuizTruth* quiz = nullptr;
  // The exercise the debrief shows on the chart; none while flying.
  const ExerciseOutcome* exercise = nullptr;
  // The part of the map the image shows, and the chart drawn for it (at ×1
  // the map's own background; none: that background).
  MapView view = {};
  const QImage* chart = nullptr;
  // The aircraft symbol's top-left corner in the image (at ×1 the state's).
  std::optional<QPoint> symbol = std::nullopt;

  const QImage& Chart() const;
  QPoint SymbolCorner() const;
};

// A layer's answer for one tick, in layout pixels of the map.
struct LayerChange {
  enum class Kind { Unchanged, Within, Whole };
  Kind kind = Kind::Unchanged;
  QRect within;  // for Within: every pixel of the layer that changed lies in it
  // The change may wait for the next repaint another layer asks for: it lies
  // where that repaint goes anyway, or it cannot be seen yet.
  bool waits = false;

  static LayerChange None() { return {}; }
  static LayerChange In(const QRect& r) { return {Kind::Within, r, false}; }
  static LayerChange All() { return {Kind::Whole, {}, false}; }
};

class MapLayer {
 public:
  virtual ~MapLayer() = default;
  // What of the layer changed since the map last showed it (Shown).
  virtual LayerChange Change(const MapScene& scene) = 0;
  // True when the layer, as the scene has it, covers every pixel of the
  // layers below: the composition starts from it.
  virtual bool Opaque(const MapScene&) const { return false; }
  // Where the layer can only be composed whole (antialiased strokes, dashes
  // and text come out otherwise at a clip's edge on scaled screens): a
  // composed part that meets it takes all of it.
  virtual QRect Uncut(const MapScene&) const { return {}; }
  // Composes the layer over the map's pixels within `device` (the map
  // image's own pixels, the layers below already composed there). Pixels
  // inside come out as composing the whole map gives them.
  virtual void Compose(const MapScene& scene, Canvas& map, const QRect& device) = 0;
  // The map now shows the layer as the scene has it.
  virtual void Shown(const MapScene& scene) = 0;
};
