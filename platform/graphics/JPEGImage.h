#pragma once
// TJPEGImage: a graphic decoded from JPEG data with libjpeg. Bad data raises EJPEGError with
// libjpeg's own message; it never ends the process.
//
// A JPEG drawn scaled keeps the scaled copy and lets the decoded picture go: a photograph is
// drawn at one size for the life of the window that shows it, and the two copies were twice its
// memory. It keeps the JPEG data, and decodes it again when a drawing needs the picture itself
// (another size, its own size, a turned painter).

#include "graphics/Graphic.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class QImage;

namespace platform {

class TJPEGImage : public TGraphic {
    PLATFORM_CLASS(TJPEGImage)
public:
    TJPEGImage();
    ~TJPEGImage() override;

    // Decodes the data; on failure the image keeps its previous content and EJPEGError is raised.
    void LoadFromData(const std::uint8_t* data, std::size_t size);

    // Reads a JPEG file (or compiled-in resource, ":/…") and decodes it on a thread of its own,
    // so that the work overlaps whatever the program does meanwhile, such as starting the window
    // system. The next LoadFromData waits for it if need be and, when given the same bytes, takes
    // the picture, or raises the error, instead of decoding again; given other bytes, it drops
    // the result and decodes its own. Decoding ahead again replaces what was not taken.
    static void DecodeAhead(const std::string& path);
    // Whether a picture decoded ahead waits to be taken.
    static bool DecodedAheadPending();

    // A rendition of the same picture with more pixels (the same scene at twice the size), as JPEG
    // data in a file or compiled-in resource (":/…"). Drawn on denser pixels than logical ones (a
    // window on a screen scaled above 1), the picture is drawn from it, scaled to the pixels it
    // covers there; the rendition is read and decoded only then, the first time, so that nothing
    // of it costs memory or time on a screen at 1. A rendition that cannot be read or decoded is
    // reported (EJPEGError, naming it) by the draw that needed it, and forgotten: the picture is
    // drawn from its own pixels from then on. Loading other data forgets it too.
    void SetDenseSource(const std::string& path);
    const std::string& DenseSource() const { return FDenseSource; }

    int Width() const override;
    int Height() const override;
    void Assign(const TPersistent& source) override;
    void Draw(QPainter& painter, const TRect& rect) const override;
    // Scales the picture to that size, smoothly, on a thread of its own; the next draw at that
    // size with smooth scaling takes the copy instead of scaling then. Not on denser screens,
    // where the picture is drawn at other sizes.
    void PrepareStretch(int width, int height) const override;

private:
    // Draws on a surface whose pixels are not the logical ones: from the picture scaled to exactly
    // the pixels the rectangle covers, copied one for one.
    void DrawOnDensePixels(QPainter& painter, const TRect& rect, double ratio) const;
    // The dense rendition's pixels; raises EJPEGError, and forgets the rendition, when there are none.
    QImage DecodeDenseSource() const;

    // The decoded picture, decoded again from the data if it was let go.
    const QImage& Original() const;

    // The JPEG data, shared with the copies Assign makes; none for an image never loaded.
    std::shared_ptr<const std::vector<std::uint8_t>> FData;
    // The decoded picture, or an empty image while the scaled copy stands in for it.
    mutable std::unique_ptr<QImage> FImage;
    int FWidth = 0;
    int FHeight = 0;
    // The picture scaled to the size it was last drawn at, as the painter's smooth scaling draws
    // it: a repaint copies from it instead of scaling the whole picture again.
    mutable std::unique_ptr<QImage> FScaled;
    mutable bool FScaledSmooth = false;
    // The copy PrepareStretch is making, if any.
    struct TScalingAhead;
    mutable std::unique_ptr<TScalingAhead> FScalingAhead;
    std::string FDenseSource;
    mutable bool FDenseSourceFailed = false;
    // The picture (from the dense rendition where there is one) scaled to the surface pixels it
    // last covered, and the ratio of that surface.
    mutable std::unique_ptr<QImage> FDenseScaled;
    mutable bool FDenseScaledSmooth = false;
};

}  // namespace platform
