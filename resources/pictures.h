#pragma once
// The program's pictures: vector drawings embedded in the executable and found
// by lookup name, without regard to case ("CARTE", "Carte" and "carte" are the
// same picture). Drawing a picture maps its frame (the drawing's viewBox) onto
// the target rectangle, stretched in x and y; nothing outside its shapes is
// painted. Pictures are rendered once, at their final size, when a window is
// created.

#include <QColor>
#include <QFuture>
#include <QImage>
#include <QPointF>
#include <QSize>
#include <QString>
#include <QStyle>

#include <functional>
#include <vector>

namespace pictures {

// Whether a picture answers to this name.
bool Exists(const QString& name);

// Renders the picture onto a transparent image of the given size in layout
// pixels, at the screen's device pixel ratio (premultiplied ARGB, ready to be
// drawn over another image).
QImage Render(const QString& name, QSize size);

// The buttons' glyphs, our own pictures (the desktop's icon theme may lack
// them, and they must scale with the layout): SP_DialogOkButton,
// SP_DialogHelpButton, anything else the abort mark. Renders at a size.
std::function<QImage(QSize)> ButtonGlyph(QStyle::StandardPixmap glyph);

// Renders the picture over an opaque background (an RGB image, which is the
// fastest kind to copy).
QImage RenderOpaque(const QString& name, QSize size, QColor background);

// Draws the part of the picture, rendered over `size` layout pixels, that
// falls on `target`, whose top-left corner lies at `at` in those pixels: a
// magnified chart's view, without an image of the whole. Runs on a worker
// thread too (each call reads the picture with a renderer of its own).
void RenderPart(const QString& name, QImage& target, QSize size, QPointF at);

// A picture being rendered over an opaque background on worker threads, each
// drawing a band of its rows; Result() waits for them all and hands the image
// over (once). On a scaled screen the image is that of RenderOpaque whatever
// the number of bands; at a ratio of 1, with one band.
struct BandedRender {
  BandedRender() = default;
  BandedRender(BandedRender&&) = default;
  // The workers draw into the image: one left unread (an early return, an
  // exception) is waited for before the image goes, never freed under them.
  BandedRender& operator=(BandedRender&&) = delete;
  ~BandedRender();

  QImage image;
  std::vector<QFuture<void>> bands;
  QImage Result();
};
BandedRender StartRenderOpaque(const QString& name, QSize size, QColor background, int bands);

}  // namespace pictures
