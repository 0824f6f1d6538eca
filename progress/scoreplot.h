#pragma once
// The score over time, one series a pattern: each finished exercise is one
// step along the time axis, oldest on the left, so that a session's dozen
// exercises spread out as evenly as a week's; the axis is labelled with the
// days they were flown. The score runs from 0 at the bottom to 100 at the
// top, the pass mark drawn across, and a legend names each pattern by its
// colour and mark. Drawn once into an image at its final size.

#include <QColor>
#include <QImage>
#include <QPointF>
#include <QRectF>
#include <QSize>
#include <QString>

#include <vector>

#include "progress/result.h"
#include "toolkit/layout.h"

// One pattern's results in time order: each point is the result's place
// among all results (0 the oldest) and its score.
struct ScoreSeries {
  QString pattern;
  std::vector<QPointF> points;
};

// The results grouped by pattern, in time order (results recorded at the
// same time keep the order given): the patterns in the order the trainer
// offers them, then any other in the order met.
std::vector<ScoreSeries> SeriesOf(const std::vector<ExerciseResult>& results);

// A pattern's colour on the plot and in its legend.
QColor PatternColour(const QString& pattern);

// Where a point of a series lies in the plot's frame (layout pixels): the
// place's step centred in the frame's width of `count` steps, the score
// from the bottom edge (0) to the top edge (100).
QPointF PlotPoint(const QRectF& frame, double place, int count, double score);

// The frame the scores are drawn in, inside an image of `size` whose fonts
// are those of the ratio.
QRectF PlotFrame(QSize size, ScaleRatio ratio);

// The plot of these results (in any order) on the panel's grey, `size`
// layout pixels at the images' pixel ratio; texts and lines at the ratio
// of the layout `layoutWidth` wide.
QImage DrawScorePlot(const std::vector<ExerciseResult>& results, QSize size, ScaleRatio ratio,
                     int layoutWidth);
