/*
 * Turns a list of results into one finished chart image. SeriesOf sorts the results by time and
 * gives each its place, PlotFrame sets margins from the font's measures, and PlotPoint maps place
 * and score into that frame. DrawScorePlot joins them, painting from back to front: frame and
 * ticks, pass mark, days, lines, marks, legend. The day labels and the series are sorted
 * separately, so both sorts must keep the same stable time order.
 */
#include "progress/scoreplot.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <array>
#include <numeric>

#include "exercises/criteria.h"
#include "toolkit/deviceimage.h"
#include "toolkit/fonts.h"
#include "toolkit/palette.h"

namespace {

// The patterns in the order the trainer offers them.
constexpr std::array<const char*, 5> PatternOrder{"Bases", "TTI", "TRI", "DRI", "Attente"};

constexpr int FontPixels = 11;  // design pixels, the panels' own

// An unknown pattern gets 5, one past the last rank, which sorts it behind the known ones and
// sends PatternColour to its fallback. The match is case-sensitive.
int OrderOf(const QString& pattern) {
  for (size_t i = 0; i < PatternOrder.size(); ++i)
    if (pattern == QLatin1String(PatternOrder[i])) return static_cast<int>(i);
  return static_cast<int>(PatternOrder.size());
}

QFont PlotFont(ScaleRatio ratio) {
  return DesignFont(UiFace, ratio(PixelsToPoints(FontPixels)));
}

// A mark of its own for each series, so that the patterns stay apart
// without their colours.
void DrawMark(QPainter& p, QPointF at, double radius, size_t series, QColor colour) {
  p.setBrush(colour);
  p.setPen(QPen(colour, 1));
  const double r = radius;
  // A fifth series wraps round to the circle (4 % 4 is 0), so only its colour tells it from the
  // first.
  switch (series % 4) {
    case 0:
      p.drawEllipse(at, r, r);
      break;
    case 1:
      p.drawRect(QRectF(at.x() - r, at.y() - r, 2 * r, 2 * r));
      break;
    case 2:
      p.drawPolygon(QPolygonF{{at.x(), at.y() - 1.2 * r},
                              {at.x() + 1.2 * r, at.y() + r},
                              {at.x() - 1.2 * r, at.y() + r}});
      break;
    default:
      // Stretched beyond the radius to 3.38 r² of area, near the circle's 3.14 r²; unstretched,
      // the diamond would cover only 2 r² and look smaller.
      p.drawPolygon(QPolygonF{{at.x(), at.y() - 1.3 * r},
                              {at.x() + 1.3 * r, at.y()},
                              {at.x(), at.y() + 1.3 * r},
                              {at.x() - 1.3 * r, at.y()}});
      break;
  }
}

QPen PassMarkPen(double width) {
  QPen pen(palette::Black, width);
  pen.setStyle(Qt::DashLine);
  return pen;
}

}  // namespace

std::vector<ScoreSeries> SeriesOf(const std::vector<ExerciseResult>& results) {
  std::vector<size_t> order(results.size());
  std::iota(order.begin(), order.end(), 0);
  // Sorts indices, so that the results are not copied and the caller's order stays untouched.
  std::stable_sort(order.begin(), order.end(),
                   [&](size_t a, size_t b) { return results[a].when < results[b].when; });
  std::vector<ScoreSeries> series;
  // With patterns A, B, A in time order, A gets points at places 0 and 2 and B one at 1: places
  // count across the patterns, not within one.
  for (size_t place = 0; place < order.size(); ++place) {
    const ExerciseResult& r = results[order[place]];
    auto s = std::find_if(series.begin(), series.end(),
                          [&](const ScoreSeries& x) { return x.pattern == r.pattern; });
    if (s == series.end()) s = series.insert(series.end(), ScoreSeries{r.pattern, {}});
    s->points.emplace_back(static_cast<double>(place), r.score);
  }
  // Unknown patterns share rank 5; the stable sort keeps them in the order met.
  std::stable_sort(series.begin(), series.end(), [](const ScoreSeries& a, const ScoreSeries& b) {
    return OrderOf(a.pattern) < OrderOf(b.pattern);
  });
  return series;
}

QColor PatternColour(const QString& pattern) {
  // Indexed by the rank from OrderOf, so the colours must stay in PatternOrder's order.
  static const std::array<QColor, 5> colours{palette::Blue, palette::Green, palette::Purple,
                                             palette::Red, palette::Black};
  const int i = OrderOf(pattern);
  return i < static_cast<int>(colours.size()) ? colours[static_cast<size_t>(i)] : palette::TrackInk;
}

QPointF PlotPoint(const QRectF& frame, double place, int count, double score) {
  // At least one step, so that an empty plot does not divide by zero.
  const double step = frame.width() / std::max(count, 1);
  // In a frame 400 wide with 4 results a step is 100: place 0 lies 50 from the left, place 3 lies
  // 350. Scores outside 0 to 100 are held on the frame's edge.
  return {frame.left() + (place + 0.5) * step,
          frame.bottom() - std::clamp(score, 0.0, 100.0) / 100 * frame.height()};
}

QRectF PlotFrame(QSize size, ScaleRatio ratio) {
  const QFontMetricsF fm(PlotFont(ratio));
  const double h = fm.height();
  const double left = fm.horizontalAdvance(QStringLiteral("100")) + 0.8 * h;
  // The legend's row above, the days' row below.
  return QRectF(left, 1.6 * h, size.width() - left - 0.6 * h, size.height() - 3.2 * h);
}

