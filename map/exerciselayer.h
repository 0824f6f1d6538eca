#pragma once
// The debrief's drawing on the chart: the course judged as a line through the
// station across the map (the half the aircraft was judged on solid, the
// other dashed), the flown track coloured by the phase of the flight, and a
// small mark at each event. Drawn once per outcome, as the runs of pixels it
// paints, and composed over the map; nothing while the scene carries no
// outcome.

#include <QColor>
#include <QPointF>
#include <QPolygonF>
#include <QSize>

#include <cstddef>
#include <cstdint>
#include <vector>

#include "exercises/outcome.h"
#include "map/maplayer.h"
#include "toolkit/sparselayer.h"

class QPainter;

// The colour of the track and of the plot's trace in a phase of the flight.
QColor PhaseColour(FlightPhase phase);

// The mark of an event, centred on a point, `radius` layout pixels across
// half its width, outlined with a pen `outline` wide: a triangle for the
// intercept turn, a diamond when intercepted, a disc when established, a
// square over the station, a cross at the end; for a hold, the fix as the
// station, a white disc where a timing starts and a black one where it ends.
void DrawEventMark(QPainter& p, QPointF centre, EventKind kind, double radius, double outline);

// The station's pixel on a map image of this size (layout pixels), as the
// bearings and the radial overlay place it.
QPointF StationPixelOnMap(int station, QSize map);

// The course's line on the map through the station: the judged half (along
// the radial the aircraft stands on when on course: the course itself flown
// FROM, its reciprocal flown TO) and the other half, each from the station to
// a point beyond every edge of the map.
struct CourseLine {
  QPointF station, judgedEnd, otherEnd;
};
CourseLine CourseLineOnMap(const Exercise& exercise, QPointF station, QSize map);

// A DME arc's lines on the map, in layout pixels, over the inbound course's
// line: the arc from its first radial to its last, the first radial from the
// start to the arc, and the lead points: where the turn onto the arc starts
// and the lead radial on the arc, that radial drawn across it.
struct ArcLines {
  QPolygonF arc;
  QPointF entryStart, entryEnd;
  QPointF joinPoint, leadPoint, leadInner, leadOuter;
};
ArcLines ArcLinesOnMap(const Exercise& exercise, QPointF station, int layoutWidth);

// The mark's half-width on a layout this wide, in layout pixels.
double EventMarkRadius(int layoutWidth);

class ExerciseLayer : public MapLayer {
 public:
  LayerChange Change(const MapScene& scene) override;
  void Compose(const MapScene& scene, Canvas& map, const QRect& device) override;
  void Shown(const MapScene& scene) override { shown_ = KeyOf(scene); }

 private:
  // What the layer shows: equal keys draw equal pixels.
  struct Key {
    const ExerciseOutcome* outcome = nullptr;
    uint32_t number = 0;
    std::size_t samples = 0, events = 0;
    double course = 0;
    QSize map;
    int layoutWidth = 0;
    MapView view;
    bool operator==(const Key&) const = default;
  };
  static Key KeyOf(const MapScene& scene);
  void Draw(const MapScene& scene, qreal ratio);

  Key shown_;
  Key drawn_;  // what the sparse layer holds, at drawnRatio_
  qreal drawnRatio_ = 0;
  SparseLayer layer_;
};
