#include "trainer/deviationplot.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPen>
#include <QPolygonF>

#include <algorithm>
#include <array>
#include <cmath>

#include "exercises/orientation.h"
#include "exercises/watches.h"
#include "map/exerciselayer.h"
#include "nav/beacons.h"
#include "sim/exerciseclock.h"
#include "toolkit/fonts.h"
#include "toolkit/palette.h"

namespace {

// The first figure of a list at least v, or the last.
template <std::size_t N>
double RoundUp(const std::array<double, N>& figures, double v) {
  for (double f : figures)
    if (f >= v) return f;
  return figures.back();
}

bool InCone(const FlightSample& s) {
  return DistanceNm(s.position) < ConeRadiusNm;
}

// A colour drawn faint: most of the way to the plot's white.
QColor Faint(QColor c) {
  const auto mix = [](int a) { return a + (255 - a) * 7 / 10; };
  return QColor(mix(c.red()), mix(c.green()), mix(c.blue()));
}

QFont PlotFont(int pixels) {
  QFont font(UiFace);
  font.setPixelSize(std::max(1, pixels));
  return font;
}

// A number as the axes write it: decimal comma, a sign before a positive one.
QString AxisNumber(double v, bool sign) {
  QString text = QString::number(std::abs(v), 'g', 3).replace('.', ',');
  if (v < 0) return QStringLiteral("\u2212") + text;
  return sign && v > 0 ? QStringLiteral("+") + text : text;
}

constexpr std::array<EventKind, 5> LegendEvents{EventKind::InterceptTurn, EventKind::Intercepted,
                                                EventKind::Established, EventKind::Passage,
                                                EventKind::End};
constexpr std::array<const char*, 5> LegendEventTexts{"virage", "interception", "établi", "passage",
                                                      "fin"};
constexpr std::array<FlightPhase, 4> LegendPhases{FlightPhase::Approach, FlightPhase::Intercepting,
                                                  FlightPhase::Tracking, FlightPhase::AfterPassage};
constexpr std::array<const char*, 4> LegendPhaseTexts{"approche", "interception", "sur l'axe",
                                                      "après la station"};

// Lays out the legend's two rows from the top y, drawing them when a
// painter is given: the events' marks and the miles' dashes, then the
// phases' colours. Returns the right end of the longer row.
double LayOutLegend(QPainter* p, const DeviationPlotLook& look, double top) {
  const QFontMetricsF m(PlotFont(look.fontPixels));
  const double gap = m.height() / 4, radius = m.height() / 3, w = look.lineWidth;
  double x = gap, right = 0, y = top;
  auto text = [&](const QString& t) {
    if (p) {
      p->setPen(palette::Black);
      p->drawText(QPointF(x, y + m.ascent()), t);
    }
    x += m.horizontalAdvance(t);
    right = std::max(right, x);
    x += 2 * gap;
  };
  auto sample = [&](const QPen& pen) {
    if (p) {
      p->setPen(pen);
      p->drawLine(QPointF(x, y + m.height() / 2), QPointF(x + 2.5 * radius, y + m.height() / 2));
    }
    x += 2.5 * radius + gap;
  };
  for (std::size_t i = 0; i < LegendEvents.size(); ++i) {
    if (p) DrawEventMark(*p, QPointF(x + radius, y + m.height() / 2), LegendEvents[i], radius, 1);
    x += 2 * radius + gap;
    text(QString::fromUtf8(LegendEventTexts[i]));
  }
  sample(QPen(palette::CrossTrackTrace, w, Qt::DashLine));
  text(QStringLiteral("NM"));
  x = gap;
  y += m.height();
  for (std::size_t i = 0; i < LegendPhases.size(); ++i) {
    sample(QPen(PhaseColour(LegendPhases[i]), 1.5 * w));
    text(QString::fromUtf8(LegendPhaseTexts[i]));
  }
  return right;
}

}  // namespace

double DeviationLegendRight(const DeviationPlotLook& look) {
  return LayOutLegend(nullptr, look, 0);
}

