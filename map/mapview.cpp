#include "map/mapview.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace {

// Ticks ahead at which the next view is worth preparing: enough for the
// chart to be rendered, few enough that a turn seldom spoils it.
constexpr double PrepareTicksAhead = 16;

// The origin's coordinate along one axis, in whole view pixels, kept so that
// the view lies inside the map's `length` pixels.
double AxisOrigin(double wanted, int zoom, int length) {
  const double pixels = std::round(wanted * zoom);
  return std::clamp(pixels, 0.0, static_cast<double>(length) * (zoom - 1)) / zoom;
}

// The view's origin along one axis, in view pixels, and how far it may go.
struct Room {
  bool before, after;  // the view may move towards lower / higher coordinates
};
Room RoomOf(double origin, int zoom, int length) {
  const double pixels = std::round(origin * zoom);
  return {pixels > 0, pixels < static_cast<double>(length) * (zoom - 1)};
}

}  // namespace

int ZoomIn(int zoom) {
  return zoom >= 2 ? 4 : 2;
}

int ZoomOut(int zoom) {
  return zoom > 2 ? 2 : 1;
}

int ZoomStep(int zoom) {
  return zoom >= 4 ? 4 : zoom >= 2 ? 2 : 1;
}

MapView ViewCentredOn(QPointF mapPoint, int zoom, QSize map, const QRect& visible) {
  zoom = ZoomStep(zoom);
  const QPointF centre = QRectF(visible).center();
  const QPointF wanted = mapPoint - centre / zoom;
  return {zoom,
          {AxisOrigin(wanted.x(), zoom, map.width()), AxisOrigin(wanted.y(), zoom, map.height())}};
}

QPointF VisibleCentre(const MapView& view, const QRect& visible) {
  return view.ToMap(QRectF(visible).center());
}

QRectF InnerPart(const QRect& visible) {
  const QRectF v(visible);
  return v.adjusted(v.width() / 5, v.height() / 5, -v.width() / 5, -v.height() / 5);
}

bool InOuterFifth(const MapView& view, QPointF aircraft, const QRect& visible) {
  const QPointF at = view.ToView(aircraft);
  const QRectF inner = InnerPart(visible);
  return at.x() <= inner.left() || at.x() >= inner.right() || at.y() <= inner.top() ||
         at.y() >= inner.bottom();
}

namespace {

// The outer fifth reached on a side towards which the view can still move:
// against the map's edge, recentring would not bring the aircraft inwards.
bool RecentringDue(const MapView& view, QPointF aircraft, QSize map, const QRect& visible) {
  const QPointF at = view.ToView(aircraft);
  const QRectF inner = InnerPart(visible);
  const Room x = RoomOf(view.origin.x(), view.zoom, map.width());
  const Room y = RoomOf(view.origin.y(), view.zoom, map.height());
  return (x.before && at.x() <= inner.left()) || (x.after && at.x() >= inner.right()) ||
         (y.before && at.y() <= inner.top()) || (y.after && at.y() >= inner.bottom());
}

}  // namespace

std::optional<QPointF> OuterFifthCrossing(const MapView& view, QPointF aircraft, QPointF direction,
                                          const QRect& visible) {
  if (direction.isNull() || InOuterFifth(view, aircraft, visible)) return std::nullopt;
  const QPointF at = view.ToView(aircraft);
  const QPointF d = direction * view.zoom;
  const QRectF inner = InnerPart(visible);
  double t = std::numeric_limits<double>::infinity();
  if (d.x() > 0) t = std::min(t, (inner.right() - at.x()) / d.x());
  if (d.x() < 0) t = std::min(t, (inner.left() - at.x()) / d.x());
  if (d.y() > 0) t = std::min(t, (inner.bottom() - at.y()) / d.y());
  if (d.y() < 0) t = std::min(t, (inner.top() - at.y()) / d.y());
  return view.ToMap(at + d * t);
}

void MapViewKeeper::SetZoom(int zoom) {
  (held_ ? heldZoom_ : zoom_) = ZoomStep(zoom);
}

void MapViewKeeper::Hold(QPointF mapPoint, int zoom) {
  held_ = true;
  heldPoint_ = mapPoint;
  heldZoom_ = ZoomStep(zoom);
  placed_ = false;
}

void MapViewKeeper::Release() {
  held_ = false;
  placed_ = false;
}

const MapView& MapViewKeeper::Update(QPointF aircraft, bool aircraftShown, QSize map,
                                     const QRect& visible) {
  if (last_ && aircraft != *last_) direction_ = aircraft - *last_;
  last_ = aircraft;
  const std::optional<MapView> expected = std::exchange(next_, std::nullopt);
  const int zoom = Zoom();
  if (zoom == 1) {
    view_ = {};
  } else if (held_) {
    view_ = ViewCentredOn(heldPoint_, zoom, map, visible);
  } else if (!placed_ || viewZoom_ != zoom) {
    // A new zoom or the end of a hold: on the aircraft, or, while it is
    // hidden, where the view was.
    const QPointF at = aircraftShown ? aircraft : VisibleCentre(view_, visible);
    view_ = ViewCentredOn(at, zoom, map, visible);
  } else if (aircraftShown && RecentringDue(view_, aircraft, map, visible)) {
    // The view that was expected, when the aircraft came there as foreseen:
    // its chart is ready.
    const QRectF v(visible);
    const double near = std::min(v.width(), v.height()) / 10;
    view_ = ViewCentredOn(aircraft, zoom, map, visible);
    if (expected && expected->zoom == zoom) {
      const QPointF off = expected->ToView(aircraft) - v.center();
      if (std::hypot(off.x(), off.y()) <= near) view_ = *expected;
    }
  }
  viewZoom_ = zoom;
  placed_ = true;
  if (zoom == 1 || held_ || !aircraftShown) return view_;

  // Foreseen a few ticks ahead, and kept while the foresight moves little,
  // so that a slight drift does not render the chart again and again.
  const std::optional<QPointF> crossing = OuterFifthCrossing(view_, aircraft, direction_, visible);
  if (!crossing) return view_;
  const QPointF step = direction_;
  const QPointF ahead = *crossing - aircraft;
  const double stepLength = std::hypot(step.x(), step.y());
  if (stepLength == 0 || std::hypot(ahead.x(), ahead.y()) > PrepareTicksAhead * stepLength)
    return view_;
  const MapView foreseen = ViewCentredOn(*crossing + step / 2, zoom, map, visible);
  if (foreseen == view_) return view_;
  if (expected && expected->zoom == zoom) {
    const QPointF moved = (expected->origin - foreseen.origin) * zoom;
    const QRectF v(visible);
    if (std::hypot(moved.x(), moved.y()) <= std::min(v.width(), v.height()) / 20) {
      next_ = expected;
      return view_;
    }
  }
  next_ = foreseen;
  return view_;
}
