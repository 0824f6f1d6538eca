#include "config/param.h"

#include <array>

#include "config/windpanel.h"
#include "realism/needles.h"
#include "resources/pictures.h"
#include "simulator/form1.h"
#include "simulator/radioboxes.h"
#include "toolkit/fonts.h"
#include "toolkit/palette.h"

namespace {

// The panel is laid out for a 611 x 149 client area and scaled, like the
// other windows, by the screen width over this width.
constexpr int DesignWidth = 640;

const char* const Times = SerifFace;

// Every letter of "Vent" is another button's access key: its own is the W of
// wind, the W of the navigator's W/V. The track button says what a press
// does, and keeps its letter in both captions.
constexpr const char* WindButtonCaption = "Vent (&W)";
constexpr const char* ShowTrackCaption = "Voi&r trace";
constexpr const char* HideTrackCaption = "Cache&r trace";

struct LabelDesign {
  Label* Tparam::*control;
  const char* caption;
  int left, top, width, height;
};

// Column headings, all in 13 px "Times New Roman", window text, transparent.
constexpr std::array<LabelDesign, 5> Labels{{
    {&Tparam::Label1, "Instruments ", 64, 8, 67, 15},
    {&Tparam::Label3, "Radiales", 544, 8, 45, 15},
    {&Tparam::Label5, "Divers ", 296, 8, 38, 15},
    {&Tparam::Label6, "Fond  de  carte ", 440, 8, 82, 15},
    {&Tparam::Label2, "Patrons", 384, 8, 41, 15},
}};

struct ButtonDesign {
  Button* Tparam::*control;
  const char* caption;
  int left, top, width, height;
  int fontPixels;  // "Times New Roman" at this height; 0: the panel's own font
  bool red;        // red from the start: a fixed choice, or the active one at start
  bool enabled;
};

// The buttons in tab order: column by column, each from the top, as the
// student reads the panel. Captions keep their trailing spaces. The disabled
// ones show choices that the trainer does not offer.
// The "Patrons" column holds five buttons a step of 22 apart, from just
// under its heading down to the rows every screen shows.
constexpr std::array<ButtonDesign, 23> Buttons{{
    {&Tparam::BitBtn3, "Direc&tionnel ", 8, 32, 89, 22, 11, true, true},
    {&Tparam::Button5, "&HSI", 8, 58, 89, 22, 11, false, true},
    {&Tparam::Button8, "HSI Rose H/S", 8, 84, 89, 22, 11, false, true},
    {&Tparam::BitBtn2, "DM&E ", 8, 110, 89, 22, 11, false, true},
    {&Tparam::BitBtn4, "&VOR ", 104, 32, 73, 22, 11, false, true},
    {&Tparam::BitBtn5, "&ADF ", 104, 58, 73, 22, 11, false, true},
    {&Tparam::BitBtn6, "RMI A&DF ", 104, 84, 73, 22, 11, false, true},
    {&Tparam::BitBtn7, "RM&I VOR ", 104, 110, 73, 22, 11, false, true},
    {&Tparam::Button7, WindButtonCaption, 280, 32, 81, 27, 13, false, true},
    {&Tparam::Button9, ShowTrackCaption, 280, 68, 81, 27, 13, false, true},
    {&Tparam::Button6, "E&ffacer trace", 280, 104, 81, 27, 13, false, true},
    {&Tparam::Button10, "Bases", 376, 25, 57, 20, 13, false, true},
    {&Tparam::Button14, "TTI", 376, 47, 57, 20, 13, false, true},
    {&Tparam::Button15, "TRI", 376, 69, 57, 20, 13, false, true},
    {&Tparam::Button16, "DRI", 376, 91, 57, 20, 13, false, true},
    {&Tparam::Button17, "Attente", 376, 113, 57, 20, 13, false, true},
    {&Tparam::BitBtn10, "VFR", 448, 32, 65, 22, 13, true, true},
    {&Tparam::Button11, "IFR", 448, 58, 65, 22, 13, false, false},
    {&Tparam::Button12, "Apch 1", 448, 84, 65, 22, 13, false, false},
    {&Tparam::Button13, "Apch 2", 448, 110, 65, 22, 13, false, false},
    {&Tparam::BitBtn8, "O&n ", 536, 32, 33, 25, 11, false, true},
    {&Tparam::BitBtn9, "&Off ", 584, 32, 41, 25, 11, false, true},
    {&Tparam::BitBtn1, "O&K ", 536, 96, 81, 33, 0, false, true},
}};

// The realism column, in the instruments' look; Tab reaches it after the
// instruments.
constexpr std::array<ButtonDesign, 4> RealismButtons{{
    {&Tparam::RealismButton, "Réa&lisme", 184, 32, 89, 22, 11, false, true},
    {&Tparam::AltitudeDown, "\u2212", 184, 58, 20, 22, 13, false, true},
    {&Tparam::AltitudeUp, "+", 253, 58, 20, 22, 13, false, true},
    {&Tparam::NightButton, "N&uit", 184, 84, 89, 22, 11, false, true},
}};
constexpr int AltitudeValueLeft = 210, AltitudeValueTop = 63;

}  // namespace

