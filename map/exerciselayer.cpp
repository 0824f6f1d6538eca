#include "map/exerciselayer.h"

#include <QLineF>
#include <QPainter>
#include <QPen>
#include <QPolygonF>

#include <algorithm>
#include <cmath>

#include "exercises/arcexercise.h"
#include "exercises/chart.h"
#include "exercises/holdpattern.h"
#include "exercises/holdwatch.h"
#include "nav/beacons.h"
#include "toolkit/canvas.h"
#include "toolkit/layout.h"
#include "toolkit/palette.h"

namespace {

// Rows of device pixels drawn at a time: a few megabytes at most.
constexpr int BandRows = 256;

// The point `length` pixels from `from` along a direction in degrees
// clockwise from map north.
QPointF Along(QPointF from, double degrees, double length) {
  const double a = degrees * RadiansPerDegree;
  return from + QPointF(length * std::sin(a), -length * std::cos(a));
}

// The lead radial is drawn this far either side of the arc.
constexpr double ArcLeadTickNm = 1;

// The flown track is what the debrief is about: twice the weight of the lines.
double TrackWidth(double lineWidth) {
  return 2 * lineWidth;
}

QPen LinePen(QColor colour, double width) {
  QPen pen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
  return pen;
}

// The arc asked, under the track: its lines in the course's colour, the
// lead radial dashed across the arc, the lead points as open rings.
void DrawArcLines(QPainter& p, const ArcLines& l, double width, double ring) {
  p.setPen(LinePen(palette::ExerciseCourse, width));
  p.drawPolyline(l.arc);
  p.drawLine(l.entryStart, l.entryEnd);
  QPen dashed = LinePen(palette::ExerciseCourse, width);
  dashed.setCapStyle(Qt::FlatCap);
  dashed.setDashPattern({4, 3});
  p.setPen(dashed);
  p.drawLine(l.leadInner, l.leadOuter);
  p.setPen(LinePen(palette::ExerciseCourse, width));
  p.setBrush(palette::White);
  for (const QPointF& c : {l.joinPoint, l.leadPoint}) p.drawEllipse(c, ring * 0.7, ring * 0.7);
  p.setBrush(Qt::NoBrush);
}

// The heading the record shows at an exercise time (the first sample from then).
double HeadingAt(const FlightRecord& record, double seconds) {
  for (const FlightSample& s : record)
    if (s.seconds >= seconds - 1e-9) return s.heading;
  return record.empty() ? 0 : record.back().heading;
}

// The hold's ideal: the sector lines at the fix (thin, dashed), the entry
// its sector gives for the heading flown at the fix (dashed), and the
// racetrack (solid).
template <typename OnMap>
void DrawHold(QPainter& p, const ExerciseOutcome& o, OnMap onMap, double width, QPen dashed) {
  const Hold hold = HoldOf(o.exercise);
  constexpr double SectorLineNm = 3;
  QPen thin = dashed;
  thin.setColor(palette::Gray);
  p.setPen(thin);
  for (const double angle : HoldSectorLineAngles) {
    const double a = angle * RadiansPerDegree;
    const QPointF reach = FromHoldFrame(hold, SectorLineNm * QPointF(std::cos(a), std::sin(a)));
    p.drawLine(onMap(-reach), onMap(reach));
  }
  auto polyline = [&](const std::vector<QPointF>& nm) {
    QPolygonF line;
    for (const QPointF& q : nm) line << onMap(q);
    p.drawPolyline(line);
  };
  for (const ExerciseEvent& e : o.events) {
    if (e.kind != EventKind::HoldFix) continue;
    p.setPen(dashed);
    polyline(IdealEntry(hold, HeadingAt(o.record, e.seconds)));
  }
  p.setPen(LinePen(palette::ExerciseCourse, width));
  polyline(Racetrack(hold));
}

// The arc's lines where the view shows them; their widths and rings as at x1.
ArcLines ArcLinesInView(ArcLines l, const MapView& view) {
  for (QPointF& p : l.arc) p = view.ToView(p);
  for (QPointF* p :
       {&l.entryStart, &l.entryEnd, &l.joinPoint, &l.leadPoint, &l.leadInner, &l.leadOuter})
    *p = view.ToView(*p);
  return l;
}

}  // namespace

