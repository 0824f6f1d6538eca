#include "shell/manualpages.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <vector>

#include "toolkit/deviceimage.h"
#include "toolkit/fonts.h"

// The two pages of the user manual, laid out in the units of their frames and
// drawn through a scaled painter, so that line breaks and spacing are the same
// whatever size the start screen asks for.

namespace {

constexpr double kPageWidth = 4300;
constexpr double kDocumentHeight = 39296;
constexpr double kMode2Height = 8681;

// Cell heights (ascent + descent) in page units. Liberation Mono, which stands
// in for "Courier New", has a cell of 1.1328 em.
constexpr double kMonoCellPerEm = 1.1328;
constexpr double kTitleCell = 290;
constexpr double kTextCell = 190;
constexpr double kLabelCell = 140;
constexpr double kDigitCell = 260;

constexpr double kLeftMargin = 200;
constexpr double kRightMargin = 140;
constexpr double kTextWidth = kPageWidth - kLeftMargin - kRightMargin;
constexpr double kLinePitch = 218;  // 1.15 cells
// The start screen hides the first 16 of the page's 2376 layout rows under the
// top of its scroll box (about 265 units), so the title starts lower.
constexpr double kDocumentTopMargin = 480;
constexpr double kMode2TopMargin = 260;
constexpr double kBottomMargin = 420;
constexpr double kTitleGap = 380;
constexpr double kHeadingGap = 40;
constexpr double kSectionGap = 300;
constexpr double kMinSectionGap = 40;  // should the text ever outgrow its page
constexpr double kMaxSectionGap = 1200;
constexpr double kFigureGap = 220;

constexpr QRgb kTitleGreen = qRgb(0, 153, 0);
constexpr QRgb kHeadingPlum = qRgb(153, 51, 102);
constexpr QRgb kKeyRed = qRgb(255, 0, 0);
constexpr QRgb kKeyYellow = qRgb(255, 255, 204);
constexpr QRgb kInk = qRgb(0, 0, 0);

// How a run of text is written. Paragraphs mark emphasis as <b>bold</b>,
// <k>key name</k> (red) and <g>souris</g> or <g>clavier</g> (green), all bold;
// '~' is a non-breaking space, used before French double punctuation.
enum class Ink { Body, Bold, Key, Device, Heading, Title };

struct Section {
  std::vector<const char*> heading;  // one entry per line, as printed
  const char* body;
  bool keypadAfter = false;
};

const std::vector<Section>& DocumentSections() {
  static const std::vector<Section> sections = {
      {{"Accès au simulateur\u00a0:"},
       "Le simulateur s'ouvre avec le bouton <b>Accéder au simulateur</b>, en bas de "
       "l'écran d'accueil, ou avec la touche <k>Entrée</k>. Le bouton rond <b>GO</b>, au "
       "bout de la flèche de la couverture, s'allume au passage de la <g>souris</g>~: un "
       "clic suffit pour entrer. Dans le simulateur, le bouton <b>?</b> ramène à cette "
       "page~; l'avion vous attend alors là où vous l'avez laissé."},
      {{"Déplacement de l'avion\u00a0:"},
       "L'avion vole tout seul, droit devant lui. Sa vitesse se règle avec la manette des "
       "gaz (<b>Gaz</b>) ou au <g>clavier</g>~: touche <k>8</k> du pavé numérique pour "
       "accélérer, touche <k>2</k> pour ralentir~; les flèches <k>haut</k> et <k>bas</k> "
       "agissent de même. Le pilote automatique fait virer l'avion vers le repère de cap, "
       "le triangle jaune de la rose du directionnel. Ce repère se déplace avec les "
       "touches <k>4</k> et <k>6</k> (1° par appui), <k>7</k> et <k>9</k> ou <k>M</k> et "
       "<k>P</k> (5° par appui), avec les flèches <k>gauche</k> et <k>droite</k>, ou à la "
       "<g>souris</g> avec le bouton <k>P</k> placé sous le directionnel. La touche "
       "<k>5</k> arrête l'avion ou le fait repartir. Le pavé numérique doit être "
       "verrouillé (voyant <b>Verr Num</b> allumé).",
       true},
      {{"Remarque pratique\u00a0:"},
       "Presque toutes les commandes s'utilisent aussi bien à la <g>souris</g> qu'au "
       "<g>clavier</g>. Les lettres jaunes des boutons du tableau de bord rappellent "
       "leur touche~: <k>P</k> pour le repère de cap, <k>R</k> pour la radiale. Sur un "
       "clavier AZERTY, la touche placée juste en dessous, <k>M</k> ou <k>F</k>, agit en "
       "sens inverse. Sur ces deux boutons, le clic <b>droit</b> augmente la valeur et "
       "tourne vers la droite, le clic <b>gauche</b> la diminue et tourne vers la "
       "gauche."},
      {{"Réglage de la radiale\u00a0:"},
       "La radiale sélectionnée se lit sous l'index, en haut de l'indicateur VOR. La "
       "touche <k>R</k> l'augmente et la touche <k>F</k> la diminue, de 2° à chaque "
       "appui. À la <g>souris</g>, le bouton <k>R</k>, en bas à gauche de l'indicateur, "
       "fait de même~: clic droit pour augmenter, clic gauche pour diminuer. La barre "
       "verticale montre de quel côté se trouve la route choisie. Le triangle, pointe en "
       "haut (TO) ou en bas (FROM), indique si cette route mène à la balise ou s'en "
       "éloigne."},
      {{"Réglage fin ou rapide avec souris\u00a0:"},
       "Les boutons <k>P</k> et <k>R</k> ont deux zones. Un clic au centre règle vite~: "
       "7° par pas pour le repère de cap, 5° pour la radiale. Un clic sur le bord règle "
       "finement, degré par degré. Tant que le bouton de la <g>souris</g> reste enfoncé, "
       "le réglage se répète, près de sept pas par seconde, jusqu'à ce que vous le "
       "relâchiez."},
      {{"Réglage des fréquences radionav\u00a0:"},
       "Les boîtiers NAV et ADF affichent chacun deux fréquences~: à gauche la fréquence "
       "active, la seule reçue, à droite la fréquence en attente. Le petit bouton placé "
       "entre les deux les échange, tout comme la touche «~<k>:</k>~» pour le NAV et "
       "la touche «~<k>;</k>~» pour l'ADF. La fréquence en attente se prépare avec le sélecteur "
       "situé à droite de chaque boîtier~: chaque clic, droit ou gauche, passe à la "
       "fréquence suivante de la liste, qui reprend au début après la dernière. Pour "
       "l'ADF, les touches <k>I</k> et <k>K</k> font de même. Les fréquences des balises "
       "sont inscrites sur la carte."},
      {{"Panneau de commandes diverses\u00a0:"},
       "En bas à droite du simulateur~: <b>Pause</b> arrête l'avion puis le relance, sa "
       "légende restant rouge pendant la pause~; <b>Config.</b> ouvre le panneau de "
       "configuration~; <b>?</b> revient à cette page, la simulation restant suspendue "
       "jusqu'à votre retour~; <b>_</b> réduit le programme dans la barre des tâches~; "
       "la croix rouge quitte le programme. La touche <k>Échap</k> ramène aussi à cette "
       "page, mais l'avion continue alors de voler. Au <g>clavier</g>, la lettre "
       "soulignée d'un bouton l'actionne avec <k>Alt</k>, et seule dès qu'un bouton a "
       "le focus~: <k>a</k> pour <b>Pause</b>, <k>n</k> pour <b>Config.</b>, <k>v</k> "
       "pour <b>VMC</b> et <k>c</k> pour <b>IMC</b>. Un <k>v</k> tapé par mégarde "
       "lance donc l'exercice <b>IMC</b>~: <k>c</k> le termine."},
      {{"Panneau de configuration\u00a0:"},
       "Le bouton <b>Config.</b> ouvre un panneau qui recouvre les instruments. Un choix "
       "se fait d'un clic ou par la lettre soulignée de son bouton~; le choix actif est "
       "écrit en rouge, et les boutons grisés ne sont pas disponibles dans cette "
       "version. <b>VOR</b> ou <b>ADF</b> choisit l'instrument de droite, <b>DME</b> "
       "allume ou éteint la mesure de distance~; <b>RMI ADF</b> (<k>D</k>) et <b>RMI "
       "VOR</b> (<k>I</k>) mettent un RMI à droite, <b>HSI</b> (<k>H</k>) un HSI à gauche. "
       "Avec les radiales sur <b>On</b> et "
       "l'indicateur VOR ou le RMI VOR choisi, la carte montre autour du VOR réglé sur le NAV la "
       "radiale en rouge, la limite des secteurs TO et FROM en bleu, le QDM en vert et, "
       "en gris, les secteurs de 10° de part et d'autre de la radiale. <b>OK</b> referme "
       "le panneau."},
      {{"RMI et HSI\u00a0:"},
       "La rose du RMI tourne avec le cap~; l'aiguille, vert clair pour un VOR, y montre "
       "le QDM. Sur le HSI, la flèche jaune montre la route réglée par <k>R</k>, la barre "
       "le côté où elle passe et le triangle TO ou FROM~; le repère de "
       "cap pilote toujours l'avion. Le RMI aide à rejoindre une balise, le HSI à suivre "
       "une radiale."},
      {{"Au sujet de l'animation de la carte\u00a0:"},
       "L'avion ne quitte jamais la carte~: arrivé au bord, il rebondit comme une bille "
       "sur la bande d'un billard, et le repère de cap prend aussitôt le nouveau cap. Le "
       "haut et le bas de la carte débordent un peu de l'écran~: l'avion peut y "
       "disparaître quelques instants, au-dessus du haut de l'écran ou sous le tableau "
       "de bord, avant de revenir."},
      {{"Positionner rapidement l'avion sur", "la carte\u00a0:"},
       "Un clic n'importe où sur la carte y place aussitôt l'avion, qui garde son cap et "
       "sa vitesse et repart de ce point. Si vous faites glisser la <g>souris</g>, "
       "l'avion se pose là où vous relâchez le bouton. C'est le moyen le plus rapide de "
       "recommencer un exercice près d'une balise."},
      {{"Apprendre à se situer\u00a0:"},
       "Le bouton <b>VMC</b>, en haut à droite de la carte, cache l'avion en un point "
       "tiré au hasard, avec un cap quelconque et les gaz à zéro~; sa légende devient "
       "<b>IMC</b>. À vous de retrouver votre position grâce aux seuls instruments~: "
       "réglez une balise, lisez la radiale ou le relèvement, recoupez avec une seconde "
       "balise, puis remettez les gaz. Un nouveau clic sur <b>IMC</b> fait réapparaître "
       "l'avion là où il se trouve~: comparez avec votre estimation~!"},
  };
  return sections;
}

const std::vector<Section>& Mode2Sections() {
  static const std::vector<Section> sections = {
      {{"Vent, trace et estimation\u00a0:"},
       "<b>Vent</b>, dans le panneau de configuration, règle le vent, aussi avec les "
       "flèches du <g>clavier</g>~; <b>Vent nul</b> (<k>N</k>) l'arrête. L'avion dérive "
       "sans changer de cap. <b>Voir trace</b> dessine la route suivie, <b>Effacer "
       "trace</b> l'efface. En IMC, <k>Ctrl</k>+clic sur la carte marque votre "
       "estimation~; le retour en VMC donne l'écart en NM."},
      {{"Fluidité de l'affichage\u00a0:"},
       "Si l'avion avance par saccades ou si les instruments tardent à suivre, allégez "
       "le travail de l'affichage~: dans les paramètres d'affichage du système, "
       "choisissez par exemple 16 bits de couleurs au lieu de 32, ou une résolution "
       "d'écran plus faible. La carte est redessinée à chaque mouvement de l'avion~: "
       "plus l'écran est grand, plus ce travail est lourd. Fermez aussi les autres "
       "programmes ouverts."},
      {{"Version évoluée\u00a0:"},
       "Les auteurs de Balise proposent aussi une version plus complète, pour les "
       "élèves qui préparent le vol aux instruments. On y retrouve la même carte et les "
       "mêmes balises, avec en plus des fonds de carte IFR et des procédures "
       "d'attente et d'approche à suivre. Les boutons grisés du panneau de "
       "configuration en donnent un avant-goût. Renseignez-vous auprès de votre "
       "instructeur ou de votre aéro-club."},
  };
  return sections;
}

struct Run {
  Ink ink;
  QString text;
};
using Line = std::vector<Run>;

QFont MonoFont(double cell, bool bold, bool underline = false) {
  QFont font(MonoFace);
  font.setPixelSize(qRound(cell / kMonoCellPerEm));
  font.setBold(bold);
  font.setUnderline(underline);
  // Unhinted outlines keep the advances linear, so the layout made at the
  // page's scale holds at whatever scale the painter draws.
  font.setHintingPreference(QFont::PreferNoHinting);
  return font;
}

// The fonts and colours of the page text, with the measures the layout needs.
class PageInks {
 public:
  PageInks()
      : body_(MonoFont(kTextCell, false)),
        bold_(MonoFont(kTextCell, true)),
        title_(MonoFont(kTitleCell, true, true)),
        bodyMetrics_(body_),
        boldMetrics_(bold_),
        titleMetrics_(title_) {}

