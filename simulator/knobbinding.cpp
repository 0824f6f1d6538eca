/*
 * Routes mouse presses on the knobs to their own handlers, and button releases and pointer moves
 * to shared release routines, all acting on one simulation state.
 */
#include "simulator/knobbinding.h"

#include "instruments/knobs.h"
#include "simulator/form1.h"

void BindKnobs(SimState& s, TForm1& f) {
  // The state is captured by reference, so it must outlive these handlers; the function pointer is
  // copied because the parameter dies on return.
  auto down = [&s](void (*handler)(SimState&, Qt::MouseButton)) {
    return [&s, handler](Qt::MouseButton b, int, int) { handler(s, b); };
  };
  auto marker = [&s](Qt::MouseButton, int, int) { ReleaseMarkerKnob(s); };
  auto obs = [&s](Qt::MouseButton, int, int) { ReleaseObsKnob(s); };
  f.Image11->onMouseDown = down(Image11MouseDown);
  f.Image15->onMouseDown = down(Image15MouseDown);
  f.Image10->onMouseDown = down(Image10MouseDown);
  f.Image14->onMouseDown = down(Image14MouseDown);
  f.Image11->onMouseUp = marker;
  f.Image15->onMouseUp = marker;
  f.Image10->onMouseUp = obs;
  f.Image14->onMouseUp = obs;
  // Moving over a dial also releases its knob, covering a mouse-up that never arrived.
  f.Image4->onMouseMove = marker;
  f.Image5->onMouseMove = obs;
  f.Panel1->onMouseMove = [&s](Qt::MouseButton, int, int) { Panel1MouseMove(s); };
  // Moves without a button reach a control only when it asks for them.
  f.Image4->setMouseTracking(true);
  f.Image5->setMouseTracking(true);
  f.Panel1->setMouseTracking(true);
}
