#pragma once
#include <QImage>
#include <QRect>
#include <QString>

#include <memory>
#include <vector>

// Renders the manual page named "document" or "mode2" (case-insensitive) onto a
// white image of the given size, the page's frame stretched onto it.
QImage RenderManualPage(const QString& name, QSize size);

// The height of the page `name` when it is `width` wide, in the same unit,
// rounded up. The first page's is fixed; text it cannot hold flows to the
// next, and the last page grows with what it is given.
int ManualPageHeight(const QString& name, int width);

// The same page laid out once at a size and rendered a part at a time, so that
// a tall page need never be held whole. Copies share the layout.
class ManualPage {
 public:
  ManualPage(const QString& name, QSize size);
  QSize Size() const;
  // The pixels of RenderManualPage(name, size) within part.
  QImage Render(const QRect& part) const;
  // The rows of the page's text lines and figures, in page pixels, from the
  // top down, each from its top row to the row below its last: a page step
  // should not stop inside one.
  struct Rows {
    int top, bottom;
  };
  std::vector<Rows> LineRows() const;
  // The same rows with what each holds: a line's text as printed (its spaces
  // kept, non-breaking ones included), or no text for a figure.
  struct TextLine {
    Rows rows;
    QString text;
  };
  std::vector<TextLine> Lines() const;

 private:
  struct Layout;
  std::shared_ptr<const Layout> layout_;
};
