/*
 * Builds the exercise set-up panel's widgets in fixed design units and connects each button to one
 * change in settings_. A click handler that changes a choice writes settings_ first, then calls
 * ShowChoices, which redraws captions, colours, greying and tooltips from it, so the widgets hold
 * no choice of their own. OpenFor stores the pattern before opening, Opening draws a new number,
 * and typed keys go through TypeIntoNumber. Start closes the panel and passes a copy of the
 * settings to onStart. FormCreate scales the layout to the simulator window, so form1's own panels
 * need their geometry by then.
 */
#include "trainer/exercisepanel.h"

#include <QDateTime>

#include "exercises/arcexercise.h"
#include "exercises/chart.h"
#include "nav/beacons.h"
#include "resources/pictures.h"
#include "sim/wind.h"
#include "simulator/form1.h"
#include "toolkit/fonts.h"
#include "toolkit/palette.h"

namespace {

// Laid out in the configuration panel's units, over the same place.
constexpr int DesignWidth = 640;
const char* const Times = SerifFace;

// The station buttons after "Au hasard": the VORs on the first row, the
// NDBs on the second, each row in the table's order.
constexpr std::array<int, 11> StationOrder{6, 7, 8, 9, 10, 0, 1, 2, 3, 4, 5};
constexpr int StationLeft = 44, StationPitch = 46, StationWidth = 44;

}  // namespace

// With 48213 drawn and replace true, 7 gives 7; then, with replace false, 2 gives 72 and a
// backspace gives 7 again. A backspace while replace is true clears the whole drawn number to 0.
uint32_t TypeIntoNumber(uint32_t number, bool replace, QChar key) {
  if (key == QChar(8)) return replace ? 0 : number / 10;
  // isDigit also accepts the decimal digits of other scripts; the second test keeps only 0 to 9,
  // so the subtraction below yields a value from 0 to 9.
  if (!key.isDigit() || key.unicode() > '9') return number;
  // Computed in 64 bits because a tenth digit can pass the 32-bit range: 999999999 with a 9 added
  // is 9999999999. Such a key leaves the number as it was instead of cutting it.
  const uint64_t next = (replace ? 0 : uint64_t{number} * 10) + (key.unicode() - '0');
  return next > MaxExerciseNumber ? number : static_cast<uint32_t>(next);
}