double DeviationRightDegrees(const Exercise& e, QPointF p) {
  // Off the course's line on the aircraft's side of the station: before it
  // on a course flown in, and beyond it once passed; the reverse flown out.
  const double radial = RadialFrom(p);
  const ToFrom half = ToFromFor(e.course, radial) == ToFrom::From ? ToFrom::From : ToFrom::To;
  const double off = AngleOffCourse(e.course, half, radial);
  // Clockwise of the radial is left of the course before the station, right
  // of it beyond.
  return half == ToFrom::To ? -off : off;
}

double DeviationRightNm(const Exercise& e, QPointF p) {
  if (e.task == Task::DmeArc) return std::hypot(p.x(), p.y()) - e.arc.radiusNm;
  return CrossTrackNm(p, e.course);
}

double DebriefBandDegrees(const ExerciseOutcome& o) {
  const Beacon& b = BeaconTable[static_cast<std::size_t>(o.exercise.station)];
  return BandDegrees(*o.profile, b.kind == BeaconKind::Vor ? Reading::Vor : Reading::Adf);
}

DeviationScales DeviationScalesFor(const ExerciseOutcome& o) {
  double degrees = 0, nm = 0, seconds = 0;
  for (const FlightSample& s : o.record) {
    seconds = std::max(seconds, s.seconds);
    if (InCone(s)) continue;
    degrees = std::max(degrees, std::abs(DeviationRightDegrees(o.exercise, s.position)));
    nm = std::max(nm, std::abs(DeviationRightNm(o.exercise, s.position)));
  }
  // The band never fills more than two thirds of the height, and never less
  // than a quarter: readings beyond run along the frame's edge.
  degrees = std::max(degrees, 1.5 * DebriefBandDegrees(o));
  seconds = std::max(seconds, 1.0);
  constexpr std::array<double, 4> Degrees{5, 10, 20, 30};
  constexpr std::array<double, 5> Miles{0.5, 1, 2, 3, 5};
  constexpr std::array<double, 9> Ticks{15, 30, 60, 120, 180, 300, 600, 900, 1800};
  // At most six ticks along the time axis.
  return {RoundUp(Degrees, degrees), RoundUp(Miles, nm), seconds, RoundUp(Ticks, seconds / 6)};
}

QPointF DeviationPlotFrame::AtDegrees(double t, double degrees) const {
  // Readings beyond the scale run just inside the frame, where they show.
  const double edge = 0.97 * scales.degrees;
  const double d = std::clamp(degrees, -edge, edge);
  return {area.left() + area.width() * t / scales.seconds,
          area.center().y() - area.height() / 2 * d / scales.degrees};
}

QPointF DeviationPlotFrame::AtNm(double t, double nm) const {
  return AtDegrees(t, nm / scales.nm * scales.degrees);
}

DeviationPlotFrame DeviationPlotFrameFor(const ExerciseOutcome& o, const DeviationPlotLook& look) {
  const DeviationScales scales = DeviationScalesFor(o);
  const QFontMetricsF m(PlotFont(look.fontPixels));
  const double gap = m.height() / 4;
  const double left = m.horizontalAdvance(QStringLiteral("\u221230°")) + 2 * gap;
  const double right = m.horizontalAdvance(QStringLiteral("\u22120,5 NM")) + 2 * gap;
  const double top = m.height() / 2 + gap;
  // Below: the time labels, then two legend rows.
  const double bottom = 3 * m.height() + 2 * gap;
  const QRectF area(left, top, look.size.width() - left - right, look.size.height() - top - bottom);
  return {area, scales};
}

