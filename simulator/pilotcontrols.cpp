#include "simulator/pilotcontrols.h"

#include <QDateTime>

#include <random>
#include <utility>

#include "nav/radios.h"
#include "sim/estimate.h"
#include "sim/simstate.h"
#include "toolkit/controls.h"
#include "toolkit/palette.h"

PilotControls::PilotControls(SimState& state, PilotParts parts)
    : s_(state), parts_(std::move(parts)) {}

void PilotControls::SyncThrottle() {
  s_.Throttle = 8 - parts_.throttle->Position();
}

void PilotControls::KeyPress(QChar key) {
  SimState& s = s_;
  TrackBar& lever = *parts_.throttle;
  const char16_t c = key.unicode();
  if (c == '?' || c == ',') parts_.close();
  if (c == 27) parts_.close();
  if (c == ':') SwapNavFrequencies(s);
  if (c == ';') SwapAdfFrequencies(s.Radios);
  if (c == '6') s.HeadingMarker += 1;
  if (c == '4') s.HeadingMarker -= 1;
  if (c == '9') s.HeadingMarker += 5;
  if (c == '7') s.HeadingMarker -= 5;
  if (c == '8') lever.SetPosition(lever.Position() - 1);
  if (c == '2') lever.SetPosition(lever.Position() + 1);
  SyncThrottle();
  if (c == '5') s.Running = s.Running == 0 ? 1 : 0;
  if (c == 'i' || c == 'I') StepAdfStandby(s.Radios);
  if (c == 'k' || c == 'K') StepAdfStandby(s.Radios);
  if (c == 'r' || c == 'R') parts_.turnObs(2);
  if (c == 'f' || c == 'F') parts_.turnObs(-2);
  if (c == 'p' || c == 'P') s.HeadingMarker += 5;
  if (c == 'm' || c == 'M') s.HeadingMarker -= 5;
  parts_.showFrequencies();
  // A key that flies the aircraft takes the estimate's result off the chart.
  if (QStringView(u"6497825pPmM").contains(key)) DismissEstimateMarks();
}

void PilotControls::KeyDown(int virtualKey) {
  TrackBar& lever = *parts_.throttle;
  if (virtualKey == 39) s_.HeadingMarker += 1;
  if (virtualKey == 37) s_.HeadingMarker -= 1;
  if (virtualKey == 38) lever.SetPosition(lever.Position() - 1);
  if (virtualKey == 40) lever.SetPosition(lever.Position() + 1);
  SyncThrottle();
  if (virtualKey >= 37 && virtualKey <= 40) DismissEstimateMarks();
}

void PilotControls::ThrottleMoved() {
  SyncThrottle();
  parts_.afterThrottle->setFocus();
  DismissEstimateMarks();
}

int64_t PilotControls::Now() const {
  return parts_.now ? parts_.now() : QDateTime::currentMSecsSinceEpoch();
}

void PilotControls::PauseClicked() {
  s_.Running = s_.Running == 0 ? 1 : 0;
  parts_.pause->SetFontColor(s_.Running == 0 ? palette::Red : palette::Black);
}

void PilotControls::ConditionsClicked(const ChartGeometry& chart) {
  SimState& s = s_;
  s.Conditions = s.Conditions < 2 ? 2 : 1;
  if (s.Conditions == 2) {
    s.Throttle = 0;
    parts_.throttle->SetPosition(8);
    // Reseeded from the clock before each use, so that every exercise starts
    // somewhere new.
    std::mt19937 random(static_cast<uint32_t>(Now()));
    auto uniform = [&random](int min, int max) {
      return std::uniform_int_distribution<int>(min, max)(random);
    };
    // Only on the chart the screen shows: hidden under the panel or above
    // the screen, the aircraft could never be found or marked.
    const QRect area = HidingArea(chart.visibleMap, chart.symbol);
    // Nor under a control that lies over the chart: there a Ctrl+click
    // reaches the control, not the chart. They cover a small part of it, so a
    // few draws find a clear place; should they ever cover all of it, the
    // last draw stands.
    QPoint centre;
    for (int tries = 0; tries < 1000; ++tries) {
      centre = {uniform(area.left(), area.right()), uniform(area.top(), area.bottom())};
      if (ClearOfControls(centre, chart.symbol, chart.controlsOver)) break;
    }
    s.AircraftX = centre.x();
    s.AircraftY = centre.y();
    s.HeadingMarker = uniform(0, 358);
    s.Heading = s.HeadingMarker;
    parts_.conditions->setText("IM&C");
    // The aircraft jumped: the track starts a new segment, and the exercise
    // of the position estimate starts afresh.
    s.Track.BreakSegment();
    DismissEstimateMarks();
    StartEstimate(s.Estimate, Now());
  } else {
    parts_.conditions->setText("&VMC");
    s.ForceRedraw = 1;
    ScoreEstimate(s.Estimate, chart.layoutWidth);
  }
}

void PilotControls::ChartClicked(QPointF at) {
  s_.AircraftX = at.x();
  s_.AircraftY = at.y();
  s_.ForceRedraw = 1;
  s_.Track.BreakSegment();
  DismissEstimate(s_.Estimate);
}

bool PilotControls::EstimateClick(QPointF at, Qt::KeyboardModifiers modifiers) {
  SimState& s = s_;
  if (s.Conditions < 2 || !(modifiers & Qt::ControlModifier)) return false;
  MarkEstimate(s.Estimate, at, {s.AircraftX, s.AircraftY}, Now());
  s.ForceRedraw = 1;
  return true;
}

void PilotControls::DismissEstimateMarks() {
  if (DismissEstimate(s_.Estimate)) s_.ForceRedraw = 1;
}