QImage DrawScorePlot(const std::vector<ExerciseResult>& results, QSize size, ScaleRatio ratio,
                     int layoutWidth) {
  QImage image = LayoutImage(size, QImage::Format_ARGB32_Premultiplied);
  image.fill(palette::Gray);
  QPainter p(&image);
  // The frame, the ticks and the pass mark sharp on whole pixels; the
  // series smoothed.
  p.setRenderHint(QPainter::TextAntialiasing);
  const QFont font = PlotFont(ratio);
  p.setFont(font);
  const QFontMetricsF fm(font);
  const double h = fm.height();
  const double line = LayoutLineWidth(layoutWidth, image.devicePixelRatio());
  const QRectF frame = PlotFrame(size, ratio);
  const int count = static_cast<int>(results.size());

  p.fillRect(frame, palette::White);
  p.setPen(QPen(palette::WindowText, line));
  p.setBrush(Qt::NoBrush);
  p.drawRect(frame);
  for (int score = 0; score <= 100; score += 25) {
    // Only y is used, so the place and count do not matter here.
    const double y = PlotPoint(frame, 0, 1, score).y();
    p.drawLine(QPointF(frame.left() - 0.3 * h, y), QPointF(frame.left(), y));
    p.drawText(QRectF(0, y - h / 2, frame.left() - 0.4 * h, h), Qt::AlignRight | Qt::AlignVCenter,
               QString::number(score));
  }
  const double passY = PlotPoint(frame, 0, 1, PassMark).y();
  p.setPen(PassMarkPen(line));
  p.drawLine(QPointF(frame.left(), passY), QPointF(frame.right(), passY));

  // The days under the axis, where a new one starts and there is room.
  std::vector<QDateTime> times;
  for (const ExerciseResult& r : results) times.push_back(r.when);
  // Sorted as SeriesOf sorts, so that time i belongs to the point at place i.
  std::stable_sort(times.begin(), times.end());
  p.setPen(palette::WindowText);
  double freeFrom = -1e9;
  QDate lastDay;
  for (int i = 0; i < count; ++i) {
    const QDate day = times[static_cast<size_t>(i)].date();
    // Without the test on i, an invalid first date would equal the still empty lastDay and lose
    // its tick.
    if (i > 0 && day == lastDay) continue;
    // Noted before the room check, so that a day skipped for want of room is not tried again at
    // its later results.
    lastDay = day;
    const QString text = day.isValid() ? day.toString(QStringLiteral("dd/MM")) : QString();
    const double x = PlotPoint(frame, i, count, 0).x();
    const double w = fm.horizontalAdvance(text);
    // Held inside the image: near an edge the text moves off centre while its tick stays at x.
    const double left = std::clamp(x - w / 2, 0.0, size.width() - w);
    if (left < freeFrom) continue;
    p.drawLine(QPointF(x, frame.bottom()), QPointF(x, frame.bottom() + 0.3 * h));
    p.drawText(QRectF(left, frame.bottom() + 0.3 * h, w + 1, h), Qt::AlignLeft | Qt::AlignTop,
               text);
    freeFrom = left + w + 0.8 * h;
  }

  p.setRenderHint(QPainter::Antialiasing);
  const std::vector<ScoreSeries> series = SeriesOf(results);
  const double radius = std::max(0.22 * h, 2.0);
  // Every line first, then every mark over them, so that no line hides a score.
  std::vector<QPolygonF> paths;
  for (const ScoreSeries& s : series) {
    QPolygonF path;
    for (const QPointF& pt : s.points) path << PlotPoint(frame, pt.x(), count, pt.y());
    p.setPen(QPen(PatternColour(s.pattern), line));
    p.setBrush(Qt::NoBrush);
    p.drawPolyline(path);
    paths.push_back(path);
  }
  for (size_t s = 0; s < series.size(); ++s)
    for (const QPointF& at : paths[s]) DrawMark(p, at, radius, s, PatternColour(series[s].pattern));

  // The legend, right-aligned above the frame: each pattern, then the pass
  // mark's dashes.
  const QString passText = QStringLiteral("Seuil de réussite (%1)").arg(PassMark);
  const double sample = 1.6 * h, gap = 0.8 * h;
  // Right alignment needs the whole width first. These terms must match the steps x takes below,
  // or the legend misses the frame's right edge.
  double width = sample + 0.3 * h + fm.horizontalAdvance(passText);
  for (const ScoreSeries& s : series)
    width += gap + 2 * radius + 0.3 * h + fm.horizontalAdvance(s.pattern);
  double x = frame.right() - width;
  const double y = 0.8 * h;
  for (size_t s = 0; s < series.size(); ++s) {
    const QColor colour = PatternColour(series[s].pattern);
    DrawMark(p, QPointF(x + radius, y), radius, s, colour);
    x += 2 * radius + 0.3 * h;
    // DrawMark leaves the pen in the series' colour.
    p.setPen(palette::WindowText);
    const double w = fm.horizontalAdvance(series[s].pattern);
    p.drawText(QRectF(x, y - h / 2, w + 1, h), Qt::AlignLeft | Qt::AlignVCenter, series[s].pattern);
    x += w + gap;
  }
  p.setPen(PassMarkPen(line));
  // Unsmoothed like the pass mark in the frame, which is drawn before antialiasing is switched on.
  p.setRenderHint(QPainter::Antialiasing, false);
  p.drawLine(QPointF(x, y), QPointF(x + sample, y));
  x += sample + 0.3 * h;
  p.setPen(palette::WindowText);
  p.drawText(QRectF(x, y - h / 2, fm.horizontalAdvance(passText) + 1, h),
             Qt::AlignLeft | Qt::AlignVCenter, passText);
  return image;
}
