#pragma once
// A modal box that ends by itself when the desktop never lets it reach the
// user. Some compositors (sway, for one) leave a new window of another
// program behind a full-screen window, without the keyboard and without a way
// for the program to raise it: such a box could never be answered, and its
// process would linger unseen.

#include <QDialog>

#include <functional>

// Runs the box modally, as exec() does, and ends it (rejected) when it has
// not reached the user within limitMs. reached tells whether it has; by
// default, whether its window is on screen with the keyboard (Qt's exposure
// and activation: a window the compositor keeps behind another gets neither
// focus nor input). Once reached, the box waits for its answer as long as
// it takes. Returns false when it ended unanswered.
bool ExecIfReached(QDialog& box, const std::function<bool()>& reached = {}, int limitMs = 5000);