Tparam::Tparam(SimState& state, TForm1& form1)
    : ModalPanel(form1.Client(), form1.Keys()), sim_(state), form1_(form1) {
  setWindowTitle("Balise");
  BuildControls();
  BindHandlers();
}

Tparam::~Tparam() = default;

void Tparam::BuildControls() {
  DesignLayout& L = Layout();
  L.SetFont(this, UiFace, 11);
  for (const LabelDesign& d : Labels) {
    auto* label = new Label(this, d.caption);
    label->SetFontColor(palette::WindowText);
    L.Place(label, d.left, d.top, d.width, d.height);
    L.SetFont(label, Times, 13);
    this->*d.control = label;
  }
  for (const ButtonDesign& d : Buttons) {
    auto* button = new Button(this, d.caption);
    L.Place(button, d.left, d.top, d.width, d.height);
    if (d.fontPixels) L.SetFont(button, Times, d.fontPixels);
    if (d.red) button->SetFontColor(palette::Red);
    button->setEnabled(d.enabled);
    this->*d.control = button;
  }
  for (const ButtonDesign& d : RealismButtons) {
    auto* button = new Button(this, QString::fromUtf8(d.caption));
    L.Place(button, d.left, d.top, d.width, d.height);
    L.SetFont(button, Times, d.fontPixels);
    this->*d.control = button;
  }
  AltitudeValue = new Label(this, AltitudeText(sim_.AltitudeFt));
  AltitudeValue->SetFontColor(palette::WindowText);
  L.Place(AltitudeValue, AltitudeValueLeft, AltitudeValueTop, 44, 15);
  L.SetFont(AltitudeValue, Times, 11);
  RealismButton->setToolTip(QStringLiteral(
      "Le cône au-dessus du VOR, la distance oblique du DME, les aiguilles amorties, "
      "les erreurs de l'ADF"));
  AltitudeDown->setToolTip(QStringLiteral("Altitude de l'avion\u00a0: 500\u00a0ft plus bas"));
  AltitudeUp->setToolTip(QStringLiteral("Altitude de l'avion\u00a0: 500\u00a0ft plus haut"));
  NightButton->setToolTip(
      QStringLiteral("De nuit, l'aiguille de l'ADF erre au-delà de 30\u00a0NM"));

  BitBtn1->SetGlyph(pictures::ButtonGlyph(QStyle::SP_DialogOkButton));
  std::vector<Button*> stops;
  for (const ButtonDesign& d : Buttons) {
    stops.push_back(this->*d.control);
    if (d.control == &Tparam::BitBtn7)
      for (const ButtonDesign& r : RealismButtons) stops.push_back(this->*r.control);
  }
  SetTabStops(stops);
  SetDefaultButton(BitBtn1);
}

