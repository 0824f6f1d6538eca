#pragma once
// The standby magnetic compass the panel shows while the HSI's card has
// failed: a card seen edge-on through a small window, a strip of the rose
// scrolling behind a lubber line, as the "whisky" compass on a windscreen
// frame. Seen from the near side of a card that keeps to north, its
// graduations run backwards: the higher headings lie left of the lubber line,
// so a heading read to the left is reached by turning right. It reads the
// heading as it is, without the turning and acceleration errors of a real one.
//
// The strip is drawn once at the window's final size; a redraw only copies
// the part under the window and lays the lubber line over it.

#include <QImage>
#include <QSize>

class ImageControl;

// Where the graduations lie, in layout pixels, for a window of a given size.
struct StandbyCompassGeometry {
  int width = 0, height = 0;  // the window's
  int pixelsPerDegree = 1;
  // Degrees drawn beyond 0 and 360 at either end of the strip, so that the
  // window never runs off it.
  int marginDegrees = 0;

  int StripWidth() const { return (360 + 2 * marginDegrees) * pixelsPerDegree; }
  // The strip's column of a graduation, -marginDegrees..360 + marginDegrees:
  // higher headings to the left.
  int StripX(int degrees) const { return (360 + marginDegrees - degrees) * pixelsPerDegree; }
  int LubberX() const { return width / 2; }
  // The strip's column at the window's left edge when the compass reads
  // this heading: the heading's graduation lies under the lubber line.
  int WindowLeft(int heading) const;
  // The window's column of a graduation at a heading: the nearest of its
  // places on the strip, which may lie outside the window.
  int GraduationX(int degrees, int heading) const;
};

StandbyCompassGeometry StandbyCompassGeometryFor(QSize window);

// The caption over a graduation every 30 degrees ("N", "3", "6", "E" ...),
// or empty.
const char* StandbyCompassCaption(int degrees);

// The standby compass on its image control: its pictures, made once, and the
// heading it last drew.
class StandbyCompass {
 public:
  // Draws the strip and the lubber line at the control's size; the compass
  // hidden until shown.
  void Build(ImageControl* control);
  // Shown at the heading, redrawn only when the heading changed; or hidden.
  void Show(bool due, int heading);
  // Draws the window at a heading, whether shown or not.
  void Draw(int heading);
  const StandbyCompassGeometry& Geometry() const { return geometry_; }
  int ShownHeading() const { return shownHeading_; }

 private:
  ImageControl* control_ = nullptr;
  StandbyCompassGeometry geometry_;
  QImage strip_;   // the whole rose, opaque
  QImage lubber_;  // the lubber line and the window's edge, over transparency
  int shownHeading_ = -1;
};
