#pragma once
// The named colours of the windows and drawings, in one place.

#include <QColor>

namespace palette {
inline const QColor Black{0, 0, 0};
inline const QColor White{255, 255, 255};
inline const QColor Gray{128, 128, 128};
inline const QColor Red{255, 0, 0};
inline const QColor Lime{0, 255, 0};
inline const QColor Green{0, 128, 0};
inline const QColor Blue{0, 0, 255};
inline const QColor Yellow{255, 255, 0};
inline const QColor Purple{128, 0, 128};
inline const QColor WindowText{0, 0, 0};
// A panel's choice button: its caption red while the choice is the active one.
inline QColor ChoiceCaption(bool active) {
  return active ? Red : Black;
}
// The ground track: a dark grey, apart from the chart's black ink and from
// the overlay's colours.
inline const QColor TrackInk{40, 40, 40};
// The debrief: the course judged on the chart, the flown track and the
// deviation plot by phase of the flight, the plot's tolerance band and its
// cross-track trace, and the verdict of each criterion.
inline const QColor ExerciseCourse{200, 0, 200};
inline const QColor PhaseApproach{0, 90, 220};
inline const QColor PhaseIntercepting{225, 115, 0};
inline const QColor PhaseTracking{0, 150, 60};
inline const QColor PhaseAfterPassage{0, 150, 170};
inline const QColor ToleranceBand{205, 235, 205};
inline const QColor CrossTrackTrace{90, 90, 90};
inline const QColor CriterionPassed{0, 100, 0};
inline const QColor CriterionFailed{170, 0, 0};
// Around a layout narrower than the screen.
inline const QColor Backdrop{40, 42, 46};
}  // namespace palette
