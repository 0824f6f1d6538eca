// The handlers through which the student flies: keys, throttle, pause, the
// VMC/IMC exercise and a click on the chart. They only change the state and
// the captions; the next tick moves the aircraft and draws.

#include <QDateTime>
#include <random>

#include "instruments/knobs.h"
#include "nav/radios.h"
#include "simulator/form1.h"
#include "simulator/radioboxes.h"
#include "toolkit/palette.h"

void TForm1::FormKeyPress(QChar key) {
  SimState& s = sim_;
  const char16_t c = key.unicode();
  if (c == '?' || c == ',') close();
  if (c == 27) close();
  if (c == ':') SwapNavFrequencies(s);
  if (c == ';') SwapAdfFrequencies(s.Radios);
  if (c == '6') s.HeadingMarker += 1;
  if (c == '4') s.HeadingMarker -= 1;
  if (c == '9') s.HeadingMarker += 5;
  if (c == '7') s.HeadingMarker -= 5;
  if (c == '8') TrackBar1->SetPosition(TrackBar1->Position() - 1);
  if (c == '2') TrackBar1->SetPosition(TrackBar1->Position() + 1);
  s.Throttle = 8 - TrackBar1->Position();
  if (c == '5') s.Running = s.Running == 0 ? 1 : 0;
  if (c == 'i' || c == 'I') StepAdfStandby(s.Radios);
  if (c == 'k' || c == 'K') StepAdfStandby(s.Radios);
  if (c == 'r' || c == 'R') StepObsUp(s, *this, 2);
  if (c == 'f' || c == 'F') StepObsDown(s, *this, 2);
  if (c == 'p' || c == 'P') s.HeadingMarker += 5;
  if (c == 'm' || c == 'M') s.HeadingMarker -= 5;
  ShowRadioFrequencies(s.Radios, *this);
  // A key that flies the aircraft takes the estimate's result off the chart.
  if (QStringView(u"6497825pPmM").contains(key)) DismissEstimateMarks();
}

void TForm1::FormKeyDown(int virtualKey) {
  SimState& s = sim_;
  if (virtualKey == 39) s.HeadingMarker += 1;
  if (virtualKey == 37) s.HeadingMarker -= 1;
  if (virtualKey == 38) TrackBar1->SetPosition(TrackBar1->Position() - 1);
  if (virtualKey == 40) TrackBar1->SetPosition(TrackBar1->Position() + 1);
  s.Throttle = 8 - TrackBar1->Position();
  if (virtualKey >= 37 && virtualKey <= 40) DismissEstimateMarks();
}

// Both the press and the release of an arrow act.
void TForm1::FormKeyUp(int virtualKey) {
  FormKeyDown(virtualKey);
}

void TForm1::TrackBar1Change() {
  sim_.Throttle = 8 - TrackBar1->Position();
  BitBtn4->setFocus();
  DismissEstimateMarks();
}

void TForm1::BitBtn5Click() {
  sim_.Running = sim_.Running == 0 ? 1 : 0;
  BitBtn5->SetFontColor(sim_.Running == 0 ? palette::Red : palette::Black);
}

void TForm1::BitBtn6Click() {
  SimState& s = sim_;
  s.Conditions = s.Conditions < 2 ? 2 : 1;
  if (s.Conditions == 2) {
    s.Throttle = 0;
    TrackBar1->SetPosition(8);
    // Reseeded from the clock before each use, so that every exercise starts
    // somewhere new.
    std::mt19937 random(static_cast<uint32_t>(QDateTime::currentMSecsSinceEpoch()));
    auto uniform = [&random](int min, int max) {
      return std::uniform_int_distribution<int>(min, max)(random);
    };
    // Only on the chart the screen shows: hidden under the panel or above
    // the screen, the aircraft could never be found or marked.
    const QRect area = HidingArea(
        MapMarks().visibleMap.intersected(QRect(QPoint(0, 0), Image8->size())), Image9->size());
    // Nor under a control that lies over the chart: there a Ctrl+click
    // reaches the control, not the chart. They cover a small part of it, so a
    // few draws find a clear place; should they ever cover all of it, the
    // last draw stands.
    const std::vector<QRect> controls = ControlsOverChart();
    QPoint centre;
    for (int tries = 0; tries < 1000; ++tries) {
      centre = {uniform(area.left(), area.right()), uniform(area.top(), area.bottom())};
      if (ClearOfControls(centre, Image9->size(), controls)) break;
    }
    s.AircraftX = centre.x();
    s.AircraftY = centre.y();
    s.HeadingMarker = uniform(0, 358);
    s.Heading = s.HeadingMarker;
    BitBtn6->setText("IM&C");
    // The aircraft jumped: the track starts a new segment, and the exercise
    // of the position estimate starts afresh.
    s.Track.BreakSegment();
    DismissEstimateMarks();
    StartEstimate(s.Estimate, QDateTime::currentMSecsSinceEpoch());
  } else {
    BitBtn6->setText("&VMC");
    s.ForceRedraw = 1;
    ScoreEstimate(s.Estimate, LayoutWidth());
  }
}

void TForm1::Image8MouseDown(Qt::MouseButton, int x, int y) {
  sim_.AircraftX = x;
  sim_.AircraftY = y;
  sim_.ForceRedraw = 1;
  sim_.Track.BreakSegment();
  DismissEstimate(sim_.Estimate);
}

bool TForm1::Image8EstimateClick(int x, int y) {
  SimState& s = sim_;
  if (s.Conditions < 2 || !(Image8->Modifiers() & Qt::ControlModifier)) return false;
  MarkEstimate(s.Estimate, QPointF(x, y), {s.AircraftX, s.AircraftY},
               QDateTime::currentMSecsSinceEpoch());
  s.ForceRedraw = 1;
  return true;
}

void TForm1::DismissEstimateMarks() {
  if (DismissEstimate(sim_.Estimate)) sim_.ForceRedraw = 1;
}

void TForm1::Image8MouseUp(Qt::MouseButton button, int x, int y) {
  Image8MouseDown(button, x, y);
}
