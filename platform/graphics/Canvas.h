#pragma once
// TCanvas draws through an origin and a clip rectangle, either into a 32-bit image (a bitmap's
// own canvas, a windowed control's off-screen image, the part of it a graphic control covers) or
// straight onto a window through Qt's painter while the window paints. Both give the same pixels;
// only an image can be read back (Pixel, the source of a block copy). Shapes follow the usual box
// convention: (x1, y1)-(x2, y2) spans columns x1 … x2 − 1 and rows y1 … y2 − 1; the pen draws one
// pixel along the inside of the box, the brush fills the rest.
//
// Coordinates are logical pixels, the controls' own. On a surface with denser pixels (a window on
// a scaled screen, an image made for one: PixelRatio() above 1) the canvas draws at the surface's
// resolution: a shape's box is scaled edge by edge (see internal/PixelGrid.h) and the shape is
// rasterised on the surface's pixels, its pen as wide as one logical pixel; a block copy between
// surfaces of one ratio copies their pixels one for one.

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

    // clNone outside the clip, and on a window's painter, which cannot be read back. On denser
    // pixels, the pixel at the logical pixel's top left; SetPixel sets all of its pixels.
    TColor Pixel(int x, int y) const;
    void SetPixel(int x, int y, TColor color);

    // How many of the surface's pixels make one logical pixel each way: 1, or the window's or
    // image's device pixel ratio.
    double PixelRatio() const { return FRatio; }
    // The surface pixels a rectangle of this canvas covers: on an image, the image's pixel
    // coordinates; on a window, counted from the window's own first pixel.
    TRect PixelRect(const TRect& rect) const;

    // What BitBlt needs: the image (none on a window's painter) or the painter, where this
    // canvas's (0, 0) lies on it, and the clip.
    QImage* Image() const { return FImage; }
    QPainter* Painter() const { return FPainter; }
    TPoint Origin() const { return FOrigin; }
    TRect ClipRect() const { return FClip; }

private:
    enum class TShapeKind : std::uint8_t { Rectangle, RoundRect, Ellipse };
    struct TShape {
        TShapeKind Kind;
        int X1, Y1, X2, Y2;
        int CornerWidth = 0, CornerHeight = 0;
    };
    // Fills the shape on the surface's pixels, outlining it with the pen.
    void DrawShape(const TShape& shape);
    // The image pixels inside the clip.
    TRect PixelClip() const;
    void FillPixels(const TRect& pixels, std::uint32_t rgb);

    QImage* FImage = nullptr;
    QPainter* FPainter = nullptr;
    TPoint FOrigin;
    TRect FClip;
    TPen FPen;
    TBrush FBrush;
    double FRatio = 1.0;
    // For a canvas on a layer that stands for part of another surface: where the layer's first
    // pixel lies on that surface.
    TPoint FPixelShift;
};

// Converts a colour to the pixel value of a 32-bit image (0xFFRRGGBB).
std::uint32_t ColorToPixel(TColor color);

}  // namespace platform
