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

#include "shell/manualtext.h"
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
constexpr double kParagraphGap = 110;  // half a line between a section's paragraphs
constexpr double kSectionGap = 300;
constexpr double kMinSectionGap = 40;  // should the text ever outgrow its page
constexpr double kMaxSectionGap = 1200;
constexpr double kFigureGap = 220;

constexpr QRgb kTitleGreen = qRgb(0, 153, 0);
constexpr QRgb kHeadingPlum = qRgb(153, 51, 102);
constexpr QRgb kKeyRed = qRgb(255, 0, 0);
constexpr QRgb kKeyYellow = qRgb(255, 255, 204);
constexpr QRgb kInk = qRgb(0, 0, 0);

using manual::Ink;
using Run = manual::Run;
using Line = manual::Runs;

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

// Fills lines no wider than the text column, word by word. Neighbouring runs
// of the same ink are merged, spaces included, so that a line costs few draws.
std::vector<Line> WrapParagraph(const QString& markup, const PageInks& inks) {
  const double space = inks.Width(Ink::Body, " ");
  std::vector<Line> lines;
  Line line;
  double width = 0;
  for (const Line& word : manual::ParseWords(markup)) {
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

// What moves to the next page whole: a section's heading with its first
// paragraph, or one of its further paragraphs; a figure goes with the
// paragraph it follows. A section's heading is spaced as any but a page's first.
using Block = std::vector<Piece>;
std::vector<Block> LayOut(const manual::Section& section, const PageInks& inks) {
  std::vector<Block> blocks(1);
  Piece heading{Piece::Kind::Heading, {}, kSectionGap, true};
  for (const QString& text : section.heading)
    heading.lines.push_back({{Ink::Heading, manual::PrintedLine(text)}});
  blocks.back().push_back(std::move(heading));
  for (std::size_t i = 0; i < section.paragraphs.size(); ++i) {
    if (i > 0) blocks.emplace_back();
    blocks.back().push_back({Piece::Kind::Paragraph, WrapParagraph(section.paragraphs[i], inks),
                             i > 0 ? kParagraphGap : kHeadingGap, false});
  }
  if (section.keypadAfter) blocks.back().push_back({Piece::Kind::Keypad, {}, kFigureGap, false});
  return blocks;
}

// The first `count` blocks one below the other, and the aircraft after them.
std::vector<Piece> Assemble(const std::vector<Block>& blocks, std::size_t count,
                            bool aircraftAtEnd) {
  std::vector<Piece> pieces;
  for (std::size_t i = 0; i < count; ++i)
    pieces.insert(pieces.end(), blocks[i].begin(), blocks[i].end());
  // The first heading or paragraph follows the page's top edge or its title
  // directly.
  if (!pieces.empty()) {
    pieces.front().gapBefore = 0;
    pieces.front().stretches = false;
  }
  if (aircraftAtEnd) pieces.push_back({Piece::Kind::Aircraft, {}, kSectionGap, true});
  return pieces;
}

// The page's height down to the foot of its bottom margin, its gaps unstretched.
double NaturalHeight(const std::vector<Piece>& pieces, double top) {
  double height = top + kBottomMargin;
  for (const Piece& piece : pieces) height += piece.gapBefore + piece.Height();
  return height;
}

// The height a page is given in the start screen's scroll box; a page not
// listed is as tall as its text.
double GivenHeight(const QString& name) {
  if (name.compare(QLatin1String("document"), Qt::CaseInsensitive) == 0) return kDocumentHeight;
  if (name.compare(QLatin1String("mode2"), Qt::CaseInsensitive) == 0) return kMode2Height;
  return 0;
}

// One page as the reader sees it, once the sections have flowed.
struct FlowedPage {
  QString name, title;
  double top = kMode2TopMargin;
  double height = 0;
  std::vector<Piece> pieces;
};

// The pages in the file's order. A page hands the blocks it cannot hold whole
// to the next, so that no text runs off its foot; the last page grows to hold
// what is left. The text keeps its order.
std::vector<FlowedPage> Flow(const std::vector<manual::Page>& pages, const PageInks& inks) {
  std::vector<FlowedPage> flowed;
  std::vector<Block> carried;
  for (std::size_t i = 0; i < pages.size(); ++i) {
    const manual::Page& page = pages[i];
    const bool last = i + 1 == pages.size();
    FlowedPage out{page.name, manual::PrintedLine(page.title), kMode2TopMargin, 0, {}};
    if (!out.title.isEmpty()) out.top = kDocumentTopMargin + kTitleCell + kTitleGap;
    std::vector<Block> blocks = std::move(carried);
    for (const manual::Section& section : page.sections)
      for (Block& block : LayOut(section, inks)) blocks.push_back(std::move(block));
    const double given = GivenHeight(page.name);
    std::size_t held = blocks.size();
    if (!last && given > 0) {
      // The most blocks, from the first, that fit with the usual gaps.
      while (held > 0 &&
             NaturalHeight(Assemble(blocks, held, page.aircraftAtEnd), out.top) > given)
        --held;
    }
    carried.assign(std::make_move_iterator(blocks.begin() + held),
                   std::make_move_iterator(blocks.end()));
    out.pieces = Assemble(blocks, held, page.aircraftAtEnd);
    const double natural = NaturalHeight(out.pieces, out.top);
    out.height = given == 0 ? natural : last ? std::max(given, natural) : given;
    flowed.push_back(std::move(out));
  }
  return flowed;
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

// The manual's pages flowed once for the program: line breaks and heights are
// in page units, the same at every size.
const std::vector<FlowedPage>& FlowedPages() {
  static const std::vector<FlowedPage> pages = Flow(manual::ManualPages(), PageInks());
  return pages;
}

// A page laid out once at its size, drawn band by band.
struct ManualPage::Layout {
  Layout(const QString& name, QSize size);
  void Paint(QPainter& p, double from, double to) const;

  QSize size;
  bool known = false;
  QString title;  // printed, or empty
  double pageHeight = kMode2Height;
  double top = kMode2TopMargin;
  PageInks inks;
  std::vector<Piece> pieces;
};

ManualPage::Layout::Layout(const QString& name, QSize pixels) : size(pixels) {
  const std::vector<FlowedPage>& pages = FlowedPages();
  const auto page = std::find_if(pages.begin(), pages.end(), [&](const FlowedPage& p) {
    return p.name.compare(name, Qt::CaseInsensitive) == 0;
  });
  known = page != pages.end();
  if (!known) return;
  title = page->title;
  top = page->top;
  pageHeight = page->height;
  pieces = page->pieces;
  Spread(pieces, top, pageHeight);
}

void ManualPage::Layout::Paint(QPainter& p, double from, double to) const {
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);
  p.scale(size.width() / kPageWidth, size.height() / pageHeight);
  if (!title.isEmpty()) {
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

std::vector<ManualPage::TextLine> ManualPage::Lines() const {
  std::vector<TextLine> lines;
  if (!layout_->known) return lines;
  const double pixelsPerUnit = layout_->size.height() / layout_->pageHeight;
  auto row = [pixelsPerUnit](double from, double to) {
    return Rows{static_cast<int>(std::floor(from * pixelsPerUnit)),
                static_cast<int>(std::floor(to * pixelsPerUnit))};
  };
  auto text = [](const Line& line) {
    QString joined;
    for (const Run& run : line) joined += run.text;
    return joined;
  };
  if (!layout_->title.isEmpty())
    lines.push_back({row(kDocumentTopMargin, kDocumentTopMargin + kTitleCell), layout_->title});
  double y = layout_->top;
  for (const Piece& piece : layout_->pieces) {
    y += piece.gapBefore;
    if (piece.kind == Piece::Kind::Heading || piece.kind == Piece::Kind::Paragraph) {
      for (std::size_t i = 0; i < piece.lines.size(); ++i)
        lines.push_back(
            {row(y + i * kLinePitch, y + (i + 1) * kLinePitch), text(piece.lines[i])});
    } else {
      lines.push_back({row(y, y + piece.Height()), QString()});
    }
    y += piece.Height();
  }
  return lines;
}

std::vector<ManualPage::Rows> ManualPage::LineRows() const {
  std::vector<Rows> rows;
  for (const TextLine& line : Lines()) rows.push_back(line.rows);
  return rows;
}

int ManualPageHeight(const QString& name, int width) {
  for (const FlowedPage& page : FlowedPages())
    if (page.name.compare(name, Qt::CaseInsensitive) == 0)
      return static_cast<int>(std::ceil(page.height * width / kPageWidth));
  return 0;
}

QImage RenderManualPage(const QString& name, QSize size) {
  return ManualPage(name, size).Render(QRect(QPoint(0, 0), size));
}
