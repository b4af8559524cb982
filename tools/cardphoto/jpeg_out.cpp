/*
 * Encodes a QImage into an in-memory progressive JPEG through libjpeg. encodeNearSize calls
 * encodeProgressiveJpeg once for every quality in a range, always at the default 72 dots per inch,
 * and keeps the encoding whose byte count lies closest to a target.
 */
#include "jpeg_out.h"

#include <cstdio>  // jpeglib.h needs FILE declared first
#include <cstdlib>
#include <jpeglib.h>

#include <cstdint>
#include <stdexcept>

namespace cardphoto {

std::vector<unsigned char> encodeProgressiveJpeg(const QImage& source, int quality, int dotsPerInch)
{
    // Three bytes per pixel, to match input_components and JCS_RGB below.
    const QImage image = source.convertToFormat(QImage::Format_RGB888);

    jpeg_compress_struct cinfo{};
    jpeg_error_mgr jerr{};
    cinfo.err = jpeg_std_error(&jerr);  // default handler exits on error: fine for a build tool
    jpeg_create_compress(&cinfo);

    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&cinfo, &buffer, &size);

    cinfo.image_width = JDIMENSION(image.width());
    cinfo.image_height = JDIMENSION(image.height());
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    // libjpeg picks its defaults from in_color_space, so that field must be set first.
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, quality, TRUE);
    // The application loads this once at start-up; progressive lets a slow
    // disk show a coarse card immediately.
    jpeg_simple_progression(&cinfo);
    cinfo.optimize_coding = TRUE;
    cinfo.density_unit = 1;  // dots per inch
    cinfo.X_density = UINT16(dotsPerInch);
    cinfo.Y_density = UINT16(dotsPerInch);

    jpeg_start_compress(&cinfo, TRUE);
    while (cinfo.next_scanline < cinfo.image_height) {
        JSAMPROW row = const_cast<JSAMPROW>(image.constScanLine(int(cinfo.next_scanline)));
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);

    // buffer and size are final only after jpeg_finish_compress; the bytes are copied out before
    // the buffer is freed.
    std::vector<unsigned char> out(buffer, buffer + size);
    std::free(buffer);
    return out;
}

std::vector<unsigned char> encodeNearSize(const QImage& image, std::size_t targetBytes, int lowest, int highest,
                                          int& chosenQuality)
{
    if (lowest > highest)
        throw std::invalid_argument("empty quality range");
    std::vector<unsigned char> best;
    std::size_t bestError = SIZE_MAX;
    // With lowest <= highest the loop runs at least once, and the first error is always below
    // SIZE_MAX, so chosenQuality is always set.
    for (int q = lowest; q <= highest; ++q) {
        std::vector<unsigned char> bytes = encodeProgressiveJpeg(image, q);
        const std::size_t error = bytes.size() > targetBytes ? bytes.size() - targetBytes : targetBytes - bytes.size();
        // Strict < keeps the lower quality on a tie: with a target of 50000, 49000 bytes at q=70
        // and 51000 at q=71 both miss by 1000, and q=70 wins.
        if (error < bestError) {
            bestError = error;
            best = std::move(bytes);
            chosenQuality = q;
        }
    }
    return best;
}

}  // namespace cardphoto
