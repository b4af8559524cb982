#include "graphics/internal/PixelGrid.h"

#include <QImage>
#include <QPaintDevice>
#include <QPainter>
#include <QTransform>

#include <cmath>

namespace platform {

int ToPixels(int logical, double ratio)
{
    if (ratio == 1.0)
        return logical;
    return int(std::floor(logical * ratio + 0.5));
}

TRect ToPixels(const TRect& logical, double ratio)
{
    return Rect(ToPixels(logical.Left, ratio), ToPixels(logical.Top, ratio), ToPixels(logical.Right, ratio),
                ToPixels(logical.Bottom, ratio));
}

int ToLogicalCovering(int pixels, double ratio)
{
    if (ratio == 1.0)
        return pixels;
    return int(std::ceil(pixels / ratio));
}

double PixelRatioOf(const QPainter& painter)
{
    const QPaintDevice* device = painter.device();
    return device ? device->devicePixelRatio() : 1.0;
}

void DrawPixelsOneToOne(QPainter& painter, TPoint at, const QImage& image, const QRect& source)
{
    if (source.isEmpty())
        return;
    const double ratio = PixelRatioOf(painter);
    const QTransform world = painter.worldTransform();
    const QTransform device = painter.deviceTransform();
    if (world.type() > QTransform::TxTranslate || device.type() > QTransform::TxScale) {
        // Turned or sheared: there is no pixel grid to keep to.
        painter.drawImage(QRectF(at.X, at.Y, source.width() / ratio, source.height() / ratio), image, source);
        return;
    }
    // The surface's own offset (a window's place in its top-level window, in surface pixels) is
    // rounded once; the point itself maps as everything else drawn at this ratio does.
    const double origin[] = {device.dx() - world.dx() * ratio, device.dy() - world.dy() * ratio};
    const int pixelX = int(std::floor(origin[0] + 0.5)) + ToPixels(at.X + int(world.dx()), ratio);
    const int pixelY = int(std::floor(origin[1] + 0.5)) + ToPixels(at.Y + int(world.dy()), ratio);
    // The logical rectangle that the painter maps exactly onto those pixels; Qt rounds the mapped
    // corner and size to whole pixels, which takes them back to these integers.
    const QRectF target((pixelX - device.dx()) / device.m11(), (pixelY - device.dy()) / device.m22(),
                        source.width() / device.m11(), source.height() / device.m22());
    const bool smooth = painter.testRenderHint(QPainter::SmoothPixmapTransform);
    // Smoothing would take Qt off its pixel-exact path and blend neighbours at a fractional ratio.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawImage(target, image, source);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, smooth);
}

}  // namespace platform
