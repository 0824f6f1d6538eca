#pragma once
// The part of the map the map image shows. At ×1 the whole map, pixel for
// pixel; at ×2 and ×4 a half or a quarter of it across, magnified, so that a
// one-minute hold at the exercise clock is seen as more than a smudge. A view
// pixel (layout pixels of the map image) is zoom × (map point − origin),
// where the origin is the map point under the image's top-left corner.

#include <QPointF>
#include <QRect>
#include <QRectF>
#include <QSize>

#include <optional>

struct MapView {
  int zoom = 1;
  QPointF origin;  // map layout pixels under the view's top-left corner

  QPointF ToView(QPointF map) const { return (map - origin) * zoom; }
  QPointF ToMap(QPointF view) const { return view / zoom + origin; }
  // The map's part the view's rectangle `view` shows, in map pixels.
  QRectF MapRect(const QRectF& view) const { return {ToMap(view.topLeft()), view.size() / zoom}; }
  bool operator==(const MapView&) const = default;
};

// The zoom steps, ×1, ×2 and ×4; a step beyond either end stays there.
int ZoomIn(int zoom);
int ZoomOut(int zoom);
// The zoom a request asks for, kept to a step (1, 2 or 4).
int ZoomStep(int zoom);

// The view at `zoom` that puts `mapPoint` at the centre of the visible part
// of the image (`visible`, view pixels), kept inside the map (`map`, layout
// pixels): at the map's edges the point lies off centre. Its origin falls on
// whole view pixels, so that every layer lands on the same device pixels.
MapView ViewCentredOn(QPointF mapPoint, int zoom, QSize map, const QRect& visible);
// The map point at the centre of the visible part.
QPointF VisibleCentre(const MapView& view, const QRect& visible);

// The inner part of the visible part: less its outer fifth on every side.
QRectF InnerPart(const QRect& visible);
// True when the aircraft (map pixels) has reached the outer fifth of the
// visible part, where the view is recentred on it.
bool InOuterFifth(const MapView& view, QPointF aircraft, const QRect& visible);

// Where the aircraft, going on from `aircraft` along `direction` (map
// pixels), reaches the outer fifth of the visible part; none when it is not
// moving or is already there.
std::optional<QPointF> OuterFifthCrossing(const MapView& view, QPointF aircraft, QPointF direction,
                                          const QRect& visible);

// The view through the flight: the zoom the student chose, centred on the
// aircraft and following it by recentring at the outer fifth, still while
// the aircraft is hidden (its moves would give it away), or held on a point
// while an exercise asks for it.
class MapViewKeeper {
 public:
  // The student's zoom, or the held one while held.
  int Zoom() const { return held_ ? heldZoom_ : zoom_; }
  // The student zooms: the held zoom while held, else their own.
  void SetZoom(int zoom);
  void Hold(QPointF mapPoint, int zoom);
  void Release();
  bool Held() const { return held_; }

  // The view for this tick: the aircraft's centre in map pixels, shown or
  // hidden; the map's size and the visible part of the image.
  const MapView& Update(QPointF aircraft, bool aircraftShown, QSize map, const QRect& visible);
  const MapView& View() const { return view_; }
  // The view the next recentring is expected to choose, for the chart to be
  // ready for it: where the aircraft, flying on as it flies, reaches the
  // outer fifth. None while nothing is expected.
  const std::optional<MapView>& Next() const { return next_; }

 private:
  int zoom_ = 1;
  bool held_ = false;
  int heldZoom_ = 1;
  QPointF heldPoint_;
  MapView view_;
  int viewZoom_ = 1;     // the zoom view_ was chosen for
  bool placed_ = false;  // view_ was chosen for the present zoom and hold
  std::optional<MapView> next_;
  std::optional<QPointF> last_;  // the aircraft at the last update
  QPointF direction_;            // its last move
};
