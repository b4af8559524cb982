#pragma once
// Where logical pixels (the controls' 96-per-inch coordinates) land on a surface with denser
// pixels, and how to put an image's pixels onto such a surface one for one.
//
// A surface with `ratio` pixels per logical pixel (a window on a screen scaled by 1.25, 1.5 or 2,
// an image made for one) puts a logical coordinate v on the pixel boundary nearest to v × ratio,
// halves rounding up, as Qt's painter places what it draws. Each edge of a rectangle maps on its
// own, so that neighbouring rectangles share their edges at fractional ratios too. At ratio 1
// every coordinate is itself.

#include "core/Types.h"

#include <QRect>

class QImage;
class QPainter;

namespace platform {

int ToPixels(int logical, double ratio);
// The pixels a logical rectangle covers, edge by edge.
TRect ToPixels(const TRect& logical, double ratio);
// How many logical pixels it takes to cover `pixels` (a partly covered one counts).
int ToLogicalCovering(int pixels, double ratio);

// The pixels per logical pixel of what the painter paints on.
double PixelRatioOf(const QPainter& painter);

// Draws `source` (a rectangle of the image's pixels) onto the painter's surface one image pixel
// to one surface pixel, without scaling or smoothing, its top-left corner on the surface pixel
// where the logical point `at` (the painter's coordinates) lands. For a painter on a window, that
// is where the window's own pixels start plus ToPixels of the point, so that what is drawn this
// way lines up with what was drawn through an image at the same ratio.
void DrawPixelsOneToOne(QPainter& painter, TPoint at, const QImage& image, const QRect& source);

}  // namespace platform
