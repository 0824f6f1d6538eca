/*
 * Lets the student set the wind in steps of direction and speed, and keeps the chart's wind mark
 * and the panel's texts in line with it. Buttons and arrow keys lead to the same click handlers,
 * which compute a new direction or speed and hand both values to SetWind. That method stores them
 * in the shared simulator state, has the mark redrawn where it could look different, and rewrites
 * the labels. The wind lives in that state alone, so the panel holds no pending values.
 */
#include "config/windpanel.h"

#include "map/windmark.h"
#include "resources/pictures.h"
#include "sim/wind.h"
#include "simulator/form1.h"
#include "toolkit/fonts.h"
#include "toolkit/palette.h"

namespace {

const char* const Times = SerifFace;

// The panel's design size, in the configuration panel's units.
constexpr int DesignWidth = 236, DesignHeight = 124;

}  // namespace

// Draws the mark into the chart's background picture, then raises ForceRedraw so that the next
// tick brings the changed background to the screen.
void ShowWindOnChart(SimState& s, TForm1& f) {
  const ScaleRatio r = f.Ratio();
  const QRect visible = f.MapMarks().visibleMap;
  // QRect::bottom() is the last row inside the rectangle, so one is added to get the edge: with
  // top 0 and height 600, bottom() is 599 and the edge 600.
  const QRect corner = WindMarkCorner(f.Image8->width(), visible.bottom() + 1, r);
  DrawWindMark(f.MapImages.background, f.MapImages.windCorner, corner, s.WindFrom, s.WindSpeed,
               r(13));
  s.ForceRedraw = 1;
}

WindPanel::WindPanel(SimState& state, TForm1& form1, ScaleRatio ratio, QPoint topLeft)
    : ModalPanel(form1.Client(), form1.Keys()), sim_(state), form1_(form1) {
  DesignLayout& L = Layout();
  L.SetFont(this, UiFace, 11);
  auto label = [&](const char* caption, int left, int top, int width) {
    auto* l = L.Place(new Label(this, caption), left, top, width, 15);
    l->SetFontColor(palette::WindowText);
    L.SetFont(l, Times, 13);
    return l;
  };
  auto button = [&](const char* caption, int left, int top, int width, int height) {
    auto* b = L.Place(new Button(this, caption), left, top, width, height);
    L.SetFont(b, Times, 13);
    return b;
  };
  CaptionLabel = label("Vent nul", 12, 8, 200);
  DirectionLabel = label("Direction", 12, 38, 60);
  DirectionDown = button("-10°", 84, 34, 41, 22);
  DirectionValue = label("000°", 134, 38, 40);
  DirectionUp = button("+10°", 180, 34, 41, 22);
  SpeedLabel = label("Vitesse", 12, 62, 60);
  SpeedDown = button("-5 kt", 84, 58, 41, 22);
  SpeedValue = label("0 kt", 134, 62, 40);
  SpeedUp = button("+5 kt", 180, 58, 41, 22);
  NoWind = button("Vent &nul", 12, 90, 81, 25);
  // Built without the button helper, so it keeps the panel's own font instead of the 13 px serif.
  Ok = L.Place(new Button(this, "O&K "), 148, 88, 81, 29);
  Ok->SetGlyph(pictures::ButtonGlyph(QStyle::SP_DialogOkButton));
  ScaleAndPlace(ratio, topLeft, QSize(DesignWidth, DesignHeight));
  SetTabStops({DirectionDown, DirectionUp, SpeedDown, SpeedUp, NoWind, Ok});
  SetDefaultButton(Ok);
  KeepArrowKeys();
  // The configuration panel's grey, with a raised edge to lift it off it.
  SetRaisedEdge(true);

  connect(DirectionDown, &QPushButton::clicked, this, &WindPanel::DirectionDownClick);
  connect(DirectionUp, &QPushButton::clicked, this, &WindPanel::DirectionUpClick);
  connect(SpeedDown, &QPushButton::clicked, this, &WindPanel::SpeedDownClick);
  connect(SpeedUp, &QPushButton::clicked, this, &WindPanel::SpeedUpClick);
  connect(NoWind, &QPushButton::clicked, this, &WindPanel::NoWindClick);
  connect(Ok, &QPushButton::clicked, this, &WindPanel::OkClick);

  // Needs the labels built above; replaces their starting texts with the wind held in the state.
  ShowWind();
}

// Virtual key codes: 37 left, 39 right, 38 up, 40 down. Left and right turn the wind, up and down
// change its speed.
void WindPanel::FormKeyDown(int virtualKey) {
  if (virtualKey == 37) DirectionDownClick();
  if (virtualKey == 39) DirectionUpClick();
  if (virtualKey == 38) SpeedUpClick();
  if (virtualKey == 40) SpeedDownClick();
}

void WindPanel::SetWind(int32_t from, int32_t kt) {
  if (from == sim_.WindFrom && kt == sim_.WindSpeed) return;
  // With no wind before or after, a new direction changes only the labels, and the chart is left
  // alone. Going from 5 kt to 0 still counts, since the old mark must go.
  const bool markChanges = kt > 0 || sim_.WindSpeed > 0;
  sim_.WindFrom = from;
  sim_.WindSpeed = kt;
  if (markChanges) ShowWindOnChart(sim_, form1_);
  ShowWind();
}

void WindPanel::DirectionDownClick() {
  SetWind(StepWindDirection(sim_.WindFrom, -WindDirectionStep), sim_.WindSpeed);
}

void WindPanel::DirectionUpClick() {
  SetWind(StepWindDirection(sim_.WindFrom, WindDirectionStep), sim_.WindSpeed);
}

void WindPanel::SpeedDownClick() {
  SetWind(sim_.WindFrom, StepWindSpeed(sim_.WindSpeed, -WindSpeedStepKt));
}

void WindPanel::SpeedUpClick() {
  SetWind(sim_.WindFrom, StepWindSpeed(sim_.WindSpeed, WindSpeedStepKt));
}

// Resets the direction as well as the speed, so the next wind starts from 000°.
void WindPanel::NoWindClick() {
  SetWind(0, 0);
}

// Nothing to commit here: each press has already changed the state.
void WindPanel::OkClick() {
  Close();
}

void WindPanel::ShowWind() {
  CaptionLabel->SetCaption(WindCaption(sim_.WindFrom, sim_.WindSpeed));
  // Padded with zeros to three digits: 90 shows as "090°".
  DirectionValue->SetCaption(QStringLiteral("%1°").arg(sim_.WindFrom, 3, 10, QChar('0')));
  SpeedValue->SetCaption(QStringLiteral("%1 kt").arg(sim_.WindSpeed));
}
