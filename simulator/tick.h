#pragma once
// One step of the simulation, run by the window's 150 ms timer: turn towards
// the heading marker, move with the throttle, keep to the map and bounce off
// its edges, redraw what changed, evaluate the tuned beacons, apply the held
// knobs, and remember this tick's values for the next one's change tests.
// With the exercise clock the tick is a third of a second to scale.

#include "sim/motion.h"
#include "simulator/radioboxes.h"

struct ExerciseOutcome;
class ImageControl;
class Label;
class MapCompositor;
class MapViewKeeper;
class ZoomedChart;
class Panel;
struct InstrumentPanel;
struct MapPictures;
struct MapMarksLook;
struct QuizTruth;
struct SimState;

// What a tick reads and drives of the simulator window, and nothing else of
// it; the window hands it in (TForm1::TickView) at every tick.
struct TickParts {
  ImageControl& chart;          // the map image the aircraft flies over
  const ImageControl& symbol;   // the symbol-sized square: the symbol's size
  const Panel& panel;           // the instrument panel: the overlay keeps above it
  RadioWindows radios;          // the frequency captions and the DME window
  MapCompositor& map;           // the map image's layers
  const MapPictures& pictures;  // what they draw: the chart, the symbols
  const MapMarksLook& marks;    // the look of the map's marks at this layout
  InstrumentPanel& instruments;
  int layoutWidth;
  const QuizTruth* quiz = nullptr;  // the quiz's truth on the chart, while shown
  Label* chronometer = nullptr;     // the exercise strip's "mm:ss", kept on the exercise clock
  const ExerciseOutcome* exercise = nullptr;  // shown on the chart by the debrief
  MapViewKeeper* view = nullptr;              // the part of the map shown; none: all of it, at ×1
  ZoomedChart* zoomedChart = nullptr;         // the chart magnified for that view
};

void SimulationTick(SimState& state, const TickParts& parts);
