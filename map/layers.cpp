#include "map/layers.h"

#include <QLineF>
#include <QPainter>

#include <algorithm>
#include <cmath>

#include "map/mappictures.h"
#include "sim/simstate.h"
#include "toolkit/canvas.h"
#include "toolkit/deviceimage.h"
#include "toolkit/fonts.h"
#include "toolkit/layout.h"
#include "toolkit/palette.h"

namespace {

// Device pixels per layout pixel of the map being composed.
qreal RatioOf(const Canvas& map) {
  return map.ImageRatio();
}

// Copies the pixels `device` of an opaque image of the map's size onto the
// map, as they are.
void CopyPart(Canvas& map, const QImage& from, const QRect& device) {
  const qreal ratio = RatioOf(map);
  QPainter& p = map.RawPainter();
  p.setWorldTransform(QTransform::fromScale(1 / ratio, 1 / ratio));
  p.setCompositionMode(QPainter::CompositionMode_Source);
  p.drawImage(QRectF(device), from, QRectF(device));
  p.setCompositionMode(QPainter::CompositionMode_SourceOver);
  p.resetTransform();
}

// Limits the painter to the device pixels `device`, until setClipping(false).
void ClipTo(QPainter& p, const QRect& device, qreal ratio) {
  p.setWorldTransform(QTransform::fromScale(1 / ratio, 1 / ratio));
  p.setClipRect(device);
  p.resetTransform();
}

// The layout pixels that cover the device pixels `device`.
QRect LayoutCover(const QRect& device, qreal ratio) {
  return DeviceRect(device, 1 / ratio).toAlignedRect();
}

bool TrackShown(const SimState& s) {
  return s.TrackShown == 1 && s.Conditions < 2;
}

// Where the view's corner lies among the device pixels of the whole map at
// the view's zoom.
QPoint ZoomedOffset(const MapView& view, qreal ratio) {
  return (view.origin * view.zoom * ratio).toPoint();
}

// The estimate as the view shows it: its points in the image's pixels.
const PositionEstimate& EstimateInView(const MapScene& scene, PositionEstimate& copy) {
  const PositionEstimate& e = scene.state.Estimate;
  if (scene.view.zoom == 1) return e;
  copy = e;
  copy.cross = scene.view.ToView(e.cross);
  copy.truePosition = scene.view.ToView(e.truePosition);
  return copy;
}

}  // namespace

LayerChange ChartLayer::Change(const MapScene& scene) {
  const QImage& chart = scene.Chart();
  // Zoomed, the wind's mark is the ×1 chart's: a new mark changes it too.
  if (scene.state.ForceRedraw != 0 || chart.isNull() || chart.cacheKey() != shownChart_ ||
      scene.pictures.background.cacheKey() != shownBackground_ || scene.view != shownView_)
    return LayerChange::All();
  return LayerChange::None();
}

void ChartLayer::Compose(const MapScene& scene, Canvas& map, const QRect& device) {
  const QImage& chart = scene.Chart();
  if (chart.isNull()) return;
  CopyPart(map, chart, device);
  // The wind's mark keeps its corner of the screen at every zoom: it is
  // drawn into the ×1 chart, from which it is copied.
  const QImage& background = scene.pictures.background;
  if (&chart != &background && scene.state.WindSpeed > 0 && background.size() == chart.size()) {
    const QRect corner = DeviceRect(scene.look.windCorner, RatioOf(map)).toAlignedRect();
    CopyPart(map, background, corner.intersected(device));
  }
}

void ChartLayer::Shown(const MapScene& scene) {
  shownChart_ = scene.Chart().cacheKey();
  shownBackground_ = scene.pictures.background.cacheKey();
  shownView_ = scene.view;
}

bool TrackLayer::Follow(const MapScene& scene) {
  const SimState& s = scene.state;
  const TrackStore& store = s.Track;
  const qreal ratio = scene.pictures.background.devicePixelRatio();
  // The pixels of the whole map at the zoom: a recentring only moves them.
  const int zoom = scene.view.zoom;
  const QSize device = scene.pictures.background.size() * zoom;
  const double width = LayoutLineWidth(scene.layoutWidth, ratio) * ratio;
  const bool afresh =
      !drawn_ || store.Drops() != drops_ || device != pixels_.Size() || width != width_;
  if (afresh) {
    pixels_.Reset(device);
    drawn_ = true;
    drops_ = store.Drops();
    width_ = width;
    followed_ = store.Recorded() - store.Points().size();
  }
  // The points recorded since: each joined to the one before it unless it
  // starts a segment.
  const auto& points = store.Points();
  const uint64_t first = store.Recorded() - points.size();
  for (uint64_t n = followed_; n < store.Recorded(); ++n) {
    const std::size_t i = static_cast<std::size_t>(n - first);
    if (i == 0 || points[i].startsSegment) continue;
    const QRect inked =
        pixels_.AddSegment(points[i - 1].at * ratio * zoom, points[i].at * ratio * zoom, width);
    if (!afresh) grown_ |= LayoutCover(inked.translated(-ZoomedOffset(scene.view, ratio)), ratio);
  }
  followed_ = store.Recorded();
  return afresh;
}