  const QFont& Font(Ink ink) const {
    return ink == Ink::Body ? body_ : ink == Ink::Title ? title_ : bold_;
  }
  QColor Colour(Ink ink) const {
    switch (ink) {
      case Ink::Key:
        return QColor(kKeyRed);
      case Ink::Device:
      case Ink::Title:
        return QColor(kTitleGreen);
      case Ink::Heading:
        return QColor(kHeadingPlum);
      default:
        return QColor(kInk);
    }
  }
  const QFontMetricsF& Metrics(Ink ink) const {
    return ink == Ink::Body ? bodyMetrics_ : ink == Ink::Title ? titleMetrics_ : boldMetrics_;
  }
  double Width(Ink ink, const QString& text) const { return Metrics(ink).horizontalAdvance(text); }

 private:
  QFont body_, bold_, title_;
  QFontMetricsF bodyMetrics_, boldMetrics_, titleMetrics_;
};

// Splits the markup into words, each a list of runs; only plain spaces break.
std::vector<Line> ParseWords(const QString& markup) {
  std::vector<Line> words(1);
  Ink ink = Ink::Body;
  for (qsizetype i = 0; i < markup.size(); ++i) {
    const QChar c = markup[i];
    if (c == '<') {
      const qsizetype end = markup.indexOf('>', i);
      const QString tag = markup.mid(i + 1, end - i - 1);
      ink = tag == "b" ? Ink::Bold : tag == "k" ? Ink::Key : tag == "g" ? Ink::Device : Ink::Body;
      i = end;
    } else if (c == ' ') {
      if (!words.back().empty()) words.emplace_back();
    } else {
      Line& word = words.back();
      if (word.empty() || word.back().ink != ink) word.push_back({ink, QString()});
      word.back().text += c == '~' ? QChar(0x00A0) : c;
    }
  }
  if (words.back().empty()) words.pop_back();
  return words;
}

// Fills lines no wider than the text column, word by word. Neighbouring runs
// of the same ink are merged, spaces included, so that a line costs few draws.
std::vector<Line> WrapParagraph(const QString& markup, const PageInks& inks) {
  const double space = inks.Width(Ink::Body, " ");
  std::vector<Line> lines;
  Line line;
  double width = 0;
  for (const Line& word : ParseWords(markup)) {
    double wordWidth = 0;
    for (const Run& run : word) wordWidth += inks.Width(run.ink, run.text);
    if (!line.empty() && width + space + wordWidth > kTextWidth) {
      lines.push_back(std::move(line));
      line.clear();
      width = 0;
    }
    if (!line.empty()) {
      // A space takes the ink of the run it follows; in a monospaced face every
      // ink has the same advance.
      line.back().text += ' ';
      width += space;
    }
    for (const Run& run : word) {
      if (!line.empty() && line.back().ink == run.ink) {
        line.back().text += run.text;
      } else {
        line.push_back(run);
      }
    }
    width += wordWidth;
  }
  if (!line.empty()) lines.push_back(std::move(line));
  return lines;
}

void DrawLine(QPainter& p, const PageInks& inks, const Line& line, double x, double baseline) {
  for (const Run& run : line) {
    p.setFont(inks.Font(run.ink));
    p.setPen(inks.Colour(run.ink));
    p.drawText(QPointF(x, baseline), run.text);
    x += inks.Width(run.ink, run.text);
  }
}

// A filled arrowhead whose tip touches `tip`, pointing away from `from`.
void DrawArrowHead(QPainter& p, QPointF tip, QPointF from, double length, double halfWidth) {
  QPointF d = tip - from;
  d /= std::hypot(d.x(), d.y());
  const QPointF side(-d.y(), d.x());
  const QPointF base = tip - d * length;
  p.drawPolygon(QPolygonF({tip, base + side * halfWidth, base - side * halfWidth}));
}

// The numeric keypad and what its keys do, between `top` and top + kKeypadHeight.
constexpr double kKeySide = 400;
constexpr double kKeyGap = 160;
constexpr double kKeypadLead = 370;  // room for a label and its arrow above and below the grid
constexpr double kKeypadHeight = 2 * kKeypadLead + 3 * kKeySide + 2 * kKeyGap;

void DrawKeypad(QPainter& p, double top) {
  const double pitch = kKeySide + kKeyGap;
  const double gridSide = 3 * kKeySide + 2 * kKeyGap;
  const double left = (kPageWidth - gridSide) / 2;
  const double right = left + gridSide;
  const double middle = kPageWidth / 2;
  const double gridTop = top + kKeypadLead;
  const double gridBottom = gridTop + gridSide;
  auto keyRect = [&](int row, int col) {
    return QRectF(left + col * pitch, gridTop + row * pitch, kKeySide, kKeySide);
  };

  const QFont digitFont = MonoFont(kDigitCell, true);
  const QFontMetricsF digitMetrics(digitFont);
  p.setFont(digitFont);
  p.setPen(QPen(QColor(kInk), 14));
  p.setBrush(QColor(kKeyYellow));
  const char* const digits[3] = {"789", "456", "123"};
  for (int row = 0; row < 3; ++row) {
    for (int col = 0; col < 3; ++col) {
      const QRectF key = keyRect(row, col);
      p.drawRect(key);
      const QString digit(QChar::fromLatin1(digits[row][col]));
      p.drawText(QPointF(key.center().x() - digitMetrics.horizontalAdvance(digit) / 2,
                         key.center().y() + digitMetrics.capHeight() / 2),
                 digit);
    }
  }

  const QFont labelFont = MonoFont(kLabelCell, false);
  const QFontMetricsF label(labelFont);
  const double cell = label.height();
  const QPen shaftPen(QColor(kInk), 16, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
  constexpr double kHead = 80, kHalfHead = 42, kReach = 240, kClearance = 40;
  auto write = [&](const QString& text, double x, double cellTop) {
    p.setFont(labelFont);
    p.setPen(QColor(kInk));
    p.drawText(QPointF(x, cellTop + label.ascent()), text);
  };
  // Writes one or two lines centred on cy, ending at `x` or starting there.
  auto writeBlock = [&](const QStringList& lines, double x, double cy, bool alignRight) {
    const double pitchY = cell * 1.05;
    double cellTop = cy - (cell + pitchY * (lines.size() - 1)) / 2;
    for (const QString& l : lines) {
      write(l, alignRight ? x - label.horizontalAdvance(l) : x, cellTop);
      cellTop += pitchY;
    }
  };
  // The shaft stops inside the arrowhead, so that its square end stays hidden.
  auto arrow = [&](QPolygonF path) {
    const QPointF tip = path.back();
    const QPointF from = path[path.size() - 2];
    QPointF d = tip - from;
    d /= std::hypot(d.x(), d.y());
    path.back() = tip - d * (kHead - 4);
    p.setPen(shaftPen);
    p.setBrush(Qt::NoBrush);
    p.drawPolyline(path);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(kInk));
    DrawArrowHead(p, tip, from, kHead, kHalfHead);
  };

  // Throttle, above and below the middle column.
  const QString faster = QString::fromUtf8("accélération");
  const QString slower = QString::fromUtf8("décélération");
  write(faster, middle - label.horizontalAdvance(faster) / 2, top);
  arrow({QPointF(middle, top + cell + kClearance), QPointF(middle, gridTop)});
  const double slowerTop = gridBottom + kKeypadLead - cell;
  write(slower, middle - label.horizontalAdvance(slower) / 2, slowerTop);
  arrow({QPointF(middle, slowerTop - kClearance), QPointF(middle, gridBottom)});

  // Heading marker: fast steps on the top row, fine steps on the middle row.
  const char* const pace[2] = {"rapide", "fin"};
  for (int row = 0; row < 2; ++row) {
    const double cy = keyRect(row, 0).center().y();
    writeBlock({"gauche", pace[row]}, left - kReach - kClearance, cy, true);
    arrow({QPointF(left - kReach, cy), QPointF(left, cy)});
    writeBlock({"droite", pace[row]}, right + kReach + kClearance, cy, false);
    arrow({QPointF(right + kReach, cy), QPointF(right, cy)});
  }

  // Pause: the label stands beside the unlabelled 3; its leader climbs beside
  // the grid and runs along the gap under the middle row into the 5.
  const double bottomRow = keyRect(2, 2).center().y();
  const double underMiddle = gridTop + pitch + kKeySide + kKeyGap / 2;
  const double elbowX = right + kKeyGap * 0.75;
  writeBlock({"Pause"}, right + kReach + kClearance, bottomRow, false);
  arrow({QPointF(right + kReach, bottomRow), QPointF(elbowX, bottomRow),
         QPointF(elbowX, underMiddle), QPointF(middle, underMiddle),
         QPointF(middle, gridTop + pitch + kKeySide)});
}

// A high-wing light aircraft seen from its left side, nose to the right, drawn
// in a box of kAircraftWidth x kAircraftHeight units whose top-left is `corner`.
constexpr double kAircraftScale = 1.9;
constexpr double kAircraftLeft = -548, kAircraftTop = -275;  // extent of the drawing
constexpr double kAircraftWidth = 1048 * kAircraftScale;
constexpr double kAircraftHeight = 512 * kAircraftScale;

void DrawAircraft(QPainter& p, QPointF corner) {
  auto polygon = [](std::initializer_list<QPointF> points) { return QPolygonF(points); };
  p.save();
  p.translate(corner);
  p.scale(kAircraftScale, kAircraftScale);
  p.translate(-kAircraftLeft, -kAircraftTop);
  p.rotate(-3);  // a gentle climb

  const QPen outline(QColor(kInk), 6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
  const QColor white(255, 255, 255), red(210, 30, 30), blue(30, 60, 160), glass(150, 205, 240);
  const QColor tyre(48, 48, 48), metal(150, 150, 150);

  // Landing gear first: the fuselage covers the top of the legs.
  p.setPen(QPen(tyre, 12, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(80, 50), QPointF(28, 178));
  p.drawLine(QPointF(395, 35), QPointF(400, 152));
  p.setPen(outline);
  p.setBrush(tyre);
  p.drawEllipse(QPointF(25, 192), 40, 40);
  p.drawEllipse(QPointF(400, 168), 34, 34);
  p.setBrush(metal);
  p.drawEllipse(QPointF(25, 192), 14, 14);
  p.drawEllipse(QPointF(400, 168), 12, 12);

  p.setBrush(white);
  p.drawPolygon(polygon({{-390, -80}, {-475, -270}, {-540, -270}, {-532, -50}}));
  QPainterPath body;
  body.moveTo(430, -55);
  body.lineTo(290, -75);
  body.lineTo(190, -185);
  body.lineTo(-90, -185);
  body.lineTo(-170, -125);
  body.lineTo(-470, -75);
  body.lineTo(-495, -45);
  body.lineTo(-495, -30);
  body.lineTo(-200, 20);
  body.cubicTo(-50, 55, 150, 72, 320, 62);
  body.lineTo(430, 45);
  body.closeSubpath();
  p.drawPath(body);
  p.drawPolygon(polygon({{-360, -55}, {-540, -60}, {-545, -45}, {-360, -40}}));

  p.setPen(Qt::NoPen);
  p.setBrush(red);
  p.drawPolygon(polygon({{-467, -252}, {-539, -252}, {-538, -232}, {-458, -232}}));
  p.drawPolygon(
      polygon({{428, -14}, {-150, -42}, {-450, -64}, {-450, -52}, {-150, -28}, {428, 2}}));
  p.setBrush(blue);
  p.drawPolygon(polygon({{428, 7}, {-150, -23}, {-450, -47}, {-450, -42}, {-150, -16}, {428, 14}}));

  p.setPen(QPen(QColor(kInk), 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.setBrush(glass);
  p.drawPolygon(polygon({{286, -78}, {192, -180}, {168, -180}, {168, -82}}));
  p.drawPolygon(polygon({{154, -180}, {34, -180}, {34, -92}, {154, -84}}));
  p.drawPolygon(polygon({{18, -180}, {-82, -180}, {-155, -128}, {18, -96}}));
  p.drawLine(QPointF(161, -78), QPointF(161, 58));
  p.drawLine(QPointF(26, -88), QPointF(26, 48));

  // The wing rests on the cabin roof; the strut braces it from the lower fuselage.
  p.setPen(outline);
  p.setBrush(white);
  QPainterPath wing;
  wing.moveTo(240, -200);
  wing.cubicTo(240, -216, 226, -224, 204, -224);
  wing.lineTo(-120, -212);
  wing.lineTo(-120, -185);
  wing.lineTo(216, -185);
  wing.cubicTo(230, -186, 240, -192, 240, -200);
  p.drawPath(wing);
  p.setPen(QPen(metal, 10, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(92, 42), QPointF(22, -183));

  p.setPen(outline);
  p.setBrush(red);
  p.drawEllipse(QPointF(455, -5), 32, 30);
  p.setBrush(QColor(64, 64, 64));
  p.drawRoundedRect(QRectF(480, -210, 14, 410), 7, 7);
  p.restore();
}

// One stretch of the page: a heading, a paragraph, the keypad or the aircraft.
struct Piece {
  enum class Kind { Heading, Paragraph, Keypad, Aircraft } kind;
  std::vector<Line> lines;
  double gapBefore;
  bool stretches;  // whether the page's spare height may widen the gap
  double Height() const {
    switch (kind) {
      case Kind::Keypad:
        return kKeypadHeight;
      case Kind::Aircraft:
        return kAircraftHeight;
      default:
        return lines.size() * kLinePitch;
    }
  }
};

std::vector<Piece> LayOut(const std::vector<Section>& sections, const PageInks& inks,
                          bool aircraftAtEnd) {
  std::vector<Piece> pieces;
  for (const Section& section : sections) {
    // The first heading follows the page's top edge or its title directly.
    const bool first = pieces.empty();
    Piece heading{Piece::Kind::Heading, {}, first ? 0 : kSectionGap, !first};
    for (const char* text : section.heading)
      heading.lines.push_back({{Ink::Heading, QString::fromUtf8(text)}});
    pieces.push_back(std::move(heading));
    pieces.push_back({Piece::Kind::Paragraph, WrapParagraph(QString::fromUtf8(section.body), inks),
                      kHeadingGap, false});
    if (section.keypadAfter) pieces.push_back({Piece::Kind::Keypad, {}, kFigureGap, false});
  }
  if (aircraftAtEnd) pieces.push_back({Piece::Kind::Aircraft, {}, kSectionGap, true});
  return pieces;
}

// Spreads the room left under the text over the stretching gaps, within bounds,
// so that a long page reads evenly instead of ending in a blank tail.
void Spread(std::vector<Piece>& pieces, double top, double pageHeight) {
  double natural = top;
  int stretching = 0;
  for (const Piece& piece : pieces) {
    natural += piece.gapBefore + piece.Height();
    if (piece.stretches) ++stretching;
  }
  if (stretching == 0) return;
  const double spare = pageHeight - kBottomMargin - natural;
  const double extra =
      std::clamp(spare / stretching, kMinSectionGap - kSectionGap, kMaxSectionGap - kSectionGap);
  for (Piece& piece : pieces)
    if (piece.stretches) piece.gapBefore += extra;
}

// Draws the pieces from y down; only those that reach into the band from
// `from` to `to` (page units), when one is given.
void DrawPieces(QPainter& p, const PageInks& inks, const std::vector<Piece>& pieces, double y,
                double from = -1e9, double to = 1e9) {
  const double ascent = inks.Metrics(Ink::Body).ascent();
  const double lead = (kLinePitch - inks.Metrics(Ink::Body).height()) / 2;
  for (const Piece& piece : pieces) {
    y += piece.gapBefore;
    // A line's margin either side, for ink that leaves its cell.
    if (y + piece.Height() + kLinePitch < from || y - kLinePitch > to) {
      y += piece.Height();
      continue;
    }
    switch (piece.kind) {
      case Piece::Kind::Keypad:
        DrawKeypad(p, y);
        break;
      case Piece::Kind::Aircraft:
        DrawAircraft(p, QPointF(kPageWidth - kRightMargin - kAircraftWidth, y));
        break;
      default:
        for (std::size_t i = 0; i < piece.lines.size(); ++i)
          DrawLine(p, inks, piece.lines[i], kLeftMargin, y + i * kLinePitch + lead + ascent);
    }
    y += piece.Height();
  }
}

}  // namespace

// A page laid out once at its size, drawn band by band.
struct ManualPage::Layout {
  Layout(const QString& name, QSize size);
  void Paint(QPainter& p, double from, double to) const;

  QSize size;
  bool document = false, known = false;
  double pageHeight = kMode2Height;
  double top = kMode2TopMargin;
  PageInks inks;
  std::vector<Piece> pieces;
};

ManualPage::Layout::Layout(const QString& name, QSize pixels) : size(pixels) {
  document = name.compare(QLatin1String("document"), Qt::CaseInsensitive) == 0;
  const bool mode2 = name.compare(QLatin1String("mode2"), Qt::CaseInsensitive) == 0;
  known = document || mode2;
  if (!known) return;
  pageHeight = document ? kDocumentHeight : kMode2Height;
  if (document) top = kDocumentTopMargin + kTitleCell + kTitleGap;
  pieces = LayOut(document ? DocumentSections() : Mode2Sections(), inks, mode2);
  Spread(pieces, top, pageHeight);
}

void ManualPage::Layout::Paint(QPainter& p, double from, double to) const {
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);
  p.scale(size.width() / kPageWidth, size.height() / pageHeight);
  if (document) {
    const QString title = QStringLiteral("MODE D'UTILISATION\u00a0:");
    const QFontMetricsF& metrics = inks.Metrics(Ink::Title);
    DrawLine(p, inks, {{Ink::Title, title}}, (kPageWidth - metrics.horizontalAdvance(title)) / 2,
             kDocumentTopMargin + metrics.ascent());
  }
  DrawPieces(p, inks, pieces, top, from, to);
}

ManualPage::ManualPage(const QString& name, QSize size)
    : layout_(std::make_shared<const Layout>(name, size)) {}

QSize ManualPage::Size() const {
  return layout_->size;
}

QImage ManualPage::Render(const QRect& part) const {
  QImage image = LayoutImage(part.size(), QImage::Format_RGB32);
  if (image.isNull()) return image;
  image.fill(Qt::white);
  if (!layout_->known) return image;
  QPainter p(&image);
  p.translate(-part.topLeft());
  const double unitsPerPixel = layout_->pageHeight / layout_->size.height();
  layout_->Paint(p, part.top() * unitsPerPixel, (part.bottom() + 1) * unitsPerPixel);
  return image;
}

std::vector<ManualPage::Rows> ManualPage::LineRows() const {
  std::vector<Rows> rows;
  if (!layout_->known) return rows;
  const double pixelsPerUnit = layout_->size.height() / layout_->pageHeight;
  auto row = [pixelsPerUnit](double from, double to) {
    return Rows{static_cast<int>(std::floor(from * pixelsPerUnit)),
                static_cast<int>(std::floor(to * pixelsPerUnit))};
  };
  if (layout_->document) rows.push_back(row(kDocumentTopMargin, kDocumentTopMargin + kTitleCell));
  double y = layout_->top;
  for (const Piece& piece : layout_->pieces) {
    y += piece.gapBefore;
    if (piece.kind == Piece::Kind::Heading || piece.kind == Piece::Kind::Paragraph) {
      for (std::size_t i = 0; i < piece.lines.size(); ++i)
        rows.push_back(row(y + i * kLinePitch, y + (i + 1) * kLinePitch));
    } else {
      rows.push_back(row(y, y + piece.Height()));
    }
    y += piece.Height();
  }
  return rows;
}

QImage RenderManualPage(const QString& name, QSize size) {
  return ManualPage(name, size).Render(QRect(QPoint(0, 0), size));
}