void Tparam::BindHandlers() {
  connect(BitBtn1, &QPushButton::clicked, this, &Tparam::BitBtn1Click);
  connect(BitBtn2, &QPushButton::clicked, this, &Tparam::BitBtn2Click);
  connect(BitBtn4, &QPushButton::clicked, this, &Tparam::BitBtn4Click);
  connect(BitBtn5, &QPushButton::clicked, this, &Tparam::BitBtn5Click);
  connect(BitBtn6, &QPushButton::clicked, this, &Tparam::BitBtn6Click);
  connect(BitBtn7, &QPushButton::clicked, this, &Tparam::BitBtn7Click);
  connect(BitBtn3, &QPushButton::clicked, this, &Tparam::BitBtn3Click);
  connect(Button5, &QPushButton::clicked, this, &Tparam::Button5Click);
  connect(Button8, &QPushButton::clicked, this, &Tparam::Button8Click);
  connect(BitBtn8, &QPushButton::clicked, this, &Tparam::BitBtn8Click);
  connect(BitBtn9, &QPushButton::clicked, this, &Tparam::BitBtn9Click);
  connect(Button6, &QPushButton::clicked, this, &Tparam::Button6Click);
  connect(Button7, &QPushButton::clicked, this, &Tparam::Button7Click);
  connect(Button9, &QPushButton::clicked, this, &Tparam::Button9Click);
  connect(RealismButton, &QPushButton::clicked, this, &Tparam::RealismClick);
  connect(AltitudeDown, &QPushButton::clicked, this, [this] { AltitudeStep(-AltitudeStepFt); });
  connect(AltitudeUp, &QPushButton::clicked, this, [this] { AltitudeStep(AltitudeStepFt); });
  connect(NightButton, &QPushButton::clicked, this, &Tparam::NightClick);
  for (const auto& [button, pattern] :
       {std::pair{Button10, Pattern::Bases}, std::pair{Button14, Pattern::Tti},
        std::pair{Button15, Pattern::Tri}, std::pair{Button16, Pattern::Dri},
        std::pair{Button17, Pattern::Hold}}) {
    QString meaning = PatternMeaning(pattern);
    meaning[0] = meaning[0].toUpper();
    button->setToolTip(meaning);
    connect(button, &QPushButton::clicked, this, [this, pattern = pattern] {
      Close();
      if (onPattern) onPattern(pattern);
    });
  }
}

void Tparam::FormCreate() {
  // Over the instrument panel, from just below its top strip (the credit
  // line stays visible above), at the main window's scaled sizes.
  const QRect panel1 = form1_.Panel1->geometry();
  const int strip = form1_.Image7->height();
  const int width = form1_.LayoutWidth();
  const int height = panel1.height() - strip;
  const int top = panel1.top() + strip;
  // Scaled again as a window of its own: the client area grows by the ratio
  // too, so the panel reaches beyond the layout's right and bottom edges,
  // where its parent cuts it as the screen's edges would.
  const ScaleRatio ratio{width, DesignWidth};
  ScaleAndPlace(ratio, QPoint(0, top), QSize(width, height));
  connect(form1_.BitBtn4, &QPushButton::clicked, this, [this] { Open(); });

  // The wind panel lies over this one, beside the "Divers " column; the
  // "Vent" caption turns red or black as it closes.
  windPanel_ = new WindPanel(sim_, form1_, ratio, QPoint(ratio(372), top + ratio(8)));
  windPanel_->onClosed = [this] { ShowActiveChoices(); };
}

void Tparam::FormShow() {
  ShowActiveChoices();
}

void Tparam::ShowActiveChoices() {
  const SimState& s = sim_;
  BitBtn2->SetFontColor(palette::ChoiceCaption(s.DmeEnabled == 1));
  BitBtn3->SetFontColor(palette::ChoiceCaption(s.LeftMode != 2));
  Button5->SetFontColor(palette::ChoiceCaption(s.LeftMode == 2));
  Button8->SetFontColor(palette::ChoiceCaption(s.HsiCardFailed == 1));
  BitBtn4->SetFontColor(palette::ChoiceCaption(s.NavMode == 1));
  BitBtn5->SetFontColor(palette::ChoiceCaption(s.NavMode == 2));
  BitBtn6->SetFontColor(palette::ChoiceCaption(s.NavMode == 3));
  BitBtn7->SetFontColor(palette::ChoiceCaption(s.NavMode == 4));
  BitBtn8->SetFontColor(palette::ChoiceCaption(s.RadialsShown == 1));
  BitBtn9->SetFontColor(palette::ChoiceCaption(s.RadialsShown == 0));
  Button7->SetFontColor(palette::ChoiceCaption(s.WindSpeed > 0));
  Button9->SetFontColor(palette::ChoiceCaption(s.TrackShown == 1));
  Button9->setText(s.TrackShown == 1 ? HideTrackCaption : ShowTrackCaption);
  RealismButton->SetFontColor(palette::ChoiceCaption(s.Realism == 1));
  NightButton->SetFontColor(palette::ChoiceCaption(s.Realism == 1 && s.Night == 1));
  for (Button* b : {AltitudeDown, AltitudeUp, NightButton}) b->setEnabled(s.Realism == 1);
  AltitudeValue->SetCaption(AltitudeText(s.AltitudeFt));
  AltitudeValue->SetFontColor(
      s.Realism == 1 ? palette::WindowText
                     : AltitudeUp->palette().color(QPalette::Disabled, QPalette::ButtonText));
}