LayerChange TrackLayer::Change(const MapScene& scene) {
  const bool shown = TrackShown(scene.state) && !scene.pictures.background.isNull();
  if (!shown) return shown_ ? LayerChange::All() : LayerChange::None();
  const bool afresh = Follow(scene);
  if (!shown_ || afresh || scene.view != shownView_) return LayerChange::All();
  // A segment added lies under the symbol, whose every move repaints it.
  if (!grown_.isEmpty()) return {LayerChange::Kind::Within, grown_, true};
  return LayerChange::None();
}

void TrackLayer::Compose(const MapScene& scene, Canvas& map, const QRect& device) {
  if (!TrackShown(scene.state) || !drawn_) return;
  pixels_.ComposeOver(map.Pixels(), device, palette::TrackInk.rgb(),
                      ZoomedOffset(scene.view, RatioOf(map)));
}

void TrackLayer::Shown(const MapScene& scene) {
  shown_ = TrackShown(scene.state) && !scene.pictures.background.isNull();
  shownView_ = scene.view;
  grown_ = QRect();
}

EstimateLayer::Marks EstimateLayer::MarksOf(const MapScene& scene) {
  const SimState& s = scene.state;
  PositionEstimate copy;
  const PositionEstimate& e = EstimateInView(scene, copy);
  if (!e.HasMarks(s.Conditions)) return {};
  return {true,
          e.resultShown,
          e.cross,
          e.truePosition,
          e.results.size(),
          EstimateMarksRect(e, s.Conditions, scene.look.estimate, scene.look.visibleMap)};
}

LayerChange EstimateLayer::Change(const MapScene& scene) {
  const Marks now = MarksOf(scene);
  if (now == shown_) return LayerChange::None();
  return LayerChange::In(shown_.rect | now.rect);
}

void EstimateLayer::Compose(const MapScene& scene, Canvas& map, const QRect& device) {
  const Marks now = MarksOf(scene);
  const qreal ratio = RatioOf(map);
  const QRect cover = LayoutCover(device, ratio);
  if (!now.any || !now.rect.intersects(cover)) return;
  // Within the part composed whole (Uncut): drawn as on the whole map.
  PositionEstimate copy;
  DrawEstimateMarks(map.RawPainter(), EstimateInView(scene, copy), scene.state.Conditions,
                    scene.look.estimate, scene.look.visibleMap);
}

void EstimateLayer::Shown(const MapScene& scene) {
  shown_ = MarksOf(scene);
}

QRect SymbolLayer::RectOf(const MapScene& scene) {
  const SimState& s = scene.state;
  if (s.Conditions >= 2) return {};
  // Only the pixels the symbol paints change the map: the clear margins of
  // its image are neither restored nor repainted.
  const QImage& symbol = scene.pictures.symbols[s.SymbolIndex];
  PaintedPart& part = parts_[s.SymbolIndex];
  if (part.image != symbol.cacheKey()) part = {symbol.cacheKey(), PaintedLayoutRect(symbol)};
  return part.rect.translated(scene.SymbolCorner());
}

LayerChange SymbolLayer::Change(const MapScene& scene) {
  const SimState& s = scene.state;
  const QRect now = now_ = RectOf(scene);
  const QPoint corner = scene.SymbolCorner();
  if (now == shown_ && corner.x() == shownLeft_ && corner.y() == shownTop_ &&
      s.SymbolIndex == shownIndex_)
    return LayerChange::None();
  return LayerChange::In(shown_ | now);
}

void SymbolLayer::Compose(const MapScene& scene, Canvas& map, const QRect& device) {
  const SimState& s = scene.state;
  const QRect& now = now_;
  const qreal ratio = RatioOf(map);
  const QRect cover = LayoutCover(device, ratio);
  if (now.isEmpty() || !now.intersects(cover)) return;
  const QImage& symbol = scene.pictures.symbols[s.SymbolIndex];
  const QPoint corner = scene.SymbolCorner();
  // Wholly within the part composed (as when it moved), it is drawn whole;
  // only another layer's change across it cuts it.
  if (device.contains(DeviceRect(now, ratio).toAlignedRect())) {
    map.Draw(corner.x(), corner.y(), symbol);
    return;
  }
  QPainter& p = map.RawPainter();
  ClipTo(p, device, ratio);
  map.Draw(corner.x(), corner.y(), symbol);
  p.setClipping(false);
}

