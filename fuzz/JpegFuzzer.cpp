// The JPEG decoder on arbitrary bytes: it either returns a picture within its size limits or
// raises EJPEGError. Any other exception, a crash, a leak or a picture of the wrong shape is a
// finding.

#include "FuzzTarget.h"

#include "graphics/internal/JpegDecoder.h"

#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int*, char***) { return 0; }

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    try {
        const QImage image = platform::DecodeJpeg(data, size);
        if (image.isNull() || image.format() != QImage::Format_RGB32 || image.width() > platform::kMaxJpegSide ||
            image.height() > platform::kMaxJpegSide)
            std::abort();
    } catch (const platform::EJPEGError&) {
    }
    return 0;
}
