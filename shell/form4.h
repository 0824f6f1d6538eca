#pragma once
// The loading box: a small ordinary window saying "Chargement..." while the
// other windows are built, which takes a noticeable time.

#include <QWidget>

class Label;

class TForm4 : public QWidget {
 public:
  TForm4();

  // Shows the box at the centre of the screen and returns once it has been
  // painted (or the desktop took too long to map it).
  void ShowPainted();

  Label* Label1;
};
