#include "nav/radios.h"

#include "nav/beacons.h"
#include "outils/stepcyclic.h"
#include "simulator/form1.h"

namespace {

void Swap(Label* a, Label* b) {
  const QString first = a->Caption(), second = b->Caption();
  a->SetCaption(second);
  b->SetCaption(first);
}

// Both the left and the right button step forward; the middle one does nothing.
bool Steps(Qt::MouseButton b) {
  return b == Qt::LeftButton || b == Qt::RightButton;
}

}  // namespace

void SwapNavFrequencies(SimState& s, TForm1& f) {
  Swap(f.Label1, f.Label2);
  s.ForceRedraw = 1;
}

void SwapAdfFrequencies(TForm1& f) {
  Swap(f.Label3, f.Label4);
}

void StepNavStandby(TForm1& f) {
  f.Label2->SetCaption(StepCyclic(f.Label2->Caption(), NavFrequencies));
}

void StepAdfStandby(TForm1& f) {
  f.Label4->SetCaption(StepCyclic(f.Label4->Caption(), AdfFrequencies));
}

void BindRadios(SimState& s, TForm1& f) {
  QObject::connect(f.Button1, &QPushButton::clicked, &f, [&s, &f] { SwapNavFrequencies(s, f); });
  QObject::connect(f.Button2, &QPushButton::clicked, &f, [&f] { SwapAdfFrequencies(f); });
  f.Image12->onMouseDown = [&f](Qt::MouseButton b, int, int) {
    if (Steps(b)) StepNavStandby(f);
  };
  f.Image6->onMouseDown = [&f](Qt::MouseButton b, int, int) {
    if (Steps(b)) StepAdfStandby(f);
  };
}
