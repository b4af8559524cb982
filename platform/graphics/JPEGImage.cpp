#include "graphics/JPEGImage.h"

#include "core/ClassInfo.h"
#include "graphics/internal/JpegDecoder.h"
#include "graphics/internal/PixelGrid.h"

#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QScreen>
#include <QTransform>

#include <cmath>
#include <cstring>
#include <exception>
#include <future>
#include <optional>
#include <utility>
#include <vector>

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace platform {

const TClassInfo& TJPEGImage::StaticClass()
{
    static const TClassInfo info = TClassBuilder<TJPEGImage, TGraphic>("TJPEGImage").Build();
    return info;
}

struct TJPEGImage::TScalingAhead {
    std::future<QImage> Scaled;
};

TJPEGImage::TJPEGImage() : FImage(std::make_unique<QImage>()) {}

TJPEGImage::~TJPEGImage() = default;

namespace {
// What a decode ahead leaves: the file's bytes, and the picture or the error they gave.
struct TDecodedAhead {
    std::vector<std::uint8_t> Data;
    QImage Image;
    std::exception_ptr Error;
};
// Touched by the thread that asked for the decode only; the worker hands its result over
// through the future, whose destruction waits for a decode nobody took.
std::future<TDecodedAhead> gDecodedAhead;

// Runs on the decoding thread: libjpeg and a QImage only. Nothing there may be a QObject (a file
// is one): the first thread to make one is the one Qt takes for the main thread.
TDecodedAhead Decode(std::vector<std::uint8_t> data)
{
    TDecodedAhead result;
    result.Data = std::move(data);
    try {
        result.Image = DecodeJpeg(result.Data.data(), result.Data.size());
    } catch (...) {
        result.Error = std::current_exception();
    }
    return result;
}

// The picture decoded ahead from these bytes, if there is one; raises the error it gave.
std::optional<QImage> TakeDecodedAhead(const std::uint8_t* data, std::size_t size)
{
    if (!gDecodedAhead.valid())
        return std::nullopt;
    TDecodedAhead ahead = gDecodedAhead.get();
#ifdef __GLIBC__
    // The decoding thread kept a memory arena of its own, with libjpeg's working memory freed in
    // it but still resident; the thread is done with it.
    malloc_trim(0);
#endif
    if (ahead.Data.size() != size || (size && std::memcmp(ahead.Data.data(), data, size) != 0))
        return std::nullopt;
    if (ahead.Error)
        std::rethrow_exception(ahead.Error);
    return std::move(ahead.Image);
}

// The picture scaled to `size` as a painter draws it there, smoothly or not: what a draw at that
// size copies from. Used on the decoding threads too: a QImage and a painter on it only.
QImage Scaled(const QImage& picture, QSize size, bool smooth)
{
    QImage scaled(size, QImage::Format_RGB32);
    QPainter scaler(&scaled);
    scaler.setRenderHint(QPainter::SmoothPixmapTransform, smooth);
    scaler.drawImage(QRect(QPoint(0, 0), size), picture);
    return scaled;
}
}  // namespace

void TJPEGImage::DecodeAhead(const std::string& path)
{
    // Read here: an unreadable file leaves nothing to take, and the loader reports it itself.
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly))
        return;
    const QByteArray bytes = file.readAll();
    gDecodedAhead = std::async(std::launch::async, Decode, std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
}

bool TJPEGImage::DecodedAheadPending() { return gDecodedAhead.valid(); }

void TJPEGImage::LoadFromData(const std::uint8_t* data, std::size_t size)
{
    std::optional<QImage> ahead = TakeDecodedAhead(data, size);
    *FImage = ahead ? std::move(*ahead) : DecodeJpeg(data, size);
    FData = std::make_shared<const std::vector<std::uint8_t>>(data, data + size);
    FWidth = FImage->width();
    FHeight = FImage->height();
    FScaled.reset();
    FScalingAhead.reset();  // once a scaling under way has ended
    // The rendition belonged to the picture that was there.
    FDenseSource.clear();
    FDenseSourceFailed = false;
    FDenseScaled.reset();
    Changed();
}

int TJPEGImage::Width() const { return FWidth; }
int TJPEGImage::Height() const { return FHeight; }

const QImage& TJPEGImage::Original() const
{
    // The same bytes decoded before, so they decode again, to the same pixels.
    if (FImage->isNull() && FData)
        *FImage = DecodeJpeg(FData->data(), FData->size());
    return *FImage;
}

void TJPEGImage::Assign(const TPersistent& source)
{
    if (auto* jpeg = dynamic_cast<const TJPEGImage*>(&source)) {
        *FImage = *jpeg->FImage;  // implicitly shared: the pixels are not copied
        FData = jpeg->FData;
        FWidth = jpeg->FWidth;
        FHeight = jpeg->FHeight;
        FScaled.reset();
        FScalingAhead.reset();
        FDenseSource = jpeg->FDenseSource;
        FDenseSourceFailed = jpeg->FDenseSourceFailed;
        FDenseScaled.reset();
        SetTransparent(jpeg->Transparent());
        Changed();
        return;
    }
    TGraphic::Assign(source);
}

void TJPEGImage::SetDenseSource(const std::string& path)
{
    if (path == FDenseSource)
        return;
    FDenseSource = path;
    FDenseSourceFailed = false;
    FDenseScaled.reset();
    Changed();
}

