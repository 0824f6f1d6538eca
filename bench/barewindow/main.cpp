// The yardstick of the CPU measurement: a bare Qt window that, every 150 ms,
// copies a map-sized bitmap and repaints it whole (or only a symbol-sized
// rectangle with --small), as a program that redraws its whole map would.
// With --dials N (or --dial N) it repaints the symbol-sized rectangle and,
// besides, two dials (or one) N pixels square, each copied whole from a
// ready face first: the floor of a tick whose cards turn.

#include <QApplication>
#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>
#include <QTimer>
#include <QWidget>

#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

class MapWindow : public QWidget {
 public:
  explicit MapWindow(bool small) : small_(small) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    const QSize screen = QGuiApplication::primaryScreen()->size();
    // The map covers the screen's width and about 60 % of its height.
    background_ = QImage(screen.width(), screen.height() * 6 / 10, QImage::Format_RGB32);
    for (int y = 0; y < background_.height(); ++y)
      for (int x = 0; x < background_.width(); ++x)
        background_.setPixel(x, y, qRgb(x & 255, y & 255, (x ^ y) & 255));
    map_ = QImage(background_.size(), QImage::Format_RGB32);
    resize(background_.size());
    timer_.setInterval(150);
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, [this] {
      std::memcpy(map_.bits(), background_.constBits(), background_.sizeInBytes());
      if (small_)
        update(x_ = (x_ + 2) % (width() - 64), height() / 2, 64, 64);
      else
        update();
    });
    timer_.start();
  }

 protected:
  void paintEvent(QPaintEvent* e) override {
    QPainter p(this);
    p.drawImage(e->rect(), map_, e->rect());
  }

 private:
  bool small_;
  int x_ = 0;
  QImage background_, map_;
  QTimer timer_;
};

// A dial: its own image, copied whole from a face and repainted whole.
class Dial : public QWidget {
 public:
  Dial(QWidget* parent, int side) : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    face_ = QImage(side, side, QImage::Format_RGB32);
    for (int y = 0; y < side; ++y)
      for (int x = 0; x < side; ++x) face_.setPixel(x, y, qRgb(x & 255, (x + y) & 255, y & 255));
    image_ = QImage(face_.size(), QImage::Format_RGB32);
    resize(face_.size());
  }
  void Turn() {
    std::memcpy(image_.bits(), face_.constBits(), face_.sizeInBytes());
    update();
  }

 protected:
  void paintEvent(QPaintEvent* e) override {
    QPainter p(this);
    p.drawImage(e->rect(), image_, e->rect());
  }

 private:
  QImage face_, image_;
};

// The map's symbol-sized rectangle and one or two dials below the map.
class DialsWindow : public QWidget {
 public:
  DialsWindow(int dials, int side) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    const QSize screen = QGuiApplication::primaryScreen()->size();
    map_ = QImage(screen.width(), screen.height() * 6 / 10, QImage::Format_RGB32);
    map_.fill(Qt::white);
    resize(screen);
    for (int i = 0; i < dials; ++i) {
      dials_.push_back(new Dial(this, side));
      dials_.back()->move(screen.width() / 8 + i * (side + side / 4), map_.height() + 10);
    }
    timer_.setInterval(150);
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, [this] {
      update(x_ = (x_ + 2) % (map_.width() - 64), map_.height() / 2, 64, 64);
      for (Dial* dial : dials_) dial->Turn();
    });
    timer_.start();
  }

 protected:
  void paintEvent(QPaintEvent* e) override {
    QPainter p(this);
    p.fillRect(e->rect(), Qt::gray);
    p.drawImage(e->rect() & map_.rect(), map_, e->rect() & map_.rect());
  }

 private:
  std::vector<Dial*> dials_;
  int x_ = 0;
  QImage map_;
  QTimer timer_;
};

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const bool dials = argc > 2 && std::strcmp(argv[1], "--dials") == 0;
  const bool dial = argc > 2 && std::strcmp(argv[1], "--dial") == 0;
  if (dials || dial) {
    DialsWindow window(dials ? 2 : 1, std::atoi(argv[2]));
    window.show();
    return app.exec();
  }
  MapWindow window(argc > 1 && std::strcmp(argv[1], "--small") == 0);
  window.show();
  return app.exec();
}
