#pragma once
// The debrief's deviation plot: how far off the course the aircraft stood
// through the exercise, in degrees seen from the station (the profile's band
// shaded around the course) and in nautical miles across it (a second trace
// on its own axis), against the exercise clock, with the events' times
// marked. Readings inside the cone over the station are drawn faint: they
// were not judged. Rendered once, at its final size, as an image.

#include <QImage>
#include <QPointF>
#include <QRectF>
#include <QSize>

#include "exercises/outcome.h"
#include "toolkit/deviceimage.h"

// The deviation right of the course as flown, in degrees seen from the
// station: the angle off the course (AngleOffCourse) signed like the
// cross-track distance, so that both traces rise on the same side.
double DeviationRightDegrees(const Exercise& exercise, QPointF aircraftFromStation);
// The second trace, in nautical miles: across the course, right of it as
// flown positive (CrossTrackNm); on a DME arc, the DME off the arc, outside
// it positive.
double DeviationRightNm(const Exercise& exercise, QPointF aircraftFromStation);
// The profile's band for the station's kind: the VOR's for a VOR, the ADF's
// for an NDB.
double DebriefBandDegrees(const ExerciseOutcome& outcome);

struct DeviationScales {
  double degrees;      // the degree axis runs from -degrees to +degrees
  double nm;           // the cross-track axis from -nm to +nm
  double seconds;      // the time axis from 0 to seconds
  double tickSeconds;  // between two ticks of the time axis
};
// Scales that hold the judged readings and show the band clearly: the
// smallest round figures above them.
DeviationScales DeviationScalesFor(const ExerciseOutcome& outcome);

// How the plot is drawn: its size in layout pixels, its text's height in
// pixels and its lines' width.
struct DeviationPlotLook {
  QSize size;
  int fontPixels = 9;
  double lineWidth = 1;
};

// Where the plot's frame lies in the image and the scales it draws with.
struct DeviationPlotFrame {
  QRectF area;  // layout pixels; the course runs across its middle
  DeviationScales scales;
  QPointF AtDegrees(double seconds, double degrees) const;
  QPointF AtNm(double seconds, double nm) const;
};
DeviationPlotFrame DeviationPlotFrameFor(const ExerciseOutcome& outcome,
                                         const DeviationPlotLook& look);

// Where the legend below the plot ends on the right, in layout pixels: it
// must lie within the plot's width.
double DeviationLegendRight(const DeviationPlotLook& look);

QImage RenderDeviationPlot(const ExerciseOutcome& outcome, const DeviationPlotLook& look,
                           double ratio = PixelRatio());
