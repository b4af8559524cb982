#pragma once

#include <QImage>

#include <cstddef>
#include <cstdint>
#include <stdexcept>

namespace platform {

// Raised for any image libjpeg refuses; what() carries libjpeg's own message
// (or ours, for the size and scan limits we impose on top of libjpeg).
class EJPEGError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Limits that keep a hostile file from costing unbounded memory or time. A file that claims more
// than this is refused before any pixel memory is allocated. They are set at what a photograph of
// a board can need (the program's own is 600 by 241 pixels in 10 scans): 8 000 pixels a side, a
// picture at most twice as wide as high at that width, and a few dozen scans (libjpeg's standard
// progression uses 10 for colour; encoders that tune it use a few more).
//
// What a file can still cost at the limits:
// - memory: 4 bytes a pixel for the picture, and for a progressive file 2 bytes a pixel for each
//   of its (at most three) components, held until the last scan is in: 10 bytes a pixel, about
//   320 MB at kMaxJpegPixels (measured: 327 MB peak for an 8000 x 4000 progressive file);
// - time: each scan is one pass over its components, then one pass makes the picture. A flat
//   8000 x 4000 file of 190 KB in 64 scans decodes in about 0.3 s of CPU; more costs more data,
//   and decoding time grows linearly with the file's size.
inline constexpr int kMaxJpegSide = 8000;
inline constexpr std::uint64_t kMaxJpegPixels = 8000ull * 4000;
inline constexpr int kMaxJpegScans = 64;

// Decodes a baseline or progressive JPEG (colour or greyscale) into a QImage
// of Format_RGB32 (bytes in memory blue, green, red, 0xFF).
//
// Damaged data is an error, not a grey-padded picture: a truncated stream or
// corrupt entropy-coded data raises EJPEGError. Harmless oddities (an unknown
// JFIF revision, junk bytes between segments, a bad ICC marker) are ignored.
// CMYK/YCCK files are refused.
QImage DecodeJpeg(const std::uint8_t* data, std::size_t size);

} // namespace platform