void SymbolLayer::Shown(const MapScene& scene) {
  const SimState& s = scene.state;
  const QPoint corner = scene.SymbolCorner();
  shown_ = now_;
  shownLeft_ = corner.x();
  shownTop_ = corner.y();
  shownIndex_ = s.SymbolIndex;
}

LayerChange OverlayLayer::Change(const MapScene& scene) {
  return scene.overlay == shown_ && (!shown_ || scene.view == shownView_) ? LayerChange::None()
                                                                          : LayerChange::All();
}

namespace {

// The overlay through a magnifying view: its lines, from the station out,
// long enough to cross the whole map, mapped into the image; its labels at
// their distance from the station as the image shows it, as at ×1.
RadialOverlay ZoomedOverlay(const OverlayPlacement& at, const MapView& view, QSize map) {
  const RadialOverlay onMap = RadialOverlayFor(at.x, at.y, at.radial, at.labelDistance);
  const QPointF station(at.x, at.y);
  const QPointF seen = view.ToView(station);
  RadialOverlay o =
      RadialOverlayFor(static_cast<int>(std::lround(seen.x())),
                       static_cast<int>(std::lround(seen.y())), at.radial, at.labelDistance);
  const QLineF first(QPointF(onMap.lines[0].from), QPointF(onMap.lines[0].to));
  const double stretch = std::max(1.0, 2.0 * (map.width() + map.height()) / first.length());
  auto out = [&](QPoint p) { return view.ToView(station + (QPointF(p) - station) * stretch); };
  for (std::size_t i = 0; i < o.lines.size(); ++i) {
    o.lines[i].from = out(onMap.lines[i].from).toPoint();
    o.lines[i].to = out(onMap.lines[i].to).toPoint();
  }
  return o;
}

}  // namespace

void OverlayLayer::Compose(const MapScene& scene, Canvas& map, const QRect& device) {
  if (!scene.overlay) return;
  const OverlayPlacement& at = *scene.overlay;
  const qreal ratio = RatioOf(map);
  if (drawn_ != at || layer_.LayoutSize() != scene.map || drawnRatio_ != ratio ||
      drawnView_ != scene.view) {
    const RadialOverlay overlay = scene.view.zoom == 1
                                      ? RadialOverlayFor(at.x, at.y, at.radial, at.labelDistance)
                                      : ZoomedOverlay(at, scene.view, scene.map);
    // One-pixel lines are drawn in one band, stepped from their ends as on a
    // whole layer; wider ones are filled shapes, drawn in bands of a few
    // megabytes at most with the same pixels.
    const int bandRows = LayoutLineWidth(scene.layoutWidth, ratio) == 1 ? 0 : 128;
    layer_.Draw(scene.map, ratio, bandRows, [&](Canvas& layer) {
      // Wide but sharp: the lines stay opaque on the layer.
      UseLayoutPen(layer, scene.layoutWidth);
      layer.SetAntialias(false);
      for (const OverlayLine& line : overlay.lines) {
        layer.SetPenColor(line.color);
        layer.MoveTo(line.from.x(), line.from.y());
        layer.LineTo(line.to.x(), line.to.y());
      }
      // Black text (the canvas default) on opaque yellow boxes, in the DME
      // window's size, which follows the window's scaling.
      layer.SetFontName(SerifFace);
      layer.SetBrushColor(palette::Yellow);
      layer.SetFontSize(at.points);
      for (const OverlayLabel& label : overlay.labels)
        layer.TextOut(label.topLeft.x(), label.topLeft.y(), label.text);
    });
    drawn_ = at;
    drawnRatio_ = ratio;
    drawnView_ = scene.view;
  }
  // The map's canvas is left as drawing the overlay on it would leave it.
  Canvas& last = layer_.LastCanvas();
  map.SetPenColor(last.PenColor());
  map.SetPenWidth(last.PenWidth());
  map.SetAntialias(last.Antialias());
  map.SetBrushColor(last.BrushColor());
  map.SetBrushStyle(last.GetBrushStyle());
  map.SetFontName(last.FontName());
  map.SetFontSize(last.FontSize());
  map.SetFontColor(last.FontColor());
  layer_.ComposeOver(map.Pixels(), device);
}