QColor PhaseColour(FlightPhase phase) {
  switch (phase) {
    case FlightPhase::Approach:
      return palette::PhaseApproach;
    case FlightPhase::Intercepting:
      return palette::PhaseIntercepting;
    case FlightPhase::Tracking:
      return palette::PhaseTracking;
    case FlightPhase::AfterPassage:
      return palette::PhaseAfterPassage;
  }
  return palette::Black;
}

void DrawEventMark(QPainter& p, QPointF c, EventKind kind, double r, double outline) {
  p.save();
  p.setPen(QPen(palette::Black, outline, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
  p.setBrush(palette::White);
  switch (kind) {
    case EventKind::InterceptTurn:
    case EventKind::ArcTurn:
    case EventKind::LeadTurn:
      p.drawPolygon(
          QPolygonF{{c + QPointF(0, -r), c + QPointF(r, r * 0.8), c + QPointF(-r, r * 0.8)}});
      break;
    case EventKind::Intercepted:
    case EventKind::OnArc:
      p.drawPolygon(QPolygonF{
          {c + QPointF(0, -r), c + QPointF(r, 0), c + QPointF(0, r), c + QPointF(-r, 0)}});
      break;
    case EventKind::Established:
      p.setBrush(palette::Black);
      p.drawEllipse(c, r * 0.8, r * 0.8);
      break;
    case EventKind::Passage:
    case EventKind::HoldFix:
      p.drawRect(QRectF(c - QPointF(r * 0.8, r * 0.8), c + QPointF(r * 0.8, r * 0.8)));
      break;
    case EventKind::HoldOutboundStart:
    case EventKind::HoldInboundStart:
      p.drawEllipse(c, r * 0.7, r * 0.7);
      break;
    case EventKind::HoldEntryLegEnd:
    case EventKind::HoldOutboundEnd:
    case EventKind::HoldPatternDone:
      p.setBrush(palette::Black);
      p.drawEllipse(c, r * 0.7, r * 0.7);
      break;
    case EventKind::HoldJoined:  // over the fix, where the square is
      break;
    case EventKind::End:
      p.setPen(QPen(palette::Black, outline * 2, Qt::SolidLine, Qt::FlatCap));
      p.drawLine(c + QPointF(-r, -r), c + QPointF(r, r));
      p.drawLine(c + QPointF(-r, r), c + QPointF(r, -r));
      break;
  }
  p.restore();
}

QPointF StationPixelOnMap(int station, QSize map) {
  const Beacon& b = BeaconTable[static_cast<std::size_t>(station)];
  return {MapFrameToPixelX(b.x, map.width()), MapFrameToPixelY(b.y, map.height())};
}

CourseLine CourseLineOnMap(const Exercise& e, QPointF station, QSize map) {
  // Longer than the map's diagonal: the image clips the line at its edges.
  const double length = map.width() + map.height();
  const double judged = e.sense == ToFrom::From ? e.course : e.course + 180;
  return {station, Along(station, judged, length), Along(station, judged + 180, length)};
}

ArcLines ArcLinesOnMap(const Exercise& e, QPointF station, int layoutWidth) {
  const ArcTask& a = e.arc;
  const ArcFigures f = ArcFiguresOf(a, ArcPlanKt());
  auto at = [&](double radial, double nm) {
    return MapPixelFromStation(station, OnRadial(radial, nm), layoutWidth);
  };
  ArcLines l;
  const double sweep = ArcSweep(a.fromRadial, a.toRadial, a.direction);
  const double side = a.direction == ArcDirection::Clockwise ? 1 : -1;
  // Half a degree a segment: smooth at every size the map is drawn.
  for (double d = 0; d < sweep; d += 0.5) l.arc << at(a.fromRadial + side * d, a.radiusNm);
  l.arc << at(a.toRadial, a.radiusNm);
  l.entryStart = MapPixelFromStation(station, e.start, layoutWidth);
  l.entryEnd = at(a.fromRadial, a.radiusNm);
  l.joinPoint = at(a.fromRadial, f.joinDme);
  l.leadPoint = at(f.leadRadial, a.radiusNm);
  l.leadInner = at(f.leadRadial, a.radiusNm - ArcLeadTickNm);
  l.leadOuter = at(f.leadRadial, a.radiusNm + ArcLeadTickNm);
  return l;
}

double EventMarkRadius(int layoutWidth) {
  return std::max(3.0, 3.5 * LayoutFactor(layoutWidth));
}

ExerciseLayer::Key ExerciseLayer::KeyOf(const MapScene& scene) {
  const ExerciseOutcome* o = scene.exercise;
  if (!o) return {};
  return {o,         o->exercise.number, o->record.size(), o->events.size(), o->exercise.course,
          scene.map, scene.layoutWidth,  scene.view};
}

LayerChange ExerciseLayer::Change(const MapScene& scene) {
  return KeyOf(scene) == shown_ ? LayerChange::None() : LayerChange::All();
}

void ExerciseLayer::Draw(const MapScene& scene, qreal ratio) {
  const ExerciseOutcome& o = *scene.exercise;
  const int layoutWidth = scene.layoutWidth;
  // Worked out on the map, drawn where the view shows it.
  const MapView& view = scene.view;
  const QPointF stationOnMap = StationPixelOnMap(o.exercise.station, scene.map);
  const CourseLine onChart = CourseLineOnMap(o.exercise, stationOnMap, scene.map);
  const CourseLine course{view.ToView(onChart.station), view.ToView(onChart.judgedEnd),
                          view.ToView(onChart.otherEnd)};
  const QPointF station = course.station;
  const double width = LayoutLineWidth(layoutWidth, ratio);
  auto onMap = [&](QPointF nm) {
    return view.ToView(MapPixelFromStation(stationOnMap, nm, layoutWidth));
  };

  layer_.Draw(scene.map, ratio, BandRows, [&](Canvas& canvas) {
    QPainter& p = canvas.RawPainter();
    p.setRenderHint(QPainter::Antialiasing, width > 1);
    p.setBrush(Qt::NoBrush);

    // The course: solid where it was judged, dashed beyond the station.
    QPen dashed = LinePen(palette::ExerciseCourse, width);
    dashed.setCapStyle(Qt::FlatCap);
    dashed.setDashPattern({6, 4});
    if (o.exercise.task == Task::Hold) {
      DrawHold(p, o, onMap, width, dashed);
    } else {
      p.setPen(dashed);
      // An arc's inbound course ends at the station: no half beyond it.
      if (o.exercise.task != Task::DmeArc) p.drawLine(course.station, course.otherEnd);
      p.setPen(LinePen(palette::ExerciseCourse, width));
      p.drawLine(course.station, course.judgedEnd);
    }
    // From one radial to another: the radial flown in to the station too.
    if (o.exercise.task == Task::RadialToRadial)
      p.drawLine(station, view.ToView(Along(stationOnMap, o.exercise.firstRadial,
                                            QLineF(onChart.station, onChart.judgedEnd).length())));
    // A DME arc: the arc over the inbound course, its entry and lead points.
    if (o.exercise.task == Task::DmeArc)
      DrawArcLines(p, ArcLinesInView(ArcLinesOnMap(o.exercise, stationOnMap, layoutWidth), view),
                   width, EventMarkRadius(layoutWidth));

    // The flown track, one polyline per phase, each from the last point of
    // the one before so that it runs unbroken.
    p.setRenderHint(QPainter::Antialiasing, true);
    const FlightRecord& record = o.record;
    for (std::size_t i = 0; i + 1 < record.size();) {
      const FlightPhase phase = PhaseAt(o.events, record[i].seconds);
      QPolygonF line{onMap(record[i].position)};
      std::size_t j = i + 1;
      for (; j < record.size(); ++j) {
        line << onMap(record[j].position);
        if (PhaseAt(o.events, record[j].seconds) != phase) break;
      }
      p.setPen(LinePen(PhaseColour(phase), TrackWidth(width)));
      p.drawPolyline(line);
      i = j;
    }

    // The events, over the track.
    for (const ExerciseEvent& e : o.events)
      DrawEventMark(p, onMap(e.position), e.kind, EventMarkRadius(layoutWidth), width);
  });
  drawn_ = KeyOf(scene);
  drawnRatio_ = ratio;
}

void ExerciseLayer::Compose(const MapScene& scene, Canvas& map, const QRect& device) {
  if (!scene.exercise) return;
  const qreal ratio = map.ImageRatio();
  if (drawn_ != KeyOf(scene) || drawnRatio_ != ratio || layer_.LayoutSize() != scene.map)
    Draw(scene, ratio);
  layer_.ComposeOver(map.Pixels(), device);
}
