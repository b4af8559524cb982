#pragma once

#include <QImage>
#include <QString>

namespace cardphoto {

// The application icon: a tiny green card with one fitted jumper inside a yellow ring, drawn
// from one list of shapes laid out on a 32 x 32 grid.

// 32x32, indexed, 16-entry colour table: the classic VGA colours with light magenta swapped for
// transparency. Hand-placed pixels, no antialiasing: the program's own window icon.
QImage renderIcon();

// The same shapes at size x size (larger than 32), antialiased, rectangles snapped to whole
// pixels so the card's edges stay crisp: the desktop's larger icons.
QImage renderIconAt(int size);

// The same shapes as SVG, for desktops that scale the icon themselves.
QString iconSvg();

}  // namespace cardphoto