ExercisePanel::ExercisePanel(SimState& state, TForm1& form1)
    : ModalPanel(form1.Client(), form1.Keys()), sim_(state), form1_(form1) {
  DesignLayout& L = Layout();
  L.SetFont(this, UiFace, 11);
  auto label = [&](const QString& caption, int left, int top, int width) {
    auto* l = L.Place(new Label(this, caption), left, top, width, 15);
    l->SetFontColor(palette::WindowText);
    L.SetFont(l, Times, 13);
    return l;
  };
  auto button = [&](const QString& caption, int left, int top, int width, int height = 20) {
    auto* b = L.Place(new Button(this, caption), left, top, width, height);
    L.SetFont(b, Times, 12);
    return b;
  };
  Title = label(QString(), 8, 3, 620);
  label("Station", 8, 22, 60);
  label("VOR", 8, 42, 32);
  label("NDB", 8, 64, 32);
  // Two station widths plus the gap of 2 make 90, so this button ends level with the second column
  // (46 + 44).
  Stations[0] = button("Au hasard", StationLeft, 84, 2 * StationWidth + 2);
  for (size_t i = 0; i < StationOrder.size(); ++i) {
    const Beacon& b = BeaconTable[static_cast<size_t>(StationOrder[i])];
    // Indexes 0 to 4 fill the upper row and 5 to 10 start again at the left of the lower one:
    // index 7 falls in column 2, at 44 + 2 * 46 = 136.
    const int column = static_cast<int>(i < 5 ? i : i - 5);
    Stations[i + 1] =
        button(StationIdent(b), StationLeft + column * StationPitch, i < 5 ? 40 : 62, StationWidth);
  }
  label("Forme", 330, 22, 80);
  InFlight = button("En &vol", 330, 40, 84);
  Questions = button("&Questions", 330, 62, 84);
  label("Profil", 422, 22, 80);
  Eleve = button("É&lève", 422, 40, 84);
  ExamenIr = button("E&xamen IR", 422, 62, 84);
  label("Vent", 514, 22, 80);
  NoWind = button("&Sans vent", 514, 40, 114);
  PanelWind = button("Vent du &panneau", 514, 62, 114);
  OwnRadios = button("&Réglez vous-même les radios", 330, 84, 176);
  Failure = button("Pann&e en vol", 514, 84, 114);
  label("Exercice n°", 8, 112, 64);
  Number = L.Place(new Label(this, QString()), 76, 110, 70, 20);
  Number->SetBackground(palette::White);
  Number->SetFontColor(palette::Black);
  L.SetFont(Number, Times, 13);
  NewNumber = button("&Nouveau n°", 150, 108, 84, 22);
  Start = button("&Commencer", 422, 106, 100, 24);
  Start->SetGlyph(pictures::ButtonGlyph(QStyle::SP_DialogOkButton));
  Cancel = button("Annuler", 530, 106, 98, 24);
  Cancel->SetGlyph(pictures::ButtonGlyph(QStyle::SP_DialogCancelButton));

  std::vector<Button*> stops(Stations.begin(), Stations.end());
  for (Button* b : {InFlight, Questions, Eleve, ExamenIr, NoWind, PanelWind, OwnRadios, Failure,
                    NewNumber, Start, Cancel})
    stops.push_back(b);
  SetTabStops(stops);
  SetDefaultButton(Start);

  // Button i stands for StationOrder[i - 1], as button 0 is the random choice: button 1 selects
  // beacon 6, button 6 beacon 0. ButtonOf is the inverse and must stay in step.
  for (size_t i = 0; i < Stations.size(); ++i)
    connect(Stations[i], &QPushButton::clicked, this, [this, i] {
      settings_.request.station = i == 0 ? AnyStation : StationOrder[i - 1];
      ShowChoices();
    });
  // The setter is captured by value because the connection outlives this constructor.
  auto choice = [this](Button* b, auto set) {
    connect(b, &QPushButton::clicked, this, [this, set] {
      set(settings_);
      ShowChoices();
    });
  };
  choice(InFlight, [](ExerciseSettings& s) { s.request.form = ExerciseForm::InFlight; });
  choice(Questions, [](ExerciseSettings& s) { s.request.form = ExerciseForm::Questions; });
  choice(Eleve, [](ExerciseSettings& s) { s.profile = &EleveProfile; });
  choice(ExamenIr, [](ExerciseSettings& s) { s.profile = &ExamenIrProfile; });
  choice(NoWind, [](ExerciseSettings& s) { s.withWind = false; });
  choice(PanelWind, [](ExerciseSettings& s) { s.withWind = true; });
  // This and the failure button toggle their flag; the choices above set one value of a pair.
  choice(OwnRadios, [](ExerciseSettings& s) { s.radiosByStudent = !s.radiosByStudent; });
  choice(Failure, [](ExerciseSettings& s) { s.request.failure = !s.request.failure; });
  connect(NewNumber, &QPushButton::clicked, this, [this] {
    settings_.request.number = drawNumber();
    // The next digit typed starts a new number instead of extending the one just drawn.
    replaceNumber_ = true;
    ShowChoices();
  });
  connect(Start, &QPushButton::clicked, this, [this] {
    // Only the copy loses its wind in calm air; settings_ keeps the choice, which shows again once
    // a wind is set.
    ExerciseSettings chosen = settings_;
    // The panel's wind only when there is one to fly in.
    chosen.withWind = chosen.withWind && sim_.WindSpeed > 0;
    Close();
    if (onStart) onStart(chosen);
  });
  connect(Cancel, &QPushButton::clicked, this, [this] { Close(); });

  // Gives five digits, 10000 to 99999: a remainder of 38213 becomes 48213.
  drawNumber = [] {
    return static_cast<uint32_t>(QDateTime::currentMSecsSinceEpoch() % 90000) + 10000;
  };
}

ExercisePanel::~ExercisePanel() = default;

