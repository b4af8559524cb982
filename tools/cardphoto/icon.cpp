// The icon is one list of shapes on a 32x32 grid. At 32x32 it is drawn
// straight with antialiasing off, in palette colours only: at this size and
// depth, hand-placed pixels stay crisp where a shrunken photo would turn to
// mush. The desktop's larger sizes and its SVG draw the same shapes scaled.

#include "icon.h"

#include <QColor>
#include <QPainter>
#include <QVector>

#include <cmath>
#include <vector>

#include <cstdlib>
#include <limits>

namespace cardphoto {
namespace {

// Classic 16-colour VGA palette, except that index 0 is transparent: light
// magenta, never needed for a green card, gives up its slot so the icon can
// sit on any title bar.
const QVector<QRgb>& palette()
{
    static const QVector<QRgb> colours{
        qRgba(0, 0, 0, 0),   qRgb(0, 0, 170),    qRgb(0, 170, 0),     qRgb(0, 170, 170),
        qRgb(170, 0, 0),     qRgb(170, 0, 170),  qRgb(170, 85, 0),    qRgb(170, 170, 170),
        qRgb(85, 85, 85),    qRgb(85, 85, 255),  qRgb(85, 255, 85),   qRgb(85, 255, 255),
        qRgb(255, 85, 85),   qRgb(255, 255, 85), qRgb(255, 255, 255), qRgb(0, 0, 0),
    };
    return colours;
}

const QColor kBlack(0, 0, 0), kDarkGrey(85, 85, 85), kLightGrey(170, 170, 170), kWhite(255, 255, 255);
const QColor kGreen(0, 170, 0), kLightGreen(85, 255, 85), kBrown(170, 85, 0), kYellow(255, 255, 85);

constexpr int kGrid = 32;

// One thing drawn on the icon, in grid units: a filled rectangle, or the outline of the
// ellipse inscribed in the rectangle, one unit wide.
struct Shape {
    enum Kind { Fill, Ring } kind;
    int x, y, w, h;
    QColor colour;
};

void addCard(std::vector<Shape>& s)
{
    auto fill = [&](int x, int y, int w, int h, const QColor& c) { s.push_back({Shape::Fill, x, y, w, h, c}); };
    // Bracket on the left, its fold highlighted.
    fill(1, 3, 3, 26, kLightGrey);
    fill(2, 3, 1, 26, kWhite);
    fill(0, 3, 1, 26, kDarkGrey);       // outline, so it shows on white
    fill(1, 28, 3, 1, kDarkGrey);
    fill(2, 10, 1, 10, kDarkGrey);      // connector opening
    // Board with a dark rim, and the bus tab with gold fingers.
    fill(4, 6, 27, 18, kBlack);
    fill(4, 7, 26, 16, kGreen);
    fill(11, 24, 15, 4, kBlack);
    fill(11, 23, 14, 4, kGreen);
    for (int x = 12; x < 25; x += 2)
        if (x != 14)                          // the key notch
            fill(x, 24, 1, 3, kYellow);
    // Two chips.
    fill(6, 9, 8, 5, kBlack);
    fill(6, 16, 8, 5, kBlack);
    fill(7, 10, 1, 1, kDarkGrey);
    fill(7, 17, 1, 1, kDarkGrey);
    for (int x = 6; x < 14; x += 2) {
        fill(x, 8, 1, 1, kLightGrey);
        fill(x, 14, 1, 1, kLightGrey);
        fill(x, 15, 1, 1, kLightGrey);
        fill(x, 21, 1, 1, kLightGrey);
    }
    // A trace or two.
    fill(15, 12, 3, 1, kLightGreen);
    fill(15, 19, 4, 1, kLightGreen);
}

// The jumper the application is about: a 2-pin header with gold posts inside
// a yellow highlight ring.
void addJumper(std::vector<Shape>& s)
{
    auto fill = [&](int x, int y, int w, int h, const QColor& c) { s.push_back({Shape::Fill, x, y, w, h, c}); };
    fill(21, 9, 5, 10, kBlack);
    fill(22, 10, 3, 3, kBrown);
    fill(23, 11, 1, 1, kYellow);
    fill(22, 15, 3, 3, kBrown);
    fill(23, 16, 1, 1, kYellow);
    s.push_back({Shape::Ring, 17, 5, 12, 17, kYellow});
}

const std::vector<Shape>& shapes()
{
    static const std::vector<Shape> all = [] {
        std::vector<Shape> s;
        addCard(s);
        addJumper(s);
        return s;
    }();
    return all;
}

unsigned char nearestIndex(QRgb c)
{
    if (qAlpha(c) < 128)
        return 0;
    int best = 1, bestDistance = std::numeric_limits<int>::max();
    for (int i = 1; i < palette().size(); ++i) {
        const QRgb q = palette()[i];
        const int d = std::abs(qRed(c) - qRed(q)) + std::abs(qGreen(c) - qGreen(q)) + std::abs(qBlue(c) - qBlue(q));
        if (d < bestDistance)
            bestDistance = d, best = i;
    }
    return static_cast<unsigned char>(best);
}

}  // namespace

QImage renderIcon()
{
    QImage art(kGrid, kGrid, QImage::Format_ARGB32);
    art.fill(Qt::transparent);
    {
        QPainter p(&art);
        p.setRenderHint(QPainter::Antialiasing, false);
        for (const Shape& s : shapes()) {
            if (s.kind == Shape::Fill) {
                p.fillRect(s.x, s.y, s.w, s.h, s.colour);
            } else {
                p.setPen(QPen(s.colour, 1));
                p.setBrush(Qt::NoBrush);
                p.drawEllipse(s.x, s.y, s.w, s.h);
            }
        }
    }
    QImage icon(kGrid, kGrid, QImage::Format_Indexed8);
    icon.setColorTable(palette());
    for (int y = 0; y < kGrid; ++y) {
        uchar* line = icon.scanLine(y);
        for (int x = 0; x < kGrid; ++x)
            line[x] = nearestIndex(art.pixel(x, y));
    }
    return icon;
}

QImage renderIconAt(int size)
{
    const double scale = double(size) / kGrid;
    // Grid lines land on whole pixels, so a one-unit part is one or two pixels wide, never a blur.
    auto snap = [&](int units) { return int(std::lround(units * scale)); };
    QImage icon(size, size, QImage::Format_ARGB32);
    icon.fill(Qt::transparent);
    QPainter p(&icon);
    for (const Shape& s : shapes()) {
        if (s.kind == Shape::Fill) {
            p.setRenderHint(QPainter::Antialiasing, false);
            p.fillRect(QRect(QPoint(snap(s.x), snap(s.y)), QPoint(snap(s.x + s.w) - 1, snap(s.y + s.h) - 1)), s.colour);
        } else {
            // The ring is the one curve: smooth at every size. Its unit-wide line runs through
            // the middle of the cells along the rectangle's edge, as the 32-pixel icon draws it.
            p.setRenderHint(QPainter::Antialiasing, true);
            p.setPen(QPen(s.colour, scale));
            p.setBrush(Qt::NoBrush);
            p.drawEllipse(QRectF((s.x + 0.5) * scale, (s.y + 0.5) * scale, s.w * scale, s.h * scale));
        }
    }
    return icon;
}

QString iconSvg()
{
    QString svg = QStringLiteral(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%1\" height=\"%1\" viewBox=\"0 0 %1 %1\">\n")
                      .arg(kGrid);
    for (const Shape& s : shapes()) {
        const QString colour = s.colour.name();
        if (s.kind == Shape::Fill) {
            svg += QStringLiteral("  <rect x=\"%1\" y=\"%2\" width=\"%3\" height=\"%4\" fill=\"%5\" "
                                  "shape-rendering=\"crispEdges\"/>\n")
                       .arg(s.x).arg(s.y).arg(s.w).arg(s.h).arg(colour);
        } else {
            svg += QStringLiteral("  <ellipse cx=\"%1\" cy=\"%2\" rx=\"%3\" ry=\"%4\" fill=\"none\" stroke=\"%5\" "
                                  "stroke-width=\"1\"/>\n")
                       .arg(s.x + 0.5 + s.w / 2.0).arg(s.y + 0.5 + s.h / 2.0).arg(s.w / 2.0).arg(s.h / 2.0).arg(colour);
        }
    }
    svg += QStringLiteral("</svg>\n");
    return svg;
}

}  // namespace cardphoto
