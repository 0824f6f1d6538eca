/*
 * Each update polls the layers for changes, settles on a rectangle or the whole map, and hands
 * that to Compose, which redraws it from the topmost opaque layer upwards. Compose then tells
 * every layer that the scene has been shown, which closes the cycle.
 */
#include "map/compositor.h"

#include "map/exerciselayer.h"
#include "map/layers.h"
#include "map/mappictures.h"
#include "map/quizlayer.h"
#include "sim/simstate.h"
#include "toolkit/controls.h"
#include "toolkit/deviceimage.h"

const QImage& MapScene::Chart() const {
  return chart ? *chart : pictures.background;
}

QPoint MapScene::SymbolCorner() const {
  return symbol ? *symbol : QPoint(state.SymbolLeft, state.SymbolTop);
}

MapCompositor::MapCompositor() {
  layers_.push_back(std::make_unique<ChartLayer>());
  layers_.push_back(std::make_unique<TrackLayer>());
  layers_.push_back(std::make_unique<ExerciseLayer>());
  layers_.push_back(std::make_unique<QuizLayer>());
  layers_.push_back(std::make_unique<EstimateLayer>());
  layers_.push_back(std::make_unique<SymbolLayer>());
  layers_.push_back(std::make_unique<OverlayLayer>());
}

MapCompositor::~MapCompositor() = default;

void MapCompositor::Update(ImageControl& map, const MapScene& scene) {
  redrawn_ = QRect();
  // An invalid map does not make a repaint due by itself; it only widens the next one that a layer
  // asks for.
  bool due = false, whole = wholeOnly || !valid_;
  QRect changed;
  for (const auto& layer : layers_) {
    const LayerChange c = layer->Change(scene);
    if (c.kind == LayerChange::Kind::Unchanged) continue;
    // A change that may wait triggers nothing, but its area is still gathered and goes along when
    // another layer's change is due.
    due = due || !c.waits;
    if (c.kind == LayerChange::Kind::Whole)
      whole = true;
    else
      changed |= c.within;
  }
  if (!due) return;
  if (!whole) {
    // Compared in the image's own pixels: on a fractional ratio two layout
    // rectangles side by side share a row or column of device pixels.
    const qreal ratio = map.canvas().ImageRatio();
    const QRect touched = DeviceRect(changed, ratio).toAlignedRect();
    for (const auto& layer : layers_) {
      // Touching a layer's uncut rectangle, even by one shared device pixel, brings the whole of
      // it into the redraw.
      const QRect uncut = layer->Uncut(scene);
      if (!uncut.isEmpty() && DeviceRect(uncut, ratio).toAlignedRect().intersects(touched))
        changed |= uncut;
    }
  }
  Compose(map, scene, whole ? map.rect() : changed.intersected(map.rect()), whole);
}

void MapCompositor::Compose(ImageControl& map, const MapScene& scene, const QRect& layout,
                            bool whole) {
  if (!layout.isEmpty()) {
    Canvas& canvas = map.canvas();
    const QRect all(QPoint(0, 0), canvas.ImageSize());
    const QRect device =
        whole ? all : DeviceRect(layout, canvas.ImageRatio()).toAlignedRect().intersected(all);
    // An opaque layer hides everything below it: composing starts there.
    std::size_t first = layers_.size();
    while (first > 0 && !layers_[first - 1]->Opaque(scene)) --first;
    // Step back onto the opaque layer itself; with none opaque, first is already 0 and composing
    // starts at the bottom.
    if (first > 0) --first;
    for (std::size_t i = first; i < layers_.size(); ++i) layers_[i]->Compose(scene, canvas, device);
    if (whole)
      map.Changed();
    else
      map.Changed(layout);
  }
  // Reached even when the change lay wholly off the map and nothing was drawn.
  for (const auto& layer : layers_) layer->Shown(scene);
  valid_ = valid_ || whole;
  redrawn_ = layout;
}