void ExercisePanel::FormCreate() {
  const QRect panel1 = form1_.Panel1->geometry();
  const int strip = form1_.Image7->height();
  const int width = form1_.LayoutWidth();
  // The design width of 640 is stretched to the window's: 1280 pixels doubles it. The panel starts
  // below Image7's height within Panel1 and takes what height remains.
  ScaleAndPlace(ScaleRatio{width, DesignWidth}, QPoint(0, panel1.top() + strip),
                QSize(width, panel1.height() - strip));
}

void ExercisePanel::OpenFor(Pattern pattern) {
  settings_.request.pattern = pattern;
  Open();
}

void ExercisePanel::Opening() {
  settings_.request.number = drawNumber();
  replaceNumber_ = true;
  ShowChoices();
}

// A station absent from StationOrder, AnyStation included, falls back to button 0.
int ExercisePanel::ButtonOf(int station) {
  for (size_t i = 0; i < StationOrder.size(); ++i)
    if (StationOrder[i] == station) return static_cast<int>(i) + 1;
  return 0;
}

void ExercisePanel::ShowChoices() {
  const ExerciseSettings& s = settings_;
  const Pattern p = s.request.pattern;
  Title->SetCaption(PatternCaption(p) + QStringLiteral("\u00a0: ") + PatternMeaning(p));
  // A DME arc is flown only round a VOR with a DME: the others are greyed,
  // and one chosen before for another pattern stands for any.
  const bool arc = p == Pattern::Dri;
  // Only the highlight changes here: settings_ keeps the station, so it shows as chosen again when
  // another pattern is opened.
  const int station =
      ButtonOf(arc && !IsDmeStation(s.request.station) ? AnyStation : s.request.station);
  for (size_t i = 0; i < Stations.size(); ++i) {
    Stations[i]->SetFontColor(palette::ChoiceCaption(static_cast<int>(i) == station));
    Stations[i]->setEnabled(!arc || i == 0 || IsDmeStation(StationOrder[i - 1]));
  }
  InFlight->SetFontColor(palette::ChoiceCaption(s.request.form == ExerciseForm::InFlight));
  Questions->SetFontColor(palette::ChoiceCaption(s.request.form == ExerciseForm::Questions));
  // Profiles are compared by address, so a copy of one with equal values would highlight neither
  // button.
  Eleve->SetFontColor(palette::ChoiceCaption(s.profile == &EleveProfile));
  ExamenIr->SetFontColor(palette::ChoiceCaption(s.profile == &ExamenIrProfile));
  // The wind panel's wind can be chosen only when it blows.
  const bool wind = sim_.WindSpeed > 0;
  PanelWind->setEnabled(wind);
  PanelWind->setToolTip(wind ? WindCaption(sim_.WindFrom, sim_.WindSpeed)
                             : QStringLiteral("Réglez d'abord un vent dans le panneau « Vent »"));
  // In calm air this shows as chosen whatever withWind says, matching what Start passes on.
  NoWind->SetFontColor(palette::ChoiceCaption(!s.withWind || !wind));
  PanelWind->SetFontColor(palette::ChoiceCaption(s.withWind && wind));
  OwnRadios->SetFontColor(palette::ChoiceCaption(s.radiosByStudent));
  // Nothing flies in the questions' form: no instrument to fail.
  const bool flown = s.request.form == ExerciseForm::InFlight;
  // Greying leaves request.failure as it was, so the choice reappears on returning to the flown
  // form.
  Failure->setEnabled(flown);
  Failure->setToolTip(flown ? QStringLiteral("Un instrument tombe en panne à un moment du vol")
                            : QStringLiteral("Seulement pour un exercice «\u00a0En vol\u00a0»"));
  Failure->SetFontColor(palette::ChoiceCaption(flown && s.request.failure));
  Number->SetCaption(QString::number(s.request.number));
}

void ExercisePanel::FormKeyPress(QChar key) {
  const uint32_t typed = TypeIntoNumber(settings_.request.number, replaceNumber_, key);
  // Digits and backspace are consumed even when the number stays the same, such as a 0 typed over
  // 0 or a refused tenth digit; other keys go on to ModalPanel.
  if (typed != settings_.request.number || key.isDigit() || key == QChar(8)) {
    settings_.request.number = typed;
    replaceNumber_ = false;
    ShowChoices();
    return;
  }
  ModalPanel::FormKeyPress(key);
}
