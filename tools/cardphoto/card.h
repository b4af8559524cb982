#pragma once

#include <QImage>

namespace cardphoto {

// Draws the component side of the digital-I/O card as a 600x241 RGB32 image
// that should pass for a photograph, or the same card at `scale` times that
// size (1200x482 at 2, for screens with denser pixels). Fully deterministic.
// Needs a QGuiApplication (text is drawn with system fonts).
QImage renderCardPhoto(int scale = 1);

}  // namespace cardphoto