QImage TJPEGImage::DecodeDenseSource() const
{
    QFile file(QString::fromStdString(FDenseSource));
    if (!file.open(QIODevice::ReadOnly)) {
        FDenseSourceFailed = true;
        throw EJPEGError("the picture's rendition for denser screens, " + FDenseSource + ", cannot be read");
    }
    const QByteArray bytes = file.readAll();
    try {
        return DecodeJpeg(reinterpret_cast<const std::uint8_t*>(bytes.constData()), std::size_t(bytes.size()));
    } catch (const EJPEGError& e) {
        FDenseSourceFailed = true;
        throw EJPEGError("the picture's rendition for denser screens, " + FDenseSource + ": " + e.what());
    }
}

void TJPEGImage::DrawOnDensePixels(QPainter& painter, const TRect& rect, double ratio) const
{
    const QRect target(rect.Left, rect.Top, rect.Width(), rect.Height());
    if (target.isEmpty() || FWidth == 0 || FHeight == 0)
        return;
    const QTransform& t = painter.worldTransform();
    const bool smooth = painter.testRenderHint(QPainter::SmoothPixmapTransform);
    if (t.type() > QTransform::TxTranslate || t.dx() != std::floor(t.dx()) || t.dy() != std::floor(t.dy())) {
        // No pixel grid to fit to: Qt scales.
        painter.drawImage(target, Original());
        return;
    }
    // The surface pixels the rectangle covers, counted as the rest of the surface counts them.
    const TRect covered =
        ToPixels(Bounds(rect.Left + int(t.dx()), rect.Top + int(t.dy()), rect.Width(), rect.Height()), ratio);
    const QSize pixels(covered.Width(), covered.Height());
    if (pixels.isEmpty())
        return;
    if (!FDenseScaled || FDenseScaled->size() != pixels || FDenseScaled->devicePixelRatio() != ratio ||
        FDenseScaledSmooth != smooth) {
        // Scaled once from whichever source has the pixels: the rendition is needed only for this.
        const bool dense = ratio > 1.0 && !FDenseSource.empty() && !FDenseSourceFailed;
        const QImage source = dense ? DecodeDenseSource() : Original();
        const Qt::TransformationMode mode = smooth ? Qt::SmoothTransformation : Qt::FastTransformation;
        FDenseScaled = std::make_unique<QImage>(
            source.scaled(pixels, Qt::IgnoreAspectRatio, mode).convertToFormat(QImage::Format_RGB32));
        FDenseScaled->setDevicePixelRatio(ratio);
        FDenseScaledSmooth = smooth;
        // As at 1: only a picture that can be decoded again is let go.
        if (FData)
            *FImage = QImage();
    }
    DrawPixelsOneToOne(painter, {rect.Left, rect.Top}, *FDenseScaled, FDenseScaled->rect());
}

void TJPEGImage::PrepareStretch(int width, int height) const
{
    const QSize size(width, height);
    if (size.isEmpty() || size == QSize(FWidth, FHeight) || (FScaled && FScaled->size() == size && FScaledSmooth))
        return;
    // On denser pixels the picture is scaled to other sizes: nothing to prepare for.
    if (qGuiApp && qGuiApp->primaryScreen() && qGuiApp->primaryScreen()->devicePixelRatio() != 1.0)
        return;
    // The picture is shared with the thread, not copied; letting go of ours leaves it its own.
    FScalingAhead = std::make_unique<TScalingAhead>();
    FScalingAhead->Scaled = std::async(std::launch::async, Scaled, Original(), size, true);
}

void TJPEGImage::Draw(QPainter& painter, const TRect& rect) const
{
    const double ratio = PixelRatioOf(painter);
    if (ratio != 1.0) {
        DrawOnDensePixels(painter, rect, ratio);
        return;
    }
    const QRect target(rect.Left, rect.Top, rect.Width(), rect.Height());
    // Scaling depends on where the target lies only through a whole-pixel shift, which a copy
    // reproduces exactly; anything else (a turned or fractional transform) is drawn directly.
    const QTransform& t = painter.worldTransform();
    const bool shiftOnly = t.type() <= QTransform::TxTranslate && t.dx() == std::floor(t.dx()) &&
                           t.dy() == std::floor(t.dy());
    if (target.size() == QSize(FWidth, FHeight) || !shiftOnly || target.isEmpty()) {
        painter.drawImage(target, Original());
        return;
    }
    const bool smooth = painter.testRenderHint(QPainter::SmoothPixmapTransform);
    // A copy scaled ahead is the one this draw would make, if it has the size.
    if (FScalingAhead) {
        QImage ahead = FScalingAhead->Scaled.get();
        FScalingAhead.reset();
        if (smooth && ahead.size() == target.size()) {
            FScaled = std::make_unique<QImage>(std::move(ahead));
            FScaledSmooth = true;
            if (FData)
                *FImage = QImage();
        }
    }
    if (!FScaled || FScaled->size() != target.size() || FScaledSmooth != smooth) {
        FScaled = std::make_unique<QImage>(Scaled(Original(), target.size(), smooth));
        FScaledSmooth = smooth;
        // Only a picture that can be decoded again is let go.
        if (FData)
            *FImage = QImage();
    }
    // Only the part inside the clip: a copy of the whole picture, clipped, costs as much as the
    // whole picture in Qt's span machinery.
    const QRect part = painter.hasClipping() ? target & painter.clipBoundingRect().toAlignedRect() : target;
    if (!part.isEmpty())
        painter.drawImage(part.topLeft(), *FScaled, part.translated(-target.topLeft()));
}

}  // namespace platform
