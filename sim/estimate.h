#pragma once
// "Où suis-je ?": in IMC the student marks on the chart, with Ctrl and a
// click, where they believe the hidden aircraft is; back in VMC the chart
// shows the estimate, the true position and the distance between them, in
// the nautical miles of the DME, with the count and mean of the run's tries.

#include <QPointF>
#include <QRect>
#include <QString>

#include <cstdint>
#include <vector>

// Distance in nautical miles between two points of the map, on the DME's
// scale (NauticalMilesPerPixel).
double EstimateErrorNm(QPointF estimate, QPointF truePosition, int layoutWidth);

// "Écart : 3,2 NM", one decimal, French decimal comma.
QString EstimateErrorText(double nm);
// "3 essais, écart moyen 2,4 NM" ("1 essai, ..." for the first).
QString EstimateSummaryText(std::size_t tries, double meanNm);

struct EstimateResult {
  double errorNm;
  double secondsToEstimate;  // from the start of the IMC exercise to the mark
};

// Where the IMC exercise may hide the aircraft's centre: the part of the
// chart the screen shows (between its top and the instrument panel), less the
// symbol's half-size along each edge, so that the student can always set a
// cross on it and sees it whole back in VMC. Never empty: a chart too small
// for the symbol leaves its centre.
QRect HidingArea(QRect visibleMap, QSize symbol);

// The symbol drawn around a centre as the tick places it: its top-left
// corner half its size (rounded down) above and left of the centre.
QRect SymbolAround(QPoint centre, QSize symbol);
// True when the symbol around this centre lies clear of every control over
// the chart (map pixels): over a button a Ctrl+click would press the button
// and never reach the chart to mark the estimate.
bool ClearOfControls(QPoint centre, QSize symbol, const std::vector<QRect>& controls);

// The exercise's state, for the run.
struct PositionEstimate {
  bool marked = false;       // a cross is set in this IMC exercise
  bool resultShown = false;  // the result is on the chart until another action
  QPointF cross;             // map pixels
  QPointF truePosition;      // where the aircraft was when the cross was marked
  int64_t imcStartMs = 0;
  int64_t markMs = 0;
  std::vector<EstimateResult> results;

  // True while the chart carries marks of the exercise.
  bool HasMarks(uint8_t conditions) const { return (marked && conditions >= 2) || resultShown; }
  double MeanErrorNm() const;
};

// The IMC exercise starts: the marks of the last one go.
void StartEstimate(PositionEstimate& e, int64_t nowMs);
// A Ctrl+click in IMC: the cross goes there (a new click moves it), and the
// aircraft's position at that moment is kept with it: the student estimated
// where it was then, not where it will have flown by the return to VMC.
void MarkEstimate(PositionEstimate& e, QPointF at, QPointF truePosition, int64_t nowMs);
// Back to VMC: with a cross marked, the result is scored against the position
// kept with the mark and shown. Returns true when there is a result to show.
bool ScoreEstimate(PositionEstimate& e, int layoutWidth);
// Any other action: the marks go at the next repaint. Returns true when there
// were marks to take away.
bool DismissEstimate(PositionEstimate& e);
