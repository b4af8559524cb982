// cardphoto: draws the picture of the digital-I/O card that the application
// shows (with rings over its jumpers), the same picture at twice the size for
// screens with denser pixels, and the application icon.
//
// Usage:  cardphoto CARD.jpg CARD@2x.jpg ICON.png
//   e.g.  cardphoto app/assets/card.jpg app/assets/card@2x.jpg app/assets/icon.png
//
// CARD.jpg is a 600x241 progressive colour JPEG of about 50 KB; CARD@2x.jpg
// the 1200x482 one, encoded at the same quality; ICON.png a 32x32 indexed PNG
// with 16 colours. Output is identical on every run: all "randomness" comes
// from a fixed seed.

#include "card.h"
#include "icon.h"
#include "jpeg_out.h"

#include <QFile>
#include <QGuiApplication>

#include <cstdio>

namespace {

constexpr std::size_t kTargetBytes = 50 * 1024;
constexpr std::size_t kMinBytes = 40 * 1024;
constexpr std::size_t kMaxBytes = 60 * 1024;
// The denser picture: twice the pixels each way, and twice the dots per inch,
// so that it shows the same card at the same physical size.
constexpr int kDenseScale = 2;
constexpr int kDotsPerInch = 72;

bool writeFile(const char* path, const std::vector<unsigned char>& bytes)
{
    QFile f(QString::fromLocal8Bit(path));
    if (!f.open(QIODevice::WriteOnly))
        return false;
    return f.write(reinterpret_cast<const char*>(bytes.data()), qint64(bytes.size())) == qint64(bytes.size());
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s CARD.jpg CARD@2x.jpg ICON.png\n", argv[0]);
        return 2;
    }
    // Text needs the font database, which needs a GUI application; no
    // display is needed for drawing into images.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);

    const QImage photo = cardphoto::renderCardPhoto();
    int quality = 0;
    const std::vector<unsigned char> jpeg = cardphoto::encodeNearSize(photo, kTargetBytes, 60, 98, quality);
    if (!writeFile(argv[1], jpeg)) {
        std::fprintf(stderr, "cardphoto: cannot write %s\n", argv[1]);
        return 1;
    }
    std::printf("%s: %dx%d progressive JPEG, quality %d, %zu bytes\n", argv[1], photo.width(), photo.height(),
                quality, jpeg.size());
    if (jpeg.size() < kMinBytes || jpeg.size() > kMaxBytes) {
        std::fprintf(stderr, "cardphoto: %zu bytes is outside %zu..%zu\n", jpeg.size(), kMinBytes, kMaxBytes);
        return 1;
    }

    // The same quality as the 1x picture rather than a size of its own: the two
    // must look alike, and a screen that shows the denser one shows it smaller.
    const QImage dense = cardphoto::renderCardPhoto(kDenseScale);
    const std::vector<unsigned char> denseJpeg =
        cardphoto::encodeProgressiveJpeg(dense, quality, kDotsPerInch * kDenseScale);
    if (!writeFile(argv[2], denseJpeg)) {
        std::fprintf(stderr, "cardphoto: cannot write %s\n", argv[2]);
        return 1;
    }
    std::printf("%s: %dx%d progressive JPEG, quality %d, %zu bytes\n", argv[2], dense.width(), dense.height(),
                quality, denseJpeg.size());

    const QImage icon = cardphoto::renderIcon();
    if (!icon.save(QString::fromLocal8Bit(argv[3]), "PNG")) {
        std::fprintf(stderr, "cardphoto: cannot write %s\n", argv[3]);
        return 1;
    }
    std::printf("%s: %dx%d, %d colours\n", argv[3], icon.width(), icon.height(), int(icon.colorCount()));
    return 0;
}
