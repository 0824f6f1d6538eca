#include "config/windpanel.h"

#include <QEvent>
#include <QEventLoop>
#include <QPainter>

#include <array>

#include "sim/wind.h"
#include "simulator/form1.h"
#include "toolkit/fonts.h"
#include "toolkit/mouseshield.h"
#include "toolkit/palette.h"

namespace {

const char* const Times = SerifFace;

// The panel's design size, in the configuration panel's units.
constexpr int DesignWidth = 236, DesignHeight = 124;

}  // namespace

void ShowWindOnChart(SimState& s, TForm1& f) {
  const ScaleRatio r = f.Ratio();
  const QRect visible = f.MapMarks().visibleMap;
  const QRect corner = WindMarkCorner(f.Image8->width(), visible.bottom() + 1, r);
  DrawWindMark(s.MapBackground, s.WindChartCorner, corner, s.WindFrom, s.WindSpeed, r(13));
  s.Track.BackgroundChanged();
  s.ForceRedraw = 1;
}

WindPanel::WindPanel(SimState& state, TForm1& form1, ScaleRatio ratio, QPoint topLeft,
                     KeyPreview* returnKeys)
    : QWidget(form1.Client()), sim_(state), form1_(form1), returnKeys_(returnKeys) {
  hide();
  DesignLayout& L = layout_;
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
  Ok = L.Place(new Button(this, "O&K "), 148, 88, 81, 29);
  Ok->SetGlyph(QStyle::SP_DialogOkButton);
  L.Scale(ratio);
  setGeometry(topLeft.x(), topLeft.y(), ratio(DesignWidth), ratio(DesignHeight));

  connect(DirectionDown, &QPushButton::clicked, this, &WindPanel::DirectionDownClick);
  connect(DirectionUp, &QPushButton::clicked, this, &WindPanel::DirectionUpClick);
  connect(SpeedDown, &QPushButton::clicked, this, &WindPanel::SpeedDownClick);
  connect(SpeedUp, &QPushButton::clicked, this, &WindPanel::SpeedUpClick);
  connect(NoWind, &QPushButton::clicked, this, &WindPanel::NoWindClick);
  connect(Ok, &QPushButton::clicked, this, &WindPanel::OkClick);

  shield_ = new MouseShield(form1.Client());
  keys_ = new KeyPreview(this);
  keys_->onKeyPress = [this](QChar c) {
    if (c == '\r' || c == '\n')
      Ok->click();
    else
      FormKeyPress(c);
  };
  keys_->onKeyDown = [this](int vk) { FormKeyDown(vk); };
  ShowWind();
}

WindPanel::~WindPanel() {
  delete shield_.data();
}

void WindPanel::ShowModal() {
  if (modalLoop_) return;
  focusBefore_ = form1_.focusWidget();
  ShowWind();
  shield_->setGeometry(parentWidget()->rect());
  shield_->show();
  shield_->raise();
  show();
  raise();
  form1_.Keys()->SetOverride(keys_);
  Ok->setFocus(Qt::TabFocusReason);
  QEventLoop loop;
  modalLoop_ = &loop;
  loop.exec();
  modalLoop_ = nullptr;
}

void WindPanel::Close() {
  hide();
  shield_->hide();
  form1_.Keys()->SetOverride(returnKeys_);
  if (focusBefore_) focusBefore_->setFocus(Qt::OtherFocusReason);
  if (modalLoop_) modalLoop_->quit();
}

void WindPanel::FormKeyPress(QChar key) {
  if (key.unicode() == 27) Close();
}

void WindPanel::FormKeyDown(int virtualKey) {
  if (virtualKey == 37) DirectionDownClick();
  if (virtualKey == 39) DirectionUpClick();
  if (virtualKey == 38) SpeedUpClick();
  if (virtualKey == 40) SpeedDownClick();
}

void WindPanel::SetWind(int32_t from, int32_t kt) {
  if (from == sim_.WindFrom && kt == sim_.WindSpeed) return;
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

void WindPanel::NoWindClick() {
  SetWind(0, 0);
}

void WindPanel::OkClick() {
  Close();
}

void WindPanel::ShowWind() {
  CaptionLabel->SetCaption(WindCaption(sim_.WindFrom, sim_.WindSpeed));
  DirectionValue->SetCaption(QStringLiteral("%1°").arg(sim_.WindFrom, 3, 10, QChar('0')));
  SpeedValue->SetCaption(QStringLiteral("%1 kt").arg(sim_.WindSpeed));
}

bool WindPanel::focusNextPrevChild(bool next) {
  const std::array<Button*, 6> order{DirectionDown, DirectionUp, SpeedDown, SpeedUp, NoWind, Ok};
  int at = next ? -1 : 0;
  for (int i = 0; i < 6; ++i)
    if (order[i] == focusWidget()) at = i;
  const int n = static_cast<int>(order.size());
  order[((at + (next ? 1 : -1)) % n + n) % n]->setFocus(next ? Qt::TabFocusReason
                                                             : Qt::BacktabFocusReason);
  return true;
}

void WindPanel::paintEvent(QPaintEvent*) {
  // The configuration panel's grey, with a raised edge to lift it off it.
  QPainter p(this);
  p.fillRect(rect(), palette::Gray);
  p.setPen(palette::White);
  p.drawLine(0, 0, width() - 1, 0);
  p.drawLine(0, 0, 0, height() - 1);
  p.setPen(palette::Black);
  p.drawLine(0, height() - 1, width() - 1, height() - 1);
  p.drawLine(width() - 1, 0, width() - 1, height() - 1);
}
