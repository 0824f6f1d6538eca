#pragma once
// The quiz's truth on the chart once a question is answered: a line from the
// station to the aircraft, labelled with the right answer ("radial 047").
// Drawn only while the quiz shows a truth; without one the map is as ever.

#include <QPointF>
#include <QRect>
#include <QString>

#include <optional>

#include "map/maplayer.h"

class QPainter;

struct QuizTruth {
  QPointF station;   // map layout pixels
  QPointF aircraft;  // map layout pixels
  QString label;
  bool operator==(const QuizTruth&) const = default;
};

// Draws the line and its label, the label kept inside the visible map.
void DrawQuizTruth(QPainter& p, const QuizTruth& truth, const MapMarksLook& look);
// The rectangle the line and the label cover, for partial repaints.
QRect QuizTruthRect(const QuizTruth& truth, const MapMarksLook& look);

// The truth's layer, above the ground track: composed whole wherever a
// repaint meets it (antialiased line and text).
class QuizLayer : public MapLayer {
 public:
  LayerChange Change(const MapScene& scene) override;
  QRect Uncut(const MapScene& scene) const override;
  void Compose(const MapScene& scene, Canvas& map, const QRect& device) override;
  void Shown(const MapScene& scene) override;

 private:
  std::optional<QuizTruth> shown_;  // as the view showed it
  QRect shownRect_;
};
