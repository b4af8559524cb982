/*
 * TBitmap keeps its pixels in one QImage that it owns, and its canvas draws into that QImage
 * through a raw pointer. The QImage object stays put and only its contents are replaced, so the
 * pointer stays valid. Each step that replaces the contents or changes the ratio rebuilds the
 * canvas, so its clip and ratio match the image, and then calls Changed to reach OnChange
 * listeners.
 */
#include "graphics/Bitmap.h"

#include "core/ClassInfo.h"
#include "graphics/internal/PixelGrid.h"

#include <QImage>
#include <QPainter>

namespace platform {

const TClassInfo& TGraphic::StaticClass()
{
    static const TClassInfo info = TClassBuilder<TGraphic, TPersistent>("TGraphic").Build();
    return info;
}

void TGraphic::SetTransparent(bool value)
{
    // Setting the same value again raises no OnChange.
    if (value == FTransparent)
        return;
    FTransparent = value;
    Changed();
}

const TClassInfo& TBitmap::StaticClass()
{
    static const TClassInfo info = TClassBuilder<TBitmap, TGraphic>("TBitmap").Build();
    return info;
}

TBitmap::TBitmap() : FImage(std::make_unique<QImage>()), FCanvas(FImage.get()) {}

TBitmap::~TBitmap() = default;

int TBitmap::Width() const { return FImage->width(); }
int TBitmap::Height() const { return FImage->height(); }

void TBitmap::SetSize(int width, int height)
{
    if (width == Width() && height == Height())
        return;
    TCanvas old = FCanvas;
    *FImage = (width > 0 && height > 0) ? QImage(width, height, QImage::Format_RGB32) : QImage();
    if (!FImage->isNull()) {
        FImage->fill(0xFF000000u);
        FImage->setDevicePixelRatio(FRatio);
    }
    // The old canvas clipped to the old size; the new one takes the new size, with the old pen and
    // brush copied over.
    FCanvas = TCanvas(FImage.get());
    FCanvas.SetPen(old.Pen());
    FCanvas.SetBrush(old.Brush());
    Changed();
}

void TBitmap::SetPixelRatio(double ratio)
{
    // A ratio of 0 or below is ignored. The pixels stay as they are: a 200 × 100 bitmap set to
    // ratio 2 spans 100 × 50 logical pixels.
    if (ratio == FRatio || ratio <= 0)
        return;
    FRatio = ratio;
    if (!FImage->isNull())
        FImage->setDevicePixelRatio(ratio);
    // The canvas measures in logical pixels: it takes the new ratio, and keeps its pen and brush.
    TCanvas old = FCanvas;
    FCanvas = TCanvas(FImage.get());
    FCanvas.SetPen(old.Pen());
    FCanvas.SetBrush(old.Brush());
    Changed();
}

void TBitmap::SetLogicalSize(int width, int height) { SetSize(ToPixels(width, FRatio), ToPixels(height, FRatio)); }

std::uint8_t* TBitmap::ScanLine(int y) { return FImage->scanLine(y); }
const std::uint8_t* TBitmap::ScanLine(int y) const { return FImage->constScanLine(y); }

void TBitmap::Assign(const TPersistent& source)
{
    if (auto* bitmap = dynamic_cast<const TBitmap*>(&source)) {
        *FImage = bitmap->FImage->copy();
        FRatio = bitmap->FRatio;
        FCanvas = TCanvas(FImage.get());
        Changed();
        return;
    }
    TGraphic::Assign(source);
}

void TBitmap::Draw(QPainter& painter, const TRect& rect) const
{
    painter.drawImage(QRect(rect.Left, rect.Top, rect.Width(), rect.Height()), *FImage);
}

}  // namespace platform
