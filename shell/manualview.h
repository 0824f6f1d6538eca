#pragma once
// A manual page in the start screen's scroll box, rendered in bands as they
// come into view and keeping only the last few: a page many screens tall at
// 4K costs a few bands of memory, not a whole bitmap. The mouse wheel over it
// scrolls the box.

#include <QImage>
#include <QScrollBar>

#include <list>
#include <optional>

#include "shell/manualpages.h"
#include "toolkit/controls.h"

class ManualPageView : public ImageControl {
 public:
  ManualPageView(QWidget* parent, const char* name);

  // Lays the page out at the control's size; the bands render when painted.
  void SetPage(const ManualPage& page);
  const std::optional<ManualPage>& Page() const { return page_; }
  // The bands held now, for tests: each the page's full width.
  int BandsHeld() const { return static_cast<int>(bands_.size()); }
  // Gives the bands back while nobody sees the page; they render again when
  // it is next painted, the same pixels.
  void ReleaseBands() { bands_.clear(); }

  const char* Name() const { return name_; }

  static constexpr int BandHeight = 256;
  static constexpr int BandsKept = 8;

 protected:
  void paintEvent(QPaintEvent* e) override;
  void wheelEvent(QWheelEvent* e) override;

 private:
  const QImage& Band(int index);

  const char* name_;
  std::optional<ManualPage> page_;
  struct CachedBand {
    int index;
    QImage image;
  };
  std::list<CachedBand> bands_;  // the most recently used first
};

// Makes the scroll bar at least `extent` pixels thick (the scroll box's bar
// scaled with the layout), never thinner than the style's own; it is drawn
// by the application's style.
void SetScrollBarExtent(QScrollBar* bar, int extent);
