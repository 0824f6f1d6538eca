// The yardstick of the CPU measurement: a bare Qt window that, every 150 ms,
// copies a map-sized bitmap and repaints it whole (or only a symbol-sized
// rectangle with --small), as a program that redraws its whole map would.

#include <QApplication>
#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>
#include <QTimer>
#include <QWidget>

#include <cstring>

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

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  MapWindow window(argc > 1 && std::strcmp(argv[1], "--small") == 0);
  window.show();
  return app.exec();
}
