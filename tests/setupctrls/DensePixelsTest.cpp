// On screens with denser pixels (this binary runs on screens scaled by 2 and by 1.5, and on a
// screen at 1 beside one at 2): the rings are shaded on every pixel of the screen, and the jumpers
// drawn on them from the same boxes, scaled; neither is a picture made at 1 and enlarged.

#include "BoardTestFixtures.h"
#include "support/Pointer.h"

#include "TwoJumper.h"

#include "forms/Form.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

using namespace testsupport;

namespace {

double ScreenRatio() { return qApp->primaryScreen()->devicePixelRatio(); }

enum class TLook { Idle, Hover, Selected };

// A highlight of W × H at (10, 10) on a board of one colour; the pixel (X, Y) of its look,
// counted from the highlight's first screen pixel, which lies Offset pixels into the board.
struct TDenseShade {
    double Ratio;
    int W, H;
    TColor Background;
    TLook Look;
    int LookWidth, LookHeight;
    int Offset;
    int X, Y;
    TRgb Expected;
};

// The ring's formula evaluated on each screen pixel of the highlight: at 2 a 17 × 25 highlight is
// shaded as 34 × 50 pixels (sx = 2 / 33, sy = 2 / 49), at 1.5 as 26 × 38. Where an enlarged
// 1× ring would repeat a value over two pixels, these differ from pixel to pixel.
const TDenseShade kDenseWorkedValues[] = {
    {2, 17, 25, kGrey, TLook::Idle, 34, 50, 20, 0, 24, {128, 128, 128}},
    {2, 17, 25, kGrey, TLook::Idle, 34, 50, 20, 1, 24, {159, 159, 97}},
    {2, 17, 25, kGrey, TLook::Idle, 34, 50, 20, 2, 24, {189, 189, 66}},
    {2, 17, 25, kGrey, TLook::Idle, 34, 50, 20, 3, 24, {163, 163, 93}},
    {2, 17, 25, kGrey, TLook::Idle, 34, 50, 20, 16, 24, {138, 138, 118}},
    {2, 17, 25, kGrey, TLook::Idle, 34, 50, 20, 33, 25, {128, 128, 128}},
    {2, 17, 25, kGrey, TLook::Selected, 34, 50, 20, 1, 24, {251, 251, 4}},
    {2, 17, 25, kGrey, TLook::Selected, 34, 50, 20, 2, 24, {255, 255, 239}},
    {2, 17, 25, kGrey, TLook::Selected, 34, 50, 20, 3, 24, {255, 255, 24}},
    {2, 65, 65, clBlack, TLook::Idle, 130, 130, 20, 64, 64, {20, 20, 0}},
    {2, 65, 65, clBlack, TLook::Idle, 130, 130, 20, 120, 64, {113, 113, 0}},
    {2, 65, 65, clBlack, TLook::Idle, 130, 130, 20, 121, 64, {126, 126, 0}},
    {2, 65, 65, clBlack, TLook::Idle, 130, 130, 20, 129, 64, {0, 0, 0}},
    {2, 65, 65, clBlack, TLook::Hover, 130, 130, 20, 120, 64, {169, 169, 0}},
    {2, 65, 65, clBlack, TLook::Selected, 130, 130, 20, 121, 64, {255, 255, 251}},
    {1.5, 17, 25, kGrey, TLook::Idle, 26, 38, 15, 0, 18, {128, 128, 128}},
    {1.5, 17, 25, kGrey, TLook::Idle, 26, 38, 15, 1, 18, {168, 168, 87}},
    {1.5, 17, 25, kGrey, TLook::Idle, 26, 38, 15, 2, 18, {174, 174, 82}},
    {1.5, 17, 25, kGrey, TLook::Idle, 26, 38, 15, 13, 19, {138, 138, 118}},
    {1.5, 17, 25, kGrey, TLook::Idle, 26, 38, 15, 25, 18, {128, 128, 128}},
};

TEST(DensePixels, RingsAreShadedOnEveryPixelOfTheScreen)
{
    int checked = 0;
    for (const TDenseShade& c : kDenseWorkedValues) {
        if (c.Ratio != ScreenRatio())
            continue;
        SCOPED_TRACE(testing::Message() << c.W << "x" << c.H << " look " << int(c.Look) << " at (" << c.X << ", "
                                        << c.Y << ")");
        TComponent owner(nullptr);
        TBoardImage* board = SolidBoard(&owner, c.W + 20, c.H + 20, c.Background);
        TBoardHighlight* h = AddHighlight(board, Bounds(10, 10, c.W, c.H), "x");
        TBitmap shot;
        board->PaintTo(shot);  // first paint: the looks are rendered from the picture read back
        ASSERT_EQ(shot.PixelRatio(), c.Ratio);
        ASSERT_EQ(h->IdleBitmap().Width(), c.LookWidth);
        ASSERT_EQ(h->IdleBitmap().Height(), c.LookHeight);
        if (c.Look != TLook::Idle)
            h->MouseEntered(false);
        if (c.Look == TLook::Selected)
            h->SetPopupActive(true, false);
        board->PaintTo(shot);
        EXPECT_EQ(PixelAt(shot, c.Offset + c.X, c.Offset + c.Y), c.Expected);
        ++checked;
    }
    EXPECT_GT(checked, 0) << "no worked values for a screen scaled by " << ScreenRatio();
}

// A jumper at (2, 2) in a plain window: where its pins land, counted in screen pixels from the
// jumper's first one, and a few pixels that tell a jumper drawn on the screen's pixels from one
// drawn at 1 and enlarged.
struct TDenseJumper {
    double Ratio;
    TOrientationType Orientation;
    int W, H;
    int Offset;
    TRect Pins[2];
    std::vector<std::pair<TPoint, TColor>> Probes;
};

const TDenseJumper kDenseJumpers[] = {
    // The boxes (8,6)-(14,12) and (20,6)-(26,12) doubled. The pin's top row is narrower than an
    // enlarged 1× pin's (whose pixel (18, 12) is pin); the outline is two pixels wide.
    {2, otUp, 34, 18, 4, {Rect(16, 12, 28, 24), Rect(40, 12, 52, 24)},
     {{{18, 12}, clGray}, {{21, 12}, clYellow}, {{2, 18}, clBlack}, {{3, 18}, clBlack}, {{4, 18}, clGray}}},
    // Turned a quarter counter-clockwise on the screen's pixels.
    {2, otLeft, 18, 34, 4, {Rect(12, 40, 24, 52), Rect(12, 16, 24, 28)},
     {{{12, 18}, clGray}, {{18, 2}, clBlack}, {{18, 3}, clBlack}, {{18, 4}, clGray}}},
    // At 1.5 the boxes' edges land on the nearest pixel boundary: (12,9)-(21,18), (30,9)-(39,18);
    // the outline is two pixels wide there too.
    {1.5, otUp, 34, 18, 3, {Rect(12, 9, 21, 18), Rect(30, 9, 39, 18)},
     {{{2, 13}, clBlack}, {{3, 13}, clBlack}, {{4, 13}, clGray}}},
    {1.5, otLeft, 18, 34, 3, {Rect(9, 30, 18, 39), Rect(9, 12, 18, 21)}, {{{13, 2}, clBlack}, {{13, 4}, clGray}}},
};

TRgb RgbOf(TColor color)
{
    const TColor c = ColorToRGB(color);
    return {GetRValue(c), GetGValue(c), GetBValue(c)};
}

// The bounding box of the pixels of one colour within a rectangle of the picture.
TRect BoxOf(const TBitmap& shot, const TRect& within, TColor color)
{
    TRect box{within.Right, within.Bottom, within.Left, within.Top};
    for (int y = within.Top; y < within.Bottom; ++y)
        for (int x = within.Left; x < within.Right; ++x)
            if (PixelAt(shot, x, y) == RgbOf(color))
                box = {std::min(box.Left, x), std::min(box.Top, y), std::max(box.Right, x + 1),
                       std::max(box.Bottom, y + 1)};
    return box;
}

TEST(DensePixels, JumpersAreDrawnOnTheScreensPixelsFromTheScaledBoxes)
{
    int checked = 0;
    for (const TDenseJumper& c : kDenseJumpers) {
        if (c.Ratio != ScreenRatio())
            continue;
        SCOPED_TRACE(testing::Message() << "orientation " << int(c.Orientation));
        TComponent owner(nullptr);
        auto* parent = new TWinControl(&owner);
        parent->SetBounds(0, 0, c.W + 4, c.H + 4);
        auto* jumper = new TTwoJumper(&owner);
        jumper->SetParent(parent);
        jumper->SetOrientation(c.Orientation);
        jumper->SetBounds(2, 2, c.W, c.H);
        TBitmap shot;
        parent->PaintTo(shot);
        ASSERT_EQ(shot.PixelRatio(), c.Ratio);
        // Each pin alone in its half of the jumper, along the axis the pins lie on.
        const bool standing = IsStanding(c.Orientation);
        const int w = jumper->Width() * c.Ratio, h = jumper->Height() * c.Ratio;
        const TRect halves[] = {standing ? Rect(0, h / 2, w, h) : Rect(0, 0, w / 2, h),
                                standing ? Rect(0, 0, w, h / 2) : Rect(w / 2, 0, w, h)};
        for (int i = 0; i < 2; ++i) {
            const TRect half = Rect(halves[i].Left + c.Offset, halves[i].Top + c.Offset, halves[i].Right + c.Offset,
                                    halves[i].Bottom + c.Offset);
            const TRect pin = BoxOf(shot, half, clYellow);
            EXPECT_EQ(Rect(pin.Left - c.Offset, pin.Top - c.Offset, pin.Right - c.Offset, pin.Bottom - c.Offset),
                      c.Pins[i])
                << "pin " << i;
        }
        for (const auto& [at, color] : c.Probes)
            EXPECT_EQ(PixelAt(shot, c.Offset + at.X, c.Offset + at.Y), RgbOf(color)) << "at " << at.X << "," << at.Y;
        ++checked;
    }
    EXPECT_GT(checked, 0) << "no jumpers for a screen scaled by " << ScreenRatio();
}

}  // namespace

