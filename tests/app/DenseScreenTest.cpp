// The main window on screens with denser pixels (this binary runs on a small screen scaled by 2
// and on screens scaled by 1.5 and 1.25): the photograph comes from the picture made at twice the
// size, the screen shows what a paint into an image gives, and a window too small for the card
// scrolls to all of it.

#include "MainForm.h"
#include "support/Pointer.h"

#include "BoardHighlight.h"
#include "BoardImage.h"

#include "graphics/Bitmap.h"
#include "graphics/JPEGImage.h"
#include "graphics/Picture.h"
#include "graphics/internal/JpegDecoder.h"

#include <QByteArray>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QTemporaryFile>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

using namespace settings;

namespace {

double ScreenRatio() { return qApp->primaryScreen()->devicePixelRatio(); }

// The pixels a logical length from 0 takes on this screen: the nearest pixel boundary.
int Pixels(int logical) { return int(std::floor(logical * ScreenRatio() + 0.5)); }

QByteArray ReadResource(const char* path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path;
    return file.readAll();
}

QImage DecodeResource(const char* path)
{
    const QByteArray bytes = ReadResource(path);
    return DecodeJpeg(reinterpret_cast<const std::uint8_t*>(bytes.constData()), std::size_t(bytes.size()));
}

// The photograph as the board would show it drawn smoothly from this source at the shot's size.
QImage Scaled(const char* source, const TBitmap& shot)
{
    return DecodeResource(source)
        .scaled(shot.Width(), shot.Height(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
        .convertToFormat(QImage::Format_RGB32);
}

// The mean difference per colour channel between the board's pixels and a picture, away from the
// circles, which are drawn over the photograph.
double MeanDifference(const TBitmap& shot, const QImage& picture, const TBoardImage& board)
{
    const QImage& image = shot.Image();
    std::vector<bool> underCircle(std::size_t(image.width()) * std::size_t(image.height()), false);
    for (int i = 0; i < board.ControlCount(); ++i) {
        const TRect r = board.Controls(i)->BoundsRect();
        for (int y = std::max(Pixels(r.Top) - 1, 0); y <= std::min(Pixels(r.Bottom), image.height() - 1); ++y)
            for (int x = std::max(Pixels(r.Left) - 1, 0); x <= std::min(Pixels(r.Right), image.width() - 1); ++x)
                underCircle[std::size_t(y) * std::size_t(image.width()) + std::size_t(x)] = true;
    }
    long long sum = 0, count = 0;
    for (int y = 0; y < image.height(); ++y) {
        const auto* a = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        const auto* b = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (underCircle[std::size_t(y) * std::size_t(image.width()) + std::size_t(x)])
                continue;
            sum += std::abs(qRed(a[x]) - qRed(b[x])) + std::abs(qGreen(a[x]) - qGreen(b[x])) +
                   std::abs(qBlue(a[x]) - qBlue(b[x]));
            count += 3;
        }
    }
    return count ? double(sum) / double(count) : 0.0;
}

TEST(DenseScreen, ThePhotographIsDrawnFromThePictureMadeAtTwiceTheSize)
{
    TMainForm form(nullptr);
    TBitmap shot;
    form.BoardImage1->PaintTo(shot);
    ASSERT_EQ(shot.PixelRatio(), ScreenRatio());
    ASSERT_EQ(shot.Width(), Pixels(662));
    ASSERT_EQ(shot.Height(), Pixels(266));
    const double fromDense = MeanDifference(shot, Scaled(kCardPhotoDense, shot), *form.BoardImage1);
    const double fromPhoto = MeanDifference(shot, Scaled(kCardPhoto, shot), *form.BoardImage1);
    EXPECT_LT(fromDense, 0.5) << "the board's pixels are the picture at twice the size, scaled to the screen's";
    EXPECT_GT(fromPhoto, 2 * fromDense + 2.0) << "and not the 600 × 241 photograph enlarged";
}

// Only a screen with denser pixels reads the rendition; one that cannot be read or decoded is
// reported by the paint that needed it, naming it, and the photograph is drawn from its own
// pixels from then on.
TEST(DenseScreen, ARenditionThatCannotBeReadIsReportedOnceAndThePhotographDrawnFromItsOwnPixels)
{
    QTemporaryFile damaged;
    ASSERT_TRUE(damaged.open());
    const QByteArray bytes = ReadResource(kCardPhotoDense);
    damaged.write(bytes.left(bytes.size() / 2));
    damaged.close();
    const std::string paths[] = {"/nonexistent/card@2x.jpg", damaged.fileName().toStdString()};
    for (const std::string& path : paths) {
        SCOPED_TRACE(path);
        TMainForm form(nullptr);
        auto* photo = dynamic_cast<TJPEGImage*>(form.BoardImage1->Picture()->Graphic());
        ASSERT_NE(photo, nullptr);
        photo->SetDenseSource(path);
        TBitmap shot;
        try {
            form.BoardImage1->PaintTo(shot);
            ADD_FAILURE() << "the rendition's failure went unreported";
        } catch (const EJPEGError& e) {
            EXPECT_NE(std::string(e.what()).find(path), std::string::npos) << e.what();
        }
        form.BoardImage1->PaintTo(shot);
        EXPECT_LT(MeanDifference(shot, Scaled(kCardPhoto, shot), *form.BoardImage1), 0.5);
    }
}

// A part of the board, in its client coordinates, as the screen shows it. The offscreen platform
// grabs a window's pixels only within the window's size counted in logical pixels (at 2: its top
// left quarter), so the part is cut to that.
struct TShown {
    QImage Screen;
    QRect Part;
};

TShown OnScreen(const TBoardImage& board, const QRect& wanted)
{
    QWidget* window = board.Handle()->window();
    const QPoint origin = board.Handle()->mapTo(window, QPoint(0, 0));
    const QRect grabbable(0, 0, int(window->width() / ScreenRatio()), int(window->height() / ScreenRatio()));
    const QRect part = wanted & grabbable.translated(-origin);
    const QImage screen = window->screen()
                              ->grabWindow(window->winId(), origin.x() + part.x(), origin.y() + part.y(),
                                           part.width(), part.height())
                              .toImage()
                              .convertToFormat(QImage::Format_RGB32);
    return {screen, part};
}

QImage PixelsOf(const TBitmap& shot, const QRect& part)
{
    return shot.Image()
        .copy(Pixels(part.left()), Pixels(part.top()), Pixels(part.right() + 1) - Pixels(part.left()),
              Pixels(part.bottom() + 1) - Pixels(part.top()))
        .convertToFormat(QImage::Format_RGB32);
}

// Whether the screen shows the part as the shot has it. Where a logical pixel is a fraction of
// pixels wide, the window's last row and column may fall to its neighbour as Qt rounds where the
// window ends, whatever it paints: those are left out there.
bool SamePixels(const TShown& shown, const TBitmap& shot)
{
    const QImage expected = PixelsOf(shot, shown.Part);
    if (shown.Screen.size() != expected.size())
        return false;
    const int trim = ScreenRatio() == std::floor(ScreenRatio()) ? 0 : 1;
    const QRect compared(0, 0, expected.width() - trim, expected.height() - trim);
    return shown.Screen.copy(compared) == expected.copy(compared);
}

// Waits until the screen shows the board as a paint into an image gives it: painting on screen
// waits for the event loop.
bool ScreenComesToShow(const TBoardImage& board, const QRect& wanted)
{
    TBitmap shot;
    return testsupport::WaitFor([&] {
        const_cast<TBoardImage&>(board).PaintTo(shot);
        return SamePixels(OnScreen(board, wanted), shot);
    });
}

// On screen the board paints the photograph and the circles straight through Qt's painter, each
// lined up with the window's own pixels; they must be those of a paint into an image at the
// screen's density.
TEST(DenseScreen, TheScreenShowsWhatAPaintIntoAnImageGives)
{
    TMainForm form(nullptr);
    form.ShowForm();
    TBoardImage* board = form.BoardImage1;
    ASSERT_TRUE(testsupport::WaitFor([&] { return form.IEN2Highlight->Prepared(); }));
    // The board painted anew straight to the window, and a lit group's circles one by one.
    board->Invalidate();
    form.BoardHighlight1->SetCreatePopup(false);
    form.BoardHighlight1->MouseEntered(false);
    const QRect whole(0, 0, board->Width(), board->Height());
    ASSERT_TRUE(OnScreen(*board, whole).Part.contains(QRect(81, 4, 48, 100)))
        << "the circles compared are on the screen";
    EXPECT_TRUE(ScreenComesToShow(*board, whole));
    EXPECT_EQ(board->BackBuffer(), nullptr);
}

TEST(DenseScreen, OnAScreenTooSmallForTheCardTheWindowScrollsToAllOfIt)
{
    TMainForm form(nullptr);
    form.ShowForm();
    TBoardImage* board = form.BoardImage1;
    ASSERT_TRUE(testsupport::WaitFor([&] { return form.Handle()->isMaximized() && form.IEN2Highlight->Prepared(); }));
    const TRect card = board->BoundsRect();
    if (card.Right <= form.ClientWidth() && card.Bottom <= form.ClientHeight()) {
        EXPECT_FALSE(form.HorzScrollBarVisible() || form.VertScrollBarVisible()) << "the card fits: nothing to scroll";
        return;
    }
    // The card starts at the client area's top left, and the range reaches its far edges.
    EXPECT_GE(card.Left, 0);
    EXPECT_GE(card.Top, 0);
    const TRect range = form.ScrollRange();
    EXPECT_GE(range.Right, card.Right);
    EXPECT_GE(range.Bottom, card.Bottom);
    EXPECT_EQ(form.HorzScrollBarVisible(), card.Right > form.ClientWidth());
    EXPECT_EQ(form.VertScrollBarVisible(), card.Bottom > form.ClientHeight());

    // Scrolled to the end, the window shows the card's far edge, and what it shows of the card is
    // what a paint of the board gives.
    form.SetScrollPosition({range.Right, range.Bottom});
    const TPoint at = form.ScrollPosition();
    EXPECT_EQ(card.Right - at.X, std::min(form.ClientWidth(), card.Right));
    EXPECT_EQ(card.Bottom - at.Y, std::min(form.ClientHeight(), card.Bottom));
    const QRect whole(0, 0, board->Width(), board->Height());
    const QRect part = OnScreen(*board, whole).Part;
    ASSERT_FALSE(part.isEmpty());
    EXPECT_EQ(part.left(), at.X - card.Left) << "the card's part scrolled to shows at the window's left edge";
    EXPECT_TRUE(ScreenComesToShow(*board, whole));
}

}  // namespace