QImage RenderDeviationPlot(const ExerciseOutcome& o, const DeviationPlotLook& look, double ratio) {
  QImage image = LayoutImage(look.size, QImage::Format_ARGB32_Premultiplied, ratio);
  image.fill(palette::Gray);
  const DeviationPlotFrame frame = DeviationPlotFrameFor(o, look);
  const QRectF& area = frame.area;
  const DeviationScales& sc = frame.scales;
  if (area.width() <= 0 || area.height() <= 0) return image;

  QPainter p(&image);
  const QFont font = PlotFont(look.fontPixels);
  const QFontMetricsF m(font);
  p.setFont(font);
  const double gap = m.height() / 4;
  const double w = look.lineWidth;

  p.fillRect(area, palette::White);
  const double band = DebriefBandDegrees(o);
  p.fillRect(QRectF(frame.AtDegrees(0, band), frame.AtDegrees(sc.seconds, -band)),
             palette::ToleranceBand);

  // The course, the events' times and the time ticks.
  p.setPen(QPen(palette::Gray, w));
  p.drawLine(frame.AtDegrees(0, 0), frame.AtDegrees(sc.seconds, 0));
  QPen dotted(palette::Gray, w, Qt::DotLine);
  p.setPen(dotted);
  for (const ExerciseEvent& e : o.events)
    p.drawLine(QPointF(frame.AtDegrees(e.seconds, 0).x(), area.top()),
               QPointF(frame.AtDegrees(e.seconds, 0).x(), area.bottom()));

  p.setPen(palette::Black);
  for (double t = 0; t <= sc.seconds + 1e-9; t += sc.tickSeconds) {
    const double x = frame.AtDegrees(t, 0).x();
    p.drawLine(QPointF(x, area.bottom()), QPointF(x, area.bottom() + gap));
    const QString text = ChronometerText(t);
    const double tw = m.horizontalAdvance(text);
    const double tx = std::clamp(x - tw / 2, 0.0, look.size.width() - tw);
    p.drawText(QPointF(tx, area.bottom() + gap + m.ascent()), text);
  }

  // The axes' figures: degrees on the left, miles on the right.
  for (double k : {1.0, 0.0, -1.0}) {
    const double y = frame.AtDegrees(0, k * sc.degrees).y();
    const double baseline = std::clamp(y + m.ascent() / 2 - m.descent() / 2, m.ascent(),
                                       look.size.height() - m.descent());
    const QString deg = AxisNumber(k * sc.degrees, true) + QStringLiteral("°");
    p.drawText(QPointF(area.left() - gap - m.horizontalAdvance(deg), baseline), deg);
    const QString nm = AxisNumber(k * sc.nm, true) + QStringLiteral("\u00a0NM");
    p.drawText(QPointF(area.right() + gap, baseline), nm);
  }

  p.setPen(palette::Black);
  p.setBrush(Qt::NoBrush);
  p.drawRect(area);

  // The traces, clipped to the frame: the miles across, then the degrees by
  // phase, faint inside the cone.
  p.save();
  p.setClipRect(area);
  p.setRenderHint(QPainter::Antialiasing, true);
  const FlightRecord& r = o.record;
  QPen across(palette::CrossTrackTrace, w, Qt::DashLine, Qt::FlatCap, Qt::RoundJoin);
  p.setPen(across);
  QPolygonF miles;
  for (const FlightSample& s : r)
    miles << frame.AtNm(s.seconds, DeviationRightNm(o.exercise, s.position));
  p.drawPolyline(miles);
  for (std::size_t i = 0; i + 1 < r.size(); ++i) {
    QColor c = PhaseColour(PhaseAt(o.events, r[i].seconds));
    if (InCone(r[i]) || InCone(r[i + 1])) c = Faint(c);
    p.setPen(QPen(c, 1.5 * w, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(
        frame.AtDegrees(r[i].seconds, DeviationRightDegrees(o.exercise, r[i].position)),
        frame.AtDegrees(r[i + 1].seconds, DeviationRightDegrees(o.exercise, r[i + 1].position)));
  }
  p.restore();

  // Which side is which, and the events' marks along the top.
  p.setPen(palette::Gray);
  p.drawText(QPointF(area.left() + gap, area.top() + gap + m.ascent()), QStringLiteral("à droite"));
  p.drawText(QPointF(area.left() + gap, area.bottom() - gap - m.descent()),
             QStringLiteral("à gauche"));
  p.setRenderHint(QPainter::Antialiasing, true);
  const double radius = m.height() / 3;
  for (const ExerciseEvent& e : o.events)
    DrawEventMark(p, QPointF(frame.AtDegrees(e.seconds, 0).x(), area.top()), e.kind, radius, 1);

  LayOutLegend(&p, look, area.bottom() + m.height() + 2 * gap);
  return image;
}
