#pragma once
// The dial faces: each dial picture rendered once at its image's size into ten
// faces carrying the tick ring at k, k + 10, ... degrees, and the card numerals
// drawn over a face at any rotation.

class TForm1;
struct SimState;

void BuildNavFaces(SimState& state, TForm1& form);
void BuildGyroFaces(SimState& state, TForm1& form);
