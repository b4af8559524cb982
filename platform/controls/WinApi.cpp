#include "controls/WinApi.h"

#include "controls/WinControl.h"
#include "controls/internal/MessageWindow.h"
#include "graphics/internal/PixelGrid.h"

#include <QCursor>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QImage>
#include <QPainter>

#include <dlfcn.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace platform {

bool BitBlt(HDC dest, int x, int y, int w, int h, HDC src, int sx, int sy, DWORD rop)
{
    // A window's painter can be drawn on but not read from.
    if (rop != SRCCOPY || !dest || !src || (!dest->Image() && !dest->Painter()) || !src->Image())
        return false;
    const QImage& from = *src->Image();
    // Work in the surfaces' logical coordinates; clip the block against both clip rectangles.
    int dx = x + dest->Origin().X, dy = y + dest->Origin().Y;
    int fx = sx + src->Origin().X, fy = sy + src->Origin().Y;
    const TRect dc = dest->ClipRect(), sc = src->ClipRect();
    auto clip = [&](int& d, int& f, int& len, int dMin, int dMax, int fMin, int fMax) {
        int shift = std::max({0, dMin - d, fMin - f});
        d += shift;
        f += shift;
        len -= shift;
        len = std::min({len, dMax - d, fMax - f});
    };
    clip(dx, fx, w, dc.Left, dc.Right, sc.Left, sc.Right);
    clip(dy, fy, h, dc.Top, dc.Bottom, sc.Top, sc.Bottom);
    if (w <= 0 || h <= 0)
        return true;
    const double ratio = dest->PixelRatio();
    const bool sameDensity = src->PixelRatio() == ratio;
    // The block's pixels in the source, within the image.
    const TRect source = src->PixelRect(Bounds(fx - src->Origin().X, fy - src->Origin().Y, w, h));
    const QRect fromPixels = QRect(source.Left, source.Top, source.Width(), source.Height()) & from.rect();
    if (QPainter* painter = dest->Painter()) {
        if (ratio == 1.0 && sameDensity)
            painter->drawImage(QPoint(dx, dy), from, QRect(fx, fy, w, h));
        else if (sameDensity)
            DrawPixelsOneToOne(*painter, {dx, dy}, from, fromPixels);
        else  // made for other pixels than the window's: scaled to the block
            painter->drawImage(QRectF(dx, dy, w, h), from, QRectF(fromPixels));
        return true;
    }
    QImage& to = *dest->Image();
    if (!sameDensity) {
        QPainter painter(&to);
        painter.setClipRect(QRect(dc.Left, dc.Top, dc.Width(), dc.Height()));
        painter.drawImage(QRectF(dx, dy, w, h), from, QRectF(fromPixels));
        return true;
    }
    const TRect target = dest->PixelRect(Bounds(dx - dest->Origin().X, dy - dest->Origin().Y, w, h));
    const QRect toPixels = QRect(target.Left, target.Top, target.Width(), target.Height()) & to.rect();
    // At a fractional ratio the two blocks may differ by a pixel: copy what both have.
    const int columns = std::min(fromPixels.width(), toPixels.width());
    const int rows = std::min(fromPixels.height(), toPixels.height());
    if (columns <= 0 || rows <= 0)
        return true;
    // The same image may be both source and target: copy through a row buffer.
    std::vector<std::uint32_t> row(static_cast<std::size_t>(columns));
    const bool upward = &to == &from && toPixels.top() > fromPixels.top();
    for (int i = 0; i < rows; ++i) {
        int r = upward ? rows - 1 - i : i;
        const auto* source = reinterpret_cast<const std::uint32_t*>(from.constScanLine(fromPixels.top() + r));
        std::memcpy(row.data(), source + fromPixels.left(), std::size_t(columns) * 4);
        std::memcpy(reinterpret_cast<std::uint32_t*>(to.scanLine(toPixels.top() + r)) + toPixels.left(), row.data(),
                    std::size_t(columns) * 4);
    }
    return true;
}

void PostMessage(TWinControl* target, unsigned msg, std::intptr_t wParam, std::intptr_t lParam)
{
    if (!target)
        return;
    QPointer<QWidget> handle(target->Handle());
    QTimer::singleShot(0, handle, [handle, target, msg, wParam, lParam] {
        if (handle)
            target->Perform(msg, wParam, lParam);
    });
}

bool GetCursorPos(TPoint* point)
{
    if (!point)
        return false;
    QPoint p = QCursor::pos();
    *point = {p.x(), p.y()};
    return true;
}

HWND AllocateHWnd(TWndMethod method) { return new TMessageWindow(method); }

void DeallocateHWnd(HWND window) { delete window; }

std::uintptr_t SetTimer(HWND window, std::uintptr_t id, unsigned elapse, TIMERPROC timerFunc)
{
    if (!window || timerFunc)
        return 0;
    return window->StartTimer(id, elapse) ? id : 0;
}

bool KillTimer(HWND window, std::uintptr_t id) { return window && window->StopTimer(id); }

std::intptr_t DefWindowProc(HWND, unsigned, std::intptr_t, std::intptr_t) { return 0; }

HMODULE LoadLibraryA(const char* fileName)
{
    // Every reference resolved now, so a library that would fail a call later fails the load
    // instead; its symbols stay its own and do not leak into later loads.
    return dlopen(fileName, RTLD_NOW | RTLD_LOCAL);
}

FARPROC GetProcAddress(HMODULE module, const char* procName)
{
    if (!module)
        return nullptr;
    // POSIX guarantees that a function's address survives the trip through void*.
    return reinterpret_cast<FARPROC>(dlsym(module, procName));
}

}  // namespace platform
