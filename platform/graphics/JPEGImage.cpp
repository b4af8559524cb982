#include "graphics/JPEGImage.h"

#include "core/ClassInfo.h"
#include "graphics/internal/JpegDecoder.h"

#include <QImage>
#include <QPainter>
#include <QTransform>

#include <cmath>

namespace platform {

const TClassInfo& TJPEGImage::StaticClass()
{
    static const TClassInfo info = TClassBuilder<TJPEGImage, TGraphic>("TJPEGImage").Build();
    return info;
}

TJPEGImage::TJPEGImage() : FImage(std::make_unique<QImage>()) {}

TJPEGImage::~TJPEGImage() = default;

void TJPEGImage::LoadFromData(const std::uint8_t* data, std::size_t size)
{
    *FImage = DecodeJpeg(data, size);
    FScaled.reset();
    Changed();
}

int TJPEGImage::Width() const { return FImage->width(); }
int TJPEGImage::Height() const { return FImage->height(); }

void TJPEGImage::Assign(const TPersistent& source)
{
    if (auto* jpeg = dynamic_cast<const TJPEGImage*>(&source)) {
        *FImage = *jpeg->FImage;  // implicitly shared: the pixels are not copied
        FScaled.reset();
        SetTransparent(jpeg->Transparent());
        Changed();
        return;
    }
    TGraphic::Assign(source);
}

void TJPEGImage::Draw(QPainter& painter, const TRect& rect) const
{
    const QRect target(rect.Left, rect.Top, rect.Width(), rect.Height());
    // Scaling depends on where the target lies only through a whole-pixel shift, which a copy
    // reproduces exactly; anything else (a turned or fractional transform) is drawn directly.
    const QTransform& t = painter.worldTransform();
    const bool shiftOnly = t.type() <= QTransform::TxTranslate && t.dx() == std::floor(t.dx()) &&
                           t.dy() == std::floor(t.dy());
    if (target.size() == FImage->size() || !shiftOnly || target.isEmpty()) {
        painter.drawImage(target, *FImage);
        return;
    }
    const bool smooth = painter.testRenderHint(QPainter::SmoothPixmapTransform);
    if (!FScaled || FScaled->size() != target.size() || FScaledSmooth != smooth) {
        FScaled = std::make_unique<QImage>(target.size(), QImage::Format_RGB32);
        QPainter scaler(FScaled.get());
        scaler.setRenderHint(QPainter::SmoothPixmapTransform, smooth);
        scaler.drawImage(QRect(QPoint(0, 0), target.size()), *FImage);
        FScaledSmooth = smooth;
    }
    painter.drawImage(target.topLeft(), *FScaled);
}

}  // namespace platform
