#pragma once
// TBitmap: a 32-bit off-screen image, bytes blue, green, red and a fourth byte per pixel, rows
// top-down; its canvas draws into it. A bitmap made for a surface with denser pixels (a window on
// a scaled screen) has that surface's pixel ratio: its size and rows are in its own pixels, its
// canvas draws in logical pixels, as many of its pixels each as the ratio says.

#include "graphics/Canvas.h"
#include "graphics/Graphic.h"

#include <cstdint>
#include <memory>

namespace platform {

enum TPixelFormat : std::uint8_t { pf32bit };

class TBitmap : public TGraphic {
    PLATFORM_CLASS(TBitmap)
public:
    TBitmap();
    ~TBitmap() override;

    int Width() const override;
    int Height() const override;
    // Resizing keeps no content: the new pixels are black. In pixels.
    void SetSize(int width, int height);
    // Pixels per logical pixel: 1 unless set. Setting it keeps the pixels as they are.
    double PixelRatio() const { return FRatio; }
    void SetPixelRatio(double ratio);
    // Sizes the bitmap to the pixels that width × height logical pixels take at its ratio.
    void SetLogicalSize(int width, int height);
    void SetWidth(int width) { SetSize(width, Height()); }
    void SetHeight(int height) { SetSize(Width(), height); }
    TPixelFormat PixelFormat() const { return pf32bit; }
    void SetPixelFormat(TPixelFormat) {}

    TCanvas& Canvas() { return FCanvas; }
    // Row y: Width() pixels of 4 bytes.
    std::uint8_t* ScanLine(int y);
    const std::uint8_t* ScanLine(int y) const;

    void Assign(const TPersistent& source) override;
    void Draw(QPainter& painter, const TRect& rect) const override;

    QImage& Image() { return *FImage; }
    const QImage& Image() const { return *FImage; }

private:
    std::unique_ptr<QImage> FImage;
    TCanvas FCanvas;
    double FRatio = 1.0;
};

}  // namespace platform