namespace {

// A window dragged from a screen at 1 to one at 2: its rings' looks, rendered at 1 at the first
// paint, are rendered again on the new screen's pixels, over the picture read back there.
TEST(MixedScreens, RingsMovedToADenserScreenAreShadedAgainOnItsPixels)
{
    QScreen* plain = nullptr;
    QScreen* dense = nullptr;
    for (QScreen* screen : QGuiApplication::screens())
        (screen->devicePixelRatio() == 1.0 ? plain : dense) = screen;
    ASSERT_TRUE(plain && dense && dense->devicePixelRatio() == 2.0);
    TForm form(nullptr);
    form.SetBounds(plain->geometry().x() + 100, plain->geometry().y() + 100, 200, 150);
    TBoardImage* board = SolidBoard(&form, 37, 45, kGrey);
    board->SetParent(&form);
    TBoardHighlight* h = AddHighlight(board, Bounds(10, 10, 17, 25), "x");
    form.ShowForm();
    ASSERT_TRUE(testsupport::WaitFor([&] { return h->Prepared(); }));
    EXPECT_EQ(h->IdleBitmap().PixelRatio(), 1.0);
    EXPECT_EQ(h->IdleBitmap().Width(), 17);

    form.Handle()->windowHandle()->setScreen(dense);
    ASSERT_TRUE(testsupport::WaitFor([&] { return h->IdleBitmap().PixelRatio() == 2.0; }));
    EXPECT_EQ(h->IdleBitmap().Width(), 34);
    EXPECT_EQ(h->IdleBitmap().Height(), 50);
    EXPECT_EQ(PixelAt(h->IdleBitmap(), 1, 24), (TRgb{159, 159, 97}));
    EXPECT_EQ(PixelAt(h->IdleBitmap(), 2, 24), (TRgb{189, 189, 66}));
    // Rendered, the looks need the picture beneath no more: the board paints straight to the window.
    EXPECT_TRUE(testsupport::WaitFor([&] { return board->BackBuffer() == nullptr; }));
}

}  // namespace
