#pragma once
// The map image (Image8) as an ordered list of layers, composed bottom to top:
// the chart with the wind's mark, the ground track, the marks of the position
// estimate, the aircraft symbol, the radial overlay. Once a tick the
// compositor asks every layer what changed, unions the answers, composes the
// layers over the union (or the whole map) and repaints it. A new layer is a
// class of its own (maplayer.h) and one line in the compositor's list.

#include <QRect>

#include <memory>
#include <vector>

#include "map/maplayer.h"

class ImageControl;

class MapCompositor {
 public:
  MapCompositor();
  ~MapCompositor();

  // Brings the map image up to the scene: nothing when no layer changed
  // (or every change may wait), else the changed part composed afresh from
  // the layers and repainted.
  void Update(ImageControl& map, const MapScene& scene);
  // Something drew on the map behind the compositor's back: the next
  // repaint composes the whole map.
  void Invalidate() { valid_ = false; }

  // The rectangle the last Update composed, in layout pixels: the whole map
  // after a whole composition, empty when nothing was.
  const QRect& Redrawn() const { return redrawn_; }

  // Always compose the whole map: the reference the changed-rectangle
  // repaint must equal, pixel for pixel.
  bool wholeOnly = false;

 private:
  void Compose(ImageControl& map, const MapScene& scene, const QRect& layout, bool whole);

  std::vector<std::unique_ptr<MapLayer>> layers_;  // bottom to top
  bool valid_ = false;  // the map shows the layers as they were last Shown
  QRect redrawn_;
};
