#pragma once
// The map's layers, bottom to top (the compositor lists them): each keeps
// what the map last showed of it, so that it can say what changed.

#include <QImage>
#include <QPointF>
#include <QRect>

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

#include "map/maplayer.h"
#include "map/trackpixels.h"
#include "toolkit/sparselayer.h"

// The chart, with the wind's mark drawn into it. Any redraw a control asks
// for (ForceRedraw) recomposes the map from it.
class ChartLayer : public MapLayer {
 public:
  LayerChange Change(const MapScene& scene) override;
  bool Opaque(const MapScene&) const override { return true; }
  void Compose(const MapScene& scene, Canvas& map, const QRect& device) override;
  void Shown(const MapScene& scene) override;

 private:
  qint64 shownChart_ = 0;       // the cache key of the chart the map shows
  qint64 shownBackground_ = 0;  // and of the ×1 chart, the wind's mark in it
  MapView shownView_;
};

// The ground track, in VMC while it is shown: the pixels it inks follow the
// state's store, a segment a tick, and are drawn afresh when points were
// dropped. Nothing is kept before the track is first shown.
class TrackLayer : public MapLayer {
 public:
  LayerChange Change(const MapScene& scene) override;
  void Compose(const MapScene& scene, Canvas& map, const QRect& device) override;
  void Shown(const MapScene& scene) override;

  const TrackPixels& Pixels() const { return pixels_; }

 private:
  // Brings the pixels up to the store; true when they were drawn afresh.
  bool Follow(const MapScene& scene);

  TrackPixels pixels_;
  uint64_t followed_ = 0;  // the points of the store the pixels hold
  uint64_t drops_ = 0;     // the store's drops when they were drawn
  bool drawn_ = false;     // the pixels were drawn at all
  double width_ = 0;       // their line width, in device pixels
  bool shown_ = false;
  MapView shownView_;
  QRect grown_;  // layout pixels the segments added since Shown ink
};

// The marks of "Où suis-je ?": the cross, and after it the result.
class EstimateLayer : public MapLayer {
 public:
  LayerChange Change(const MapScene& scene) override;
  QRect Uncut(const MapScene& scene) const override { return MarksOf(scene).rect; }
  void Compose(const MapScene& scene, Canvas& map, const QRect& device) override;
  void Shown(const MapScene& scene) override;

 private:
  // What the marks show: equal marks draw equal pixels.
  struct Marks {
    bool any = false, resultShown = false;
    QPointF cross, truePosition;
    std::size_t results = 0;
    QRect rect;
    bool operator==(const Marks&) const = default;
  };
  static Marks MarksOf(const MapScene& scene);
  Marks shown_;
};

// The aircraft symbol, in VMC.
class SymbolLayer : public MapLayer {
 public:
  LayerChange Change(const MapScene& scene) override;
  void Compose(const MapScene& scene, Canvas& map, const QRect& device) override;
  void Shown(const MapScene& scene) override;

 private:
  // What the symbol paints of the map; empty while it is hidden.
  QRect RectOf(const MapScene& scene);

  QRect now_;  // this tick's, from Change
  QRect shown_;
  int shownLeft_ = 0, shownTop_ = 0, shownIndex_ = -1;
  // The painted part of each symbol image, found once per image.
  struct PaintedPart {
    qint64 image = 0;  // the image's cache key
    QRect rect;        // in layout pixels from the image's corner
  };
  std::array<PaintedPart, 25> parts_;
};

// The radial overlay, drawn once per placement as the runs of pixels it
// paints and composed over the map: any part of it composed comes out as the
// whole does, whatever the rasteriser does with clipped lines.
class OverlayLayer : public MapLayer {
 public:
  LayerChange Change(const MapScene& scene) override;
  void Compose(const MapScene& scene, Canvas& map, const QRect& device) override;
  void Shown(const MapScene& scene) override {
    shown_ = scene.overlay;
    shownView_ = scene.view;
  }

 private:
  std::optional<OverlayPlacement> shown_;
  MapView shownView_;
  SparseLayer layer_;
  std::optional<OverlayPlacement> drawn_;  // the placement the sparse layer holds
  MapView drawnView_;                      // through this view
  qreal drawnRatio_ = 0;                   // and the device pixel ratio it was drawn at
};
