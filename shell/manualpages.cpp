#include "shell/manualpages.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <vector>

#include "shell/manualfigures.h"
#include "shell/manualtext.h"
#include "toolkit/deviceimage.h"

// The pages of the user manual, laid out in the units of their frames and
// drawn through a scaled painter, so that line breaks and spacing are the same
// whatever size the start screen asks for.

namespace {

constexpr double kPageWidth = 4300;
constexpr double kDocumentHeight = 39296;
constexpr double kMode2Height = 8681;

// Cell heights (ascent + descent) in page units.
constexpr double kTitleCell = 290;
constexpr double kTextCell = 190;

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

using manual::Ink;
using manual::MonoFont;
using manual::kInk;
using Run = manual::Run;
using Line = manual::Runs;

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

// One stretch of the page: a heading, a paragraph, the keypad or the aircraft.
struct Piece {
  enum class Kind { Heading, Paragraph, Keypad, Aircraft } kind;
  std::vector<Line> lines;
  double gapBefore;
  bool stretches;  // whether the page's spare height may widen the gap
  double Height() const {
    switch (kind) {
      case Kind::Keypad:
        return manual::kKeypadHeight;
      case Kind::Aircraft:
        return manual::kAircraftHeight;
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
        manual::DrawKeypad(p, kPageWidth, y);
        break;
      case Piece::Kind::Aircraft:
        manual::DrawAircraft(p, QPointF(kPageWidth - kRightMargin - manual::kAircraftWidth, y));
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
