/*
 * Paints a manual page from a small cache of rendered bands and sizes the scroll bar beside it.
 * paintEvent turns the exposed rectangle into band numbers, and Band finds each in bands_ or
 * renders it from page_. Bands are known by number alone, so SetPage empties the cache whenever
 * the page changes.
 */
#include "shell/manualview.h"

#include "toolkit/deviceimage.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QCoreApplication>
#include <QPaintEvent>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>

ManualPageView::ManualPageView(QWidget* parent, const char* name)
    : ImageControl(parent), name_(name) {
  // Every pixel of the control is painted from the page.
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void ManualPageView::SetPage(const ManualPage& page) {
  page_ = page;
  bands_.clear();
  update();
}

// Needs page_ to be set, which paintEvent checks first. Use the reference before the next call,
// which may drop that band.
const QImage& ManualPageView::Band(int index) {
  for (auto it = bands_.begin(); it != bands_.end(); ++it) {
    if (it->index != index) continue;
    // Moves the list node to the front without copying the image.
    bands_.splice(bands_.begin(), bands_, it);
    return bands_.front().image;
  }
  const QSize size = page_->Size();
  // The last band is cut to the page: 600 rows give bands of 256, 256 and 88.
  const QRect part(0, index * BandHeight, size.width(),
                   std::min(BandHeight, size.height() - index * BandHeight));
  bands_.push_front({index, page_->Render(part)});
  // The new band is at the front, so the one dropped is the least recently used.
  if (static_cast<int>(bands_.size()) > BandsKept) bands_.pop_back();
  return bands_.front().image;
}

void ManualPageView::paintEvent(QPaintEvent* e) {
  QPainter p(this);
  if (!page_) {
    p.fillRect(e->rect(), Qt::white);
    return;
  }
  const QRect area = e->rect().intersected(QRect(QPoint(0, 0), page_->Size()));
  if (area.isEmpty()) return;
  // bottom() is the last row inside the area, hence <=: rows 200 to 520 need bands 0 to 2.
  for (int i = area.top() / BandHeight; i <= area.bottom() / BandHeight; ++i) {
    const QImage& band = Band(i);
    const QRect bandRect(0, i * BandHeight, page_->Size().width(),
                         std::min(BandHeight, page_->Size().height() - i * BandHeight));
    const QRect target = area.intersected(bandRect);
    // The band's own pixels may be finer than the layout's.
    p.drawImage(target, band,
                DeviceRect(target.translated(0, -i * BandHeight), band.devicePixelRatio()));
  }
}

void ManualPageView::wheelEvent(QWheelEvent* e) {
  // The scroll box scrolls as it would over its own margin.
  for (QWidget* w = parentWidget(); w; w = w->parentWidget()) {
    if (auto* area = qobject_cast<QAbstractScrollArea*>(w)) {
      QCoreApplication::sendEvent(area->verticalScrollBar(), e);
      return;
    }
  }
  e->ignore();
}

namespace {

// The application's style with a thicker scroll bar. The bar owns it.
class ScrollBarExtentStyle : public QProxyStyle {
 public:
  // Built from the style's name to get a base style of its own; QProxyStyle would take ownership
  // of a style object passed to it.
  ScrollBarExtentStyle(int extent, QObject* owner)
      : QProxyStyle(QApplication::style()->name()), extent_(extent) {
    setParent(owner);
  }
  int pixelMetric(PixelMetric metric, const QStyleOption* option,
                  const QWidget* widget) const override {
    const int own = QProxyStyle::pixelMetric(metric, option, widget);
    return metric == PM_ScrollBarExtent ? std::max(own, extent_) : own;
  }

 private:
  int extent_;
};

}  // namespace

void SetScrollBarExtent(QScrollBar* bar, int extent) {
  auto* previous = dynamic_cast<ScrollBarExtentStyle*>(bar->style());
  if (extent <= QApplication::style()->pixelMetric(QStyle::PM_ScrollBarExtent)) {
    // The style's own bar, as on the screens the layout was drawn for.
    if (previous) bar->setStyle(nullptr);
  } else {
    bar->setStyle(new ScrollBarExtentStyle(extent, bar));
  }
  // QWidget::setStyle does not delete the style it replaces, so the old one goes here, once the
  // bar no longer uses it.
  if (previous) previous->deleteLater();
}
