#include "graphics/internal/FontMapping.h"

#include "graphics/Font.h"

#include <QApplication>
#include <QFontDatabase>
#include <QStringList>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <string>

namespace platform {

namespace {
// The bitmap face the layouts were designed with, and the scalable face whose metrics come
// closest to it among the fonts this program installs.
constexpr const char* kDesignFace = "MS Sans Serif";
constexpr const char* kSubstituteFace = "Liberation Sans";
// A positive height is the cell height, leading included; the character height is about this
// share of it.
constexpr double kCharacterShareOfCell = 0.8;

// TFont's style bits.
constexpr std::uint8_t kBold = 1, kItalic = 2, kUnderline = 4, kStrikeOut = 8;

// Whether the system has the face. Asked for a face it lacks, Qt takes the substitute named
// after it, but only after searching the whole font configuration for stand-ins for the missing
// face, once for each script a text uses: about a millisecond each time. The list of the
// families it has is a lookup once its font database has been read, which the first text any
// window shows does.
bool SystemHasFace(const QString& face)
{
    return QFontDatabase::families().contains(face, Qt::CaseInsensitive);
}

// The families to ask Qt for, in order: the face a font names, when the system has it, then
// the substitute. The design face is not asked about: the main window's fonts are made before
// anything has read the font database, which the question would read then.
QStringList FamiliesFor(const std::string& name)
{
    if (name.empty() || name == kDesignFace)
        return {QString(kSubstituteFace)};
    const QString face = QString::fromStdString(name);
    if (!SystemHasFace(face))
        return {QString(kSubstituteFace)};
    return {face, QString(kSubstituteFace)};
}
}  // namespace

QFont ToQFont(const TFont& font)
{
    QFont result;
    result.setFamilies(FamiliesFor(font.Name()));
    const int height = font.Height();
    if (height < 0)
        result.setPixelSize(-height);
    else if (height > 0)
        result.setPixelSize(std::max(1, int(std::lround(height * kCharacterShareOfCell))));
    const std::uint8_t style = font.Style();
    result.setBold((style & kBold) != 0);
    result.setItalic((style & kItalic) != 0);
    result.setUnderline((style & kUnderline) != 0);
    result.setStrikeOut((style & kStrikeOut) != 0);
    return result;
}

QColor ToQColor(TColor color)
{
    const TColor rgb = ColorToRGB(color);
    return QColor(GetRValue(rgb), GetGValue(rgb), GetBValue(rgb));
}

void ApplyFont(QWidget& widget, const TFont& font, QPalette::ColorRole textRole)
{
    widget.setFont(ToQFont(font));
    // The default text colour is whatever the widget's kind writes with in the application's
    // palette (button text for a button), not the window-text colour as such.
    if (font.Color() == clWindowText) {
        QPalette palette = widget.palette();
        palette.setColor(textRole, QApplication::palette(&widget).color(textRole));
        widget.setPalette(palette);
    } else {
        ApplyColor(widget, textRole, font.Color());
    }
}

void ApplyColor(QWidget& widget, QPalette::ColorRole role, TColor color)
{
    QPalette palette = widget.palette();
    palette.setColor(role, ToQColor(color));
    widget.setPalette(palette);
}

}  // namespace platform
