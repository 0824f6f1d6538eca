#pragma once
// An invisible widget laid over an area while a panel above it is open: it
// swallows every mouse event, so that nothing under it is clicked, dragged or
// scrolled until the panel closes.

#include <QEvent>
#include <QWidget>

class MouseShield : public QWidget {
 public:
  explicit MouseShield(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_NoMousePropagation);
    setAttribute(Qt::WA_NoSystemBackground);
    setMouseTracking(true);
    hide();
  }

 protected:
  bool event(QEvent* e) override {
    switch (e->type()) {
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonRelease:
      case QEvent::MouseButtonDblClick:
      case QEvent::MouseMove:
      case QEvent::Wheel:
      case QEvent::ContextMenu:
        e->accept();
        return true;
      default:
        return QWidget::event(e);
    }
  }
  void paintEvent(QPaintEvent*) override {}
};