void Tparam::BitBtn1Click() {
  sim_.ForceRedraw = 1;
  Close();
}

void Tparam::BitBtn2Click() {
  // No redraw flag: every tick rewrites the DME window.
  sim_.DmeEnabled = sim_.DmeEnabled == 0 ? 1 : 0;
  ShowActiveChoices();
}

void Tparam::SelectInstrument(int32_t mode) {
  SimState& s = sim_;
  s.ForceRedraw = 1;
  s.ModeChanged = 1;
  const bool vorGroupNow = s.NavMode == 1 || s.NavMode == 4;
  const bool vorGroupNext = mode == 1 || mode == 4;
  // The ADF box keeps one pair of texts per instrument group: the pair shown
  // is stored before the other is loaded, so the banks never share texts.
  RadioFrequencies& r = s.Radios;
  if (vorGroupNext && !vorGroupNow) {
    s.AdfBankActive = r.AdfActive;
    s.AdfBankStandby = r.AdfStandby;
    r.AdfActive = s.VorBankActive;
    r.AdfStandby = s.VorBankStandby;
  } else if (!vorGroupNext && vorGroupNow) {
    s.VorBankActive = r.AdfActive;
    s.VorBankStandby = r.AdfStandby;
    r.AdfActive = s.AdfBankActive;
    r.AdfStandby = s.AdfBankStandby;
  }
  ShowRadioFrequencies(r, form1_);
  s.NavMode = mode;
  ShowActiveChoices();
}

void Tparam::BitBtn4Click() {
  SelectInstrument(1);
}

void Tparam::BitBtn5Click() {
  SelectInstrument(2);
}

void Tparam::BitBtn6Click() {
  SelectInstrument(3);
}

void Tparam::BitBtn7Click() {
  SelectInstrument(4);
}

void Tparam::SelectLeftInstrument(int32_t mode) {
  if (sim_.LeftMode != mode) sim_.GyroRedraw = 1;
  sim_.LeftMode = mode;
  ShowActiveChoices();
}

void Tparam::BitBtn3Click() {
  SelectLeftInstrument(1);
}

void Tparam::Button5Click() {
  SelectLeftInstrument(2);
}

void Tparam::Button8Click() {
  // Repaired, the card turns again from the next tick; failed, it stops
  // where the next HSI drawing finds it.
  sim_.HsiCardFailed = sim_.HsiCardFailed == 0 ? 1 : 0;
  sim_.HsiFrozenHeading = -1;
  sim_.GyroRedraw = 1;
  ShowActiveChoices();
}

void Tparam::BitBtn8Click() {
  sim_.ForceRedraw = 1;
  sim_.RadialsShown = 1;
  ShowActiveChoices();
}

void Tparam::BitBtn9Click() {
  sim_.ForceRedraw = 1;
  sim_.RadialsShown = 0;
  ShowActiveChoices();
}

void Tparam::Button6Click() {
  sim_.Track.Clear();
  sim_.ForceRedraw = 1;
}

void Tparam::Button7Click() {
  windPanel_->Open();
}

void Tparam::Button9Click() {
  sim_.TrackShown = sim_.TrackShown == 0 ? 1 : 0;
  sim_.ForceRedraw = 1;
  ShowActiveChoices();
}

void Tparam::RealismClick() {
  // Switched on, the needles start from the exact readings at the next tick.
  sim_.Realism = sim_.Realism == 0 ? 1 : 0;
  sim_.Shown.valid = false;
  sim_.ModeChanged = 1;
  sim_.GyroRedraw = 1;
  ShowActiveChoices();
}

void Tparam::AltitudeStep(int stepFt) {
  sim_.AltitudeFt = StepAltitudeFt(sim_.AltitudeFt, stepFt);
  ShowActiveChoices();
}

void Tparam::NightClick() {
  sim_.Night = sim_.Night == 0 ? 1 : 0;
  ShowActiveChoices();
}
