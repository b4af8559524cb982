/*
 * TCanvas draws on one of two surfaces. On an image, logical coordinates go through the origin,
 * the ratio and FPixelShift in PixelRect, are cut by PixelClip, and are written straight into the
 * 32-bit rows. On a painter, fills go through Qt's fillRect, and shapes are rasterised onto a
 * transparent layer that a second canvas of the image kind draws, so both surfaces get the same
 * pixels. StretchDraw hands the graphic a painter that is clipped and translated to the canvas.
 */
#include "graphics/Canvas.h"

#include "graphics/Graphic.h"
#include "graphics/internal/PixelGrid.h"

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QTransform>

#include <algorithm>

namespace platform {

namespace {
// A dashed pen's dash and a dotted pen's dot, with the gap after each as long again.
constexpr int kDashLength = 6;
constexpr int kDotLength = 2;
}  // namespace

// The top byte is always FF, so an RGB32 or premultiplied ARGB32 image sees the colour as opaque.
// For example, red 0x12, green 0x34 and blue 0x56 give 0xFF123456.
std::uint32_t ColorToPixel(TColor color)
{
    TColor c = ColorToRGB(color);
    return 0xFF000000u | (std::uint32_t(GetRValue(c)) << 16) | (std::uint32_t(GetGValue(c)) << 8) |
           GetBValue(c);
}

TCanvas::TCanvas(QImage* image, TPoint origin, TRect clip)
    : FImage(image), FOrigin(origin), FRatio(image ? image->devicePixelRatio() : 1.0)
{
    // The image's extent in logical pixels. Intersecting the requested clip with it keeps every
    // later clip test inside the image. Without an image the bounds are empty, and so is the clip.
    TRect bounds = image ? Rect(0, 0, ToLogicalCovering(image->width(), FRatio),
                                ToLogicalCovering(image->height(), FRatio))
                         : TRect{};
    FClip = Rect(std::max(clip.Left, bounds.Left), std::max(clip.Top, bounds.Top),
                 std::min(clip.Right, bounds.Right), std::min(clip.Bottom, bounds.Bottom));
}

// The whole image is the clip, and its first pixel is (0, 0).
TCanvas::TCanvas(QImage* image)
    : TCanvas(image, {0, 0},
              image ? Rect(0, 0, ToLogicalCovering(image->width(), image->devicePixelRatio()),
                           ToLogicalCovering(image->height(), image->devicePixelRatio()))
                    : TRect{})
{
}

// A painter's clip is taken as given, since there is no image to bound it.
TCanvas::TCanvas(QPainter* painter, TPoint origin, TRect clip)
    : FPainter(painter), FOrigin(origin), FClip(clip), FRatio(painter ? PixelRatioOf(*painter) : 1.0)
{
}

TRect TCanvas::PixelRect(const TRect& rect) const
{
    // On a layer, FPixelShift is the surface pixel where the layer begins. Subtracting it gives
    // layer coordinates: with origin (10, 5), ratio 1 and shift (12, 5), the rect (2, 0, 4, 1)
    // becomes (12, 5, 14, 6) and then (0, 0, 2, 1).
    const TRect pixels = ToPixels(Rect(rect.Left + FOrigin.X, rect.Top + FOrigin.Y, rect.Right + FOrigin.X,
                                       rect.Bottom + FOrigin.Y),
                                  FRatio);
    return Rect(pixels.Left - FPixelShift.X, pixels.Top - FPixelShift.Y, pixels.Right - FPixelShift.X,
                pixels.Bottom - FPixelShift.Y);
}

TRect TCanvas::PixelClip() const
{
    if (!FImage)
        return {};
    // FClip already includes the origin, and PixelRect adds it again, so it is taken off first.
    // The result is clamped to the image, so callers can index rows directly.
    const TRect clip = PixelRect(Rect(FClip.Left - FOrigin.X, FClip.Top - FOrigin.Y, FClip.Right - FOrigin.X,
                                      FClip.Bottom - FOrigin.Y));
    return Rect(std::max(clip.Left, 0), std::max(clip.Top, 0), std::min(clip.Right, FImage->width()),
                std::min(clip.Bottom, FImage->height()));
}

void TCanvas::FillPixels(const TRect& pixels, std::uint32_t rgb)
{
    const TRect clip = PixelClip();
    const int left = std::max(pixels.Left, clip.Left), right = std::min(pixels.Right, clip.Right);
    const int top = std::max(pixels.Top, clip.Top), bottom = std::min(pixels.Bottom, clip.Bottom);
    if (left >= right || top >= bottom)
        return;
    // The whole image at once takes QImage's own fill.
    if (left == 0 && top == 0 && right == FImage->width() && bottom == FImage->height()) {
        FImage->fill(rgb);
        return;
    }
    std::uint8_t* bits = FImage->bits();
    // Rows are reached through the image's stride, bytesPerLine.
    const qsizetype stride = FImage->bytesPerLine();
    for (int y = top; y < bottom; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(bits + y * stride);
        std::fill(row + left, row + right, rgb);
    }
}

void TCanvas::DrawShape(const TShape& shape)
{
    // An empty or inverted box draws nothing.
    if (shape.X2 <= shape.X1 || shape.Y2 <= shape.Y1)
        return;
    if (FPainter) {
        // The shape is plotted pixel by pixel into a transparent layer the size of its box, which
        // the painter then lays over the window: the pixels it leaves alone stay as they were.
        const int left = std::max(shape.X1 + FOrigin.X, FClip.Left);
        const int right = std::min(shape.X2 + FOrigin.X, FClip.Right);
        const int top = std::max(shape.Y1 + FOrigin.Y, FClip.Top);
        const int bottom = std::min(shape.Y2 + FOrigin.Y, FClip.Bottom);
        if (left >= right || top >= bottom)
            return;
        // The layer covers only the clipped part of the box, in surface pixels.
        const TRect pixels = ToPixels(Rect(left, top, right, bottom), FRatio);
        QImage layer(pixels.Width(), pixels.Height(), QImage::Format_ARGB32_Premultiplied);
        layer.setDevicePixelRatio(FRatio);
        layer.fill(Qt::transparent);
        // The fields are set directly because the image constructor would clip to the layer from
        // (0, 0) and set no shift. The layer canvas has an image and no painter, so the call below
        // takes the image path.
        TCanvas onLayer;
        onLayer.FImage = &layer;
        onLayer.FOrigin = FOrigin;
        onLayer.FClip = Rect(left, top, right, bottom);
        onLayer.FRatio = FRatio;
        onLayer.FPixelShift = {pixels.Left, pixels.Top};
        onLayer.FPen = FPen;
        onLayer.FBrush = FBrush;
        onLayer.DrawShape(shape);
        // At ratio 1 logical and surface pixels coincide, so a plain drawImage at the logical top
        // left places the layer.
        if (FRatio == 1.0)
            FPainter->drawImage(QPoint(left, top), layer);
        else
            DrawPixelsOneToOne(*FPainter, {left, top}, layer, layer.rect());
        return;
    }
    if (!FImage)
        return;
    // The box on the surface's pixels, and everything measured in them.
    const TRect box = PixelRect(Rect(shape.X1, shape.Y1, shape.X2, shape.Y2));
    // Scaling can leave an empty box.
    if (box.Left >= box.Right || box.Top >= box.Bottom)
        return;
    // These are half the corner ellipse's width and height, in surface pixels; a negative size
    // counts as 0. A radius of 0 makes dx or dy always 0, so the shape is the full rectangle and
    // the division is never reached.
    const double rx = std::max(shape.CornerWidth, 0) * FRatio / 2.0;
    const double ry = std::max(shape.CornerHeight, 0) * FRatio / 2.0;
    auto inside = [&](int x, int y) {
        if (x < box.Left || x >= box.Right || y < box.Top || y >= box.Bottom)
            return false;
        const double px = x + 0.5, py = y + 0.5;
        switch (shape.Kind) {
        case TShapeKind::Rectangle: return true;
        case TShapeKind::RoundRect: {
            // A pixel belongs to the shape when its centre lies within the corner ellipse's radii
            // of the inner rectangle that the corner ellipses' centres span.
            const double left = box.Left + rx, right = box.Right - rx, top = box.Top + ry, bottom = box.Bottom - ry;
            const double dx = px < left ? left - px : (px > right ? px - right : 0.0);
            const double dy = py < top ? top - py : (py > bottom ? py - bottom : 0.0);
            if (dx == 0.0 || dy == 0.0)
                return true;
            // With a 0 … 10 box and rx = ry = 2: pixel (0, 0) gives dx = dy = 1.5, 0.5625 + 0.5625
            // > 1, so it is outside; pixel (1, 0) gives 0.0625 + 0.5625, so it is inside.
            return (dx * dx) / (rx * rx) + (dy * dy) / (ry * ry) <= 1.0;
        }
        case TShapeKind::Ellipse: {
            // Pixels whose centres lie in the ellipse inscribed in the box.
            const double cx = (box.Left + box.Right) / 2.0, cy = (box.Top + box.Bottom) / 2.0;
            const double ex = (box.Right - box.Left) / 2.0, ey = (box.Bottom - box.Top) / 2.0;
            const double dx = (px - cx) / ex, dy = (py - cy) / ey;
            return dx * dx + dy * dy <= 1.0;
        }
        }
        // Reached only by a kind not listed above.
        return false;
    };
    const bool fill = FBrush.Style != bsClear;
    const bool outline = FPen.Style != psClear;
    const std::uint32_t brush = ColorToPixel(FBrush.Color);
    const std::uint32_t pen = ColorToPixel(FPen.Color);
    // The pen is one logical pixel wide, on denser pixels as many of them.
    const int penWidth = std::max(ToPixels(1, FRatio), 1);
    const bool dashed = FPen.Style == psDash || FPen.Style == psDot;
    // A pixel takes the pen when (x + y) / dashHalf is even. For psDash at ratio 1, dashHalf is 3,
    // so sums 0–2 get the pen and 3–5 do not.
    const int dashHalf = std::max(ToPixels(FPen.Style == psDash ? kDashLength / 2 : kDotLength / 2, FRatio), 1);
    // The dashes count from the canvas's own origin.
    const TPoint zero{PixelRect(Rect(0, 0, 0, 0)).Left, PixelRect(Rect(0, 0, 0, 0)).Top};
    const TRect clip = PixelClip();
    const int x1 = std::max(box.Left, clip.Left), x2 = std::min(box.Right, clip.Right);
    const int y1 = std::max(box.Top, clip.Top), y2 = std::min(box.Bottom, clip.Bottom);
    std::uint8_t* bits = FImage->bits();
    const qsizetype stride = FImage->bytesPerLine();
    for (int y = y1; y < y2; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(bits + y * stride);
        for (int x = x1; x < x2; ++x) {
            // inside tests against the box, not the clip. A shape cut by the clip shows no outline
            // along the cut.
            if (!inside(x, y))
                continue;
            // A pixel of the shape that has a pixel outside it within the pen's width, straight
            // across, is on the outline.
            bool edge = false;
            // With penWidth 2 and a 0 … 10 rectangle, columns and rows 0, 1, 8 and 9 are outline:
            // from 1, the pixel two to the left (−1) is outside; from 2, every pixel within two is
            // inside.
            for (int k = 1; k <= penWidth && !edge; ++k)
                edge = !inside(x - k, y) || !inside(x + k, y) || !inside(x, y - k) || !inside(x, y + k);
            if (edge && outline) {
                // The gaps of a dashed outline take the brush when filling and are otherwise left
                // untouched. With psClear, outline pixels are filled like the rest.
                if (!dashed || (((x - zero.X) + (y - zero.Y)) / dashHalf) % 2 == 0)
                    row[x] = pen;
                else if (fill)
                    row[x] = brush;
            } else if (fill) {
                row[x] = brush;
            }
        }
    }
}

void TCanvas::Rectangle(int x1, int y1, int x2, int y2)
{
    DrawShape({TShapeKind::Rectangle, x1, y1, x2, y2});
}

void TCanvas::RoundRect(int x1, int y1, int x2, int y2, int cornerWidth, int cornerHeight)
{
    DrawShape({TShapeKind::RoundRect, x1, y1, x2, y2, cornerWidth, cornerHeight});
}

void TCanvas::Ellipse(int x1, int y1, int x2, int y2)
{
    DrawShape({TShapeKind::Ellipse, x1, y1, x2, y2});
}

void TCanvas::FillRect(const TRect& rect)
{
    // With neither surface, or a clear brush, there is nothing to do.
    if ((!FImage && !FPainter) || FBrush.Style == bsClear)
        return;
    const std::uint32_t brush = ColorToPixel(FBrush.Color);
    // Clip once, then fill whole rows: this runs over every window's full client area.
    const int left = std::max(rect.Left + FOrigin.X, FClip.Left);
    const int right = std::min(rect.Right + FOrigin.X, FClip.Right);
    const int top = std::max(rect.Top + FOrigin.Y, FClip.Top);
    const int bottom = std::min(rect.Bottom + FOrigin.Y, FClip.Bottom);
    if (left >= right || top >= bottom)
        return;
    if (FPainter) {
        FPainter->fillRect(QRect(left, top, right - left, bottom - top), QColor::fromRgb(brush));
        return;
    }
    // The clipped rect is turned back into canvas coordinates because PixelRect adds the origin
    // itself.
    FillPixels(PixelRect(Rect(left - FOrigin.X, top - FOrigin.Y, right - FOrigin.X, bottom - FOrigin.Y)), brush);
}

void TCanvas::StretchDraw(const TRect& rect, const TGraphic& graphic)
{
    if ((!FImage && !FPainter) || graphic.Empty())
        return;
    // The clip is set before translate, so it stays in the painter's own coordinates.
    auto draw = [&](QPainter& painter) {
        painter.setClipRect(QRect(FClip.Left, FClip.Top, FClip.Width(), FClip.Height()));
        painter.translate(FOrigin.X, FOrigin.Y);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        graphic.Draw(painter, rect);
    };
    if (FPainter) {
        // Within the clip already, the drawing needs no clip of its own: against the window's
        // (often ragged) region of what is invalid, each change of clip costs more than the copy.
        const TRect target = Rect(rect.Left + FOrigin.X, rect.Top + FOrigin.Y, rect.Right + FOrigin.X,
                                  rect.Bottom + FOrigin.Y);
        auto within = [this](const QRect& r) {
            // QRect's right() is left + width − 1. A 100-wide target at 0 ends at 99, which is
            // within a clip whose Right is 100.
            return r.left() >= FClip.Left && r.top() >= FClip.Top && r.right() < FClip.Right && r.bottom() < FClip.Bottom;
        };
        const QRect drawn(target.Left, target.Top, target.Width(), target.Height());
        // The painter may hold that clip already (a window paints the invalid part rectangle by
        // rectangle).
        const bool inside = within(drawn) || (FPainter->hasClipping() && within(FPainter->clipBoundingRect().toAlignedRect()));
        if (!inside) {
            // Outside the clip, the clip must be set, so the painter's whole state is saved and
            // restored around it.
            FPainter->save();
            draw(*FPainter);
            FPainter->restore();
            return;
        }
        // Here only the transform and the smooth hint change, and only those two are put back.
        const QTransform transform = FPainter->worldTransform();
        const bool smooth = FPainter->testRenderHint(QPainter::SmoothPixmapTransform);
        FPainter->translate(FOrigin.X, FOrigin.Y);
        FPainter->setRenderHint(QPainter::SmoothPixmapTransform);
        graphic.Draw(*FPainter, rect);
        FPainter->setRenderHint(QPainter::SmoothPixmapTransform, smooth);
        FPainter->setWorldTransform(transform);
        return;
    }
    // On an image a temporary painter does the drawing and ends with this call.
    QPainter painter(FImage);
    draw(painter);
}

TColor TCanvas::Pixel(int x, int y) const
{
    int ix = x + FOrigin.X, iy = y + FOrigin.Y;
    // A painter canvas has no image, so it gives clNone.
    if (!FImage || !FClip.Contains({ix, iy}))
        return clNone;
    const TRect pixels = PixelRect(Rect(x, y, x + 1, y + 1));
    // PixelRect is not clamped: on a layer, a pixel inside the logical clip can still fall outside
    // the image.
    if (pixels.Left < 0 || pixels.Top < 0 || pixels.Left >= FImage->width() || pixels.Top >= FImage->height())
        return clNone;
    std::uint32_t p = reinterpret_cast<const std::uint32_t*>(FImage->constScanLine(pixels.Top))[pixels.Left];
    // The alpha byte is dropped.
    return RGB(std::uint8_t(p >> 16), std::uint8_t(p >> 8), std::uint8_t(p));
}

void TCanvas::SetPixel(int x, int y, TColor color)
{
    if (FImage) {
        // FillPixels sets every surface pixel of the logical pixel and clips them to the image.
        if (FClip.Contains({x + FOrigin.X, y + FOrigin.Y}))
            FillPixels(PixelRect(Rect(x, y, x + 1, y + 1)), ColorToPixel(color));
    } else if (FPainter && FClip.Contains({x + FOrigin.X, y + FOrigin.Y})) {
        // This is a one-pixel logical rect in painter coordinates, scaled by the painter's own
        // transform.
        FPainter->fillRect(QRect(x + FOrigin.X, y + FOrigin.Y, 1, 1), QColor::fromRgb(ColorToPixel(color)));
    }
}

}  // namespace platform
