// cardicons: the application icon at the sizes a desktop's icon theme asks for, as laid out
// under share/icons/hicolor: 48, 64 and 128 pixels square, and scalable.
//
// Usage:  cardicons OUTDIR NAME
//   e.g.  cardicons build/icons example.ktline.Settings
// writes OUTDIR/48x48/apps/NAME.png, ... OUTDIR/scalable/apps/NAME.svg. The 32x32 icon is the
// program's own (cardphoto's ICON.png). Output is identical on every run.

#include "icon.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>

#include <cstdio>

namespace {

constexpr int kSizes[] = {48, 64, 128};

bool writeText(const QString& path, const QString& text)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    const QByteArray bytes = text.toUtf8();
    return f.write(bytes) == bytes.size();
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s OUTDIR NAME\n", argv[0]);
        return 2;
    }
    // Painting into images needs a GUI application, not a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QString out = QString::fromLocal8Bit(argv[1]);
    const QString name = QString::fromLocal8Bit(argv[2]);

    for (int size : kSizes) {
        const QString dir = QStringLiteral("%1/%2x%2/apps").arg(out).arg(size);
        const QString path = QStringLiteral("%1/%2.png").arg(dir, name);
        if (!QDir().mkpath(dir) || !cardphoto::renderIconAt(size).save(path, "PNG")) {
            std::fprintf(stderr, "cardicons: cannot write %s\n", qPrintable(path));
            return 1;
        }
    }
    const QString dir = out + QStringLiteral("/scalable/apps");
    const QString path = QStringLiteral("%1/%2.svg").arg(dir, name);
    if (!QDir().mkpath(dir) || !writeText(path, cardphoto::iconSvg())) {
        std::fprintf(stderr, "cardicons: cannot write %s\n", qPrintable(path));
        return 1;
    }
    return 0;
}
