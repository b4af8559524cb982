#pragma once
// TCanvas draws through an origin and a clip rectangle, either into a 32-bit image (a bitmap's
// own canvas, a windowed control's off-screen image, the part of it a graphic control covers) or
// straight onto a window through Qt's painter while the window paints. Both give the same pixels;
// only an image can be read back (Pixel, the source of a block copy). Shapes follow the usual box
// convention: (x1, y1)-(x2, y2) spans columns x1 … x2 − 1 and rows y1 … y2 − 1; the pen draws one
// pixel along the inside of the box, the brush fills the rest.

#include "core/Types.h"
#include "graphics/Color.h"

#include <cstdint>

class QImage;
class QPainter;

namespace platform {

class TGraphic;

enum TPenStyle : std::uint8_t { psSolid, psDash, psDot, psClear };
enum TBrushStyle : std::uint8_t { bsSolid, bsClear };

struct TPen {
    TColor Color = clBlack;
    TPenStyle Style = psSolid;
};

struct TBrush {
    TColor Color = clWhite;
    TBrushStyle Style = bsSolid;
};

class TCanvas {
public:
    TCanvas() = default;
    // A canvas on `image` whose (0, 0) is the image's `origin`, drawing only inside `clip`
    // (image coordinates).
    TCanvas(QImage* image, TPoint origin, TRect clip);
    explicit TCanvas(QImage* image);
    // A canvas that draws with `painter` (a window's, during its paint): (0, 0) at the painter's
    // `origin`, only inside `clip` (painter coordinates).
    TCanvas(QPainter* painter, TPoint origin, TRect clip);

    TPen& Pen() { return FPen; }
    TBrush& Brush() { return FBrush; }
    void SetPen(const TPen& pen) { FPen = pen; }
    void SetBrush(const TBrush& brush) { FBrush = brush; }

    void Rectangle(int x1, int y1, int x2, int y2);
    void RoundRect(int x1, int y1, int x2, int y2, int cornerWidth, int cornerHeight);
    void Ellipse(int x1, int y1, int x2, int y2);
    void FillRect(const TRect& rect);
    // Draws the graphic scaled into the rectangle.
    void StretchDraw(const TRect& rect, const TGraphic& graphic);

    // clNone outside the clip, and on a window's painter, which cannot be read back.
    TColor Pixel(int x, int y) const;
    void SetPixel(int x, int y, TColor color);

    // What BitBlt needs: the image (none on a window's painter) or the painter, where this
    // canvas's (0, 0) lies on it, and the clip.
    QImage* Image() const { return FImage; }
    QPainter* Painter() const { return FPainter; }
    TPoint Origin() const { return FOrigin; }
    TRect ClipRect() const { return FClip; }

private:
    // Fills the shape whose pixel test is `inside` (local coordinates), outlining it with the pen.
    template <class Inside>
    void DrawShape(int x1, int y1, int x2, int y2, Inside inside);
    void Plot(int x, int y, std::uint32_t rgb);

    QImage* FImage = nullptr;
    QPainter* FPainter = nullptr;
    TPoint FOrigin;
    TRect FClip;
    TPen FPen;
    TBrush FBrush;
};

// Converts a colour to the pixel value of a 32-bit image (0xFFRRGGBB).
std::uint32_t ColorToPixel(TColor color);

}  // namespace platform
