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
// The ground track: a dark grey, apart from the chart's black ink and from
// the overlay's colours.
inline const QColor TrackInk{40, 40, 40};
// Around a layout narrower than the screen.
inline const QColor Backdrop{40, 42, 46};
}  // namespace palette
