/*
 * Tests the two-pin jumper control: what its parent's real paint shows pixel by pixel, that its
 * kept drawing follows every property change, how OrientBitmap turns a picture, its defaults, and
 * that its size swaps at the next paint after a turn. It also tests a size read from a layout,
 * clicks, repainting only on real change, and the accessible name taken from nearby labels. Most
 * tests create a parent and a jumper with a stack TComponent as owner, give the jumper its parent
 * before its bounds, then call PaintTo on the parent to get a bitmap. Pixel checks compare PixelAt
 * against RgbOf, so named and system colours compare by their actual RGB.
 */
#include "BoardTestFixtures.h"

#include "RadioPanel.h"
#include "SetupCtrls.h"
#include "TwoJumper.h"

#include "forms/Form.h"
#include "layout/LayoutReader.h"
#include "stdctrls/Label.h"

#include <QImage>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace testsupport;

namespace {

// ColorToRGB resolves system colours such as clBtnFace to their actual value, so the result
// compares with what PixelAt reads back.
TRgb RgbOf(TColor color)
{
    const TColor c = ColorToRGB(color);
    return {GetRValue(c), GetGValue(c), GetBValue(c)};
}

// Stands for "whatever surrounds the jumper" in the probes: the radio panel's colour, else the
// button face.
constexpr TColor kSurround = clNone;
// The jumper sits this far inside its parent on every side, so a probe at -1 or at the jumper's
// width still lands on the parent and shows what surrounds the jumper.
constexpr int kMargin = 2;

// One pixel in jumper coordinates; the test shifts it by kMargin. kSurround as Expected is
// resolved by the test to the panel colour or button face.
struct TProbe {
    int X, Y;
    TColor Expected;
};

// Fields are in aggregate order, so the cases below give them positionally, with Probes and then
// NoPins last.
struct LookCase {
    const char* Name;
    TOrientationType Orientation;
    int W, H;
    bool Closed = false;
    TBorderStyle Border = bsSingle;
    bool Enabled = true;
    // The parent: a radio panel of this colour, or (clNone) a plain window in white.
    TColor PanelColor = clBtnFace;
    std::vector<TProbe> Probes;
    // No pixel of the jumper may show the pin colour.
    bool NoPins = false;
};

// Lets gtest print a failing case by its name instead of dumping the struct's bytes.
void PrintTo(const LookCase& c, std::ostream* os) { *os << c.Name; }

class JumperLook : public ::testing::TestWithParam<LookCase> {};

// Through the parent's real paint: the off-screen drawing, the turn and the copy to the screen.
TEST_P(JumperLook, ShowsTheDrawnJumper)
{
    const LookCase& c = GetParam();
    TComponent owner(nullptr);
    // A PanelColor of clNone selects a plain TWinControl coloured white; its corners are still
    // expected in clBtnFace (see the surround below), which the InPlainWindow case checks.
    const bool inPanel = c.PanelColor != clNone;
    TWinControl* parent = inPanel ? new TRadioPanel(&owner) : new TWinControl(&owner);
    parent->SetColor(inPanel ? c.PanelColor : clWhite);
    // The parent is the jumper plus a margin on each side, e.g. 34 × 18 gives 38 × 22.
    parent->SetBounds(0, 0, c.W + 2 * kMargin, c.H + 2 * kMargin);
    auto* jumper = new TTwoJumper(&owner);
    jumper->SetParent(parent);
    // The orientation is set before SetBounds and before any paint, so W and H are taken as the
    // final size; the asserts after the paint check that no swap changed them.
    jumper->SetOrientation(c.Orientation);
    jumper->SetBounds(kMargin, kMargin, c.W, c.H);
    jumper->SetClosed(c.Closed);
    jumper->SetBorderStyle(c.Border);
    jumper->SetEnabled(c.Enabled);

    TBitmap shot;
    parent->PaintTo(shot);
    // Checked after the paint because a pending size swap is applied at paint time.
    ASSERT_EQ(jumper->Width(), c.W);
    ASSERT_EQ(jumper->Height(), c.H);

    const TRgb surround = RgbOf(inPanel ? c.PanelColor : clBtnFace);
    // For a panel the surround is its colour; for a plain window it is button face, not the
    // window's white.
    for (const TProbe& p : c.Probes)
        EXPECT_EQ(PixelAt(shot, kMargin + p.X, kMargin + p.Y), p.Expected == kSurround ? surround : RgbOf(p.Expected))
            << "at " << p.X << "," << p.Y;
    // Yellow is the default pin colour, so scanning every jumper pixel for it tells a jumper with
    // no pins from one whose pins merely miss the probes.
    if (c.NoPins) {
        for (int y = 0; y < c.H; ++y)
            for (int x = 0; x < c.W; ++x)
                ASSERT_NE(PixelAt(shot, kMargin + x, kMargin + y), RgbOf(clYellow)) << "at " << x << "," << y;
    }
}

// The default jumper: base (1,1)-(33,17) with 9 × 9 corners, pins (8,6)-(14,12) and (20,6)-(26,12).
const std::vector<TProbe> kOpenDefault = {
    {0, 0, kSurround}, {1, 1, kSurround}, {0, 9, kSurround}, {16, 17, kSurround},  // around the rounded base
    {16, 1, clBlack}, {1, 9, clBlack}, {32, 9, clBlack}, {16, 16, clBlack},       // its outline
    {5, 9, clGray}, {16, 9, clGray},                                               // its face
    {11, 9, clYellow}, {8, 9, clYellow}, {13, 9, clYellow}, {10, 6, clYellow}, {23, 9, clYellow},
    {7, 9, clGray}, {14, 9, clGray}, {11, 5, clGray}, {11, 12, clGray}, {8, 6, clGray},
    {19, 9, clGray}, {26, 9, clGray}};

// The same jumper standing (otLeft, 18 × 34): pins (6,20)-(12,26) and (6,8)-(12,14).
const std::vector<TProbe> kStanding = {
    {0, 0, kSurround}, {1, 1, kSurround}, {1, 17, clBlack}, {9, 1, clBlack}, {9, 32, clBlack},
    {9, 23, clYellow}, {6, 23, clYellow}, {11, 23, clYellow}, {9, 11, clYellow},
    {5, 23, clGray}, {12, 23, clGray}, {9, 19, clGray}, {9, 26, clGray},
    {5, 11, clGray}, {12, 11, clGray}, {9, 7, clGray}, {9, 14, clGray}};

// The lambda at the end names each test after its case. DisabledLooksTheSame and FacingDown reuse
// the upright probes, and StandingRight reuses the otLeft ones: the picture is symmetric enough
// that these cases share every probed pixel. Only the three HasNoPins cases set NoPins.
INSTANTIATE_TEST_SUITE_P(Looks, JumperLook, ::testing::Values(
    LookCase{"OpenDefault", otUp, 34, 18, false, bsSingle, true, clBtnFace, kOpenDefault},
    LookCase{"DisabledLooksTheSame", otUp, 34, 18, false, bsSingle, false, clBtnFace, kOpenDefault},
    LookCase{"FacingDown", otDown, 34, 18, false, bsSingle, true, clBtnFace, kOpenDefault},
    LookCase{"Closed", otUp, 34, 18, true, bsSingle, true, clBtnFace,
             {{0, 0, clBlack}, {33, 0, clBlack}, {33, 17, clBlack}, {0, 9, clBlack}, {1, 1, clMaroon},
              {16, 9, clMaroon}, {7, 9, clMaroon}, {14, 9, clMaroon}, {32, 16, clMaroon},
              {11, 9, clYellow}, {23, 9, clYellow}}},
    LookCase{"OpenBorderless", otUp, 34, 18, false, bsNone, true, clBtnFace,
             {{0, 0, kSurround}, {1, 1, kSurround}, {16, 1, clGray}, {1, 9, clGray}, {32, 9, clGray},
              {11, 9, clYellow}}},
    LookCase{"ClosedBorderless", otUp, 34, 18, true, bsNone, true, clBtnFace,
             {{0, 0, clMaroon}, {33, 17, clMaroon}, {0, 9, clMaroon}, {11, 9, clYellow}}},
    // Only a radio panel lends its colour to the corners; elsewhere they are button face.
    LookCase{"InColouredPanel", otUp, 34, 18, false, bsSingle, true, clSilver,
             {{0, 0, kSurround}, {1, 1, kSurround}, {16, 1, clBlack}}},
    LookCase{"InPlainWindow", otUp, 34, 18, false, bsSingle, true, clNone,
             {{0, 0, kSurround}, {1, 1, kSurround}, {-1, 0, clWhite}, {34, 17, clWhite}, {16, 1, clBlack}}},
    LookCase{"StandingLeft", otLeft, 18, 34, false, bsSingle, true, clBtnFace, kStanding},
    LookCase{"StandingRight", otRight, 18, 34, false, bsSingle, true, clBtnFace, kStanding},
    // Long and flat: the inset is 20, the radius min(6, 2.5 → 2): pins (19,3)-(23,7) and (47,3)-(51,7).
    LookCase{"LongAndFlat", otUp, 70, 10, false, bsSingle, true, clBtnFace,
             {{19, 5, clYellow}, {22, 5, clYellow}, {20, 3, clYellow}, {47, 5, clYellow}, {50, 5, clYellow},
              {18, 5, clGray}, {23, 5, clGray}, {21, 2, clGray}, {19, 3, clGray}, {46, 5, clGray},
              {51, 5, clGray}}},
    // The smallest sizes with pins (radius 1), and the largest without.
    LookCase{"Width9HasPins", otUp, 9, 18, false, bsSingle, true, clBtnFace, {{3, 8, clYellow}, {5, 9, clYellow}}},
    LookCase{"Height3HasPins", otUp, 34, 3, false, bsSingle, true, clBtnFace, {{11, 1, clYellow}}},
    LookCase{"Width8HasNoPins", otUp, 8, 18, false, bsSingle, true, clBtnFace, {{4, 9, clGray}}, true},
    LookCase{"Height2HasNoPins", otUp, 34, 2, true, bsSingle, true, clBtnFace, {{11, 1, clBlack}}, true},
    LookCase{"StandingWidth8HasNoPins", otLeft, 18, 8, true, bsSingle, true, clBtnFace, {{9, 4, clMaroon}}, true}),
    [](const ::testing::TestParamInfo<LookCase>& info) { return std::string(info.param.Name); });

// The turns on a picture with every pixel distinct; the jumper's own picture is too symmetric to
// tell a turn from its mirror image.
// The drawing is kept between paints: every change of what it shows must show at the next paint,
// exactly as a jumper set up that way from the start is drawn.
TEST(TwoJumper, KeptDrawingFollowsEveryChange)
{
    using TChange = std::function<void(TRadioPanel&, TTwoJumper&)>;
    // Builds a fresh panel with an 18 × 34 jumper whose bounds are set before any paint, applies
    // the changes, and paints once at the end. With paintBetween it also paints before each
    // change, so a drawing already exists and must be refreshed. The image is deep-copied because
    // the bitmap is local to the lambda.
    auto shot = [](const std::vector<TChange>& changes, bool paintBetween) {
        TComponent owner(nullptr);
        auto* panel = new TRadioPanel(&owner);
        panel->SetBounds(0, 0, 40, 40);
        auto* jumper = new TTwoJumper(&owner);
        jumper->SetParent(panel);
        jumper->SetBounds(4, 4, 18, 34);
        TBitmap bitmap;
        for (const TChange& change : changes) {
            if (paintBetween)
                panel->PaintTo(bitmap);
            change(*panel, *jumper);
        }
        panel->PaintTo(bitmap);
        return bitmap.Image().copy();
    };
    // In this order each change shows: an open jumper shows the panel around its rounded base.
    const std::pair<const char*, TChange> changes[] = {
        {"panel Color", [](TRadioPanel& p, TTwoJumper&) { p.SetColor(clWhite); }},
        {"BaseColor", [](TRadioPanel&, TTwoJumper& j) { j.SetBaseColor(clBlue); }},
        {"PinColor", [](TRadioPanel&, TTwoJumper& j) { j.SetPinColor(clWhite); }},
        {"BorderStyle", [](TRadioPanel&, TTwoJumper& j) { j.SetBorderStyle(bsNone); }},
        {"Orientation", [](TRadioPanel&, TTwoJumper& j) { j.SetOrientation(otDown); }},
        {"Closed", [](TRadioPanel&, TTwoJumper& j) { j.SetClosed(true); }},
        {"JumperColor", [](TRadioPanel&, TTwoJumper& j) { j.SetJumperColor(clRed); }},
    };
    // The list grows by one change per step, so each comparison covers all earlier changes plus
    // the new one, and the first failure names the change the kept drawing missed.
    std::vector<TChange> applied;
    for (const auto& [name, change] : changes) {
        applied.push_back(change);
        EXPECT_EQ(shot(applied, true), shot(applied, false)) << "after " << name;
    }
}

// Red values 1 to 6 make every pixel distinct, so a quarter turn, a half turn and a mirror image
// each give a different table.
TEST(TwoJumper, OrientBitmapTurnsThePicture)
{
    // 3 × 2:  a b c
    //         d e f
    TBitmap upright;
    upright.SetSize(3, 2);
    const TColor a = RGB(1, 0, 0), b = RGB(2, 0, 0), c = RGB(3, 0, 0), d = RGB(4, 0, 0), e = RGB(5, 0, 0),
                 f = RGB(6, 0, 0);
    const TColor pixels[2][3] = {{a, b, c}, {d, e, f}};
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            upright.Canvas().SetPixel(x, y, pixels[y][x]);

    struct Case {
        TOrientationType Orientation;
        std::vector<std::vector<TColor>> Rows;
    };
    const Case cases[] = {
        {otUp, {{a, b, c}, {d, e, f}}},
        {otDown, {{f, e, d}, {c, b, a}}},
        {otLeft, {{c, f}, {b, e}, {a, d}}},   // turned a quarter anticlockwise
        {otRight, {{d, a}, {e, b}, {f, c}}},  // turned a quarter clockwise
    };
    for (const Case& k : cases) {
        TBitmap oriented;
        // The target starts at 7 × 7, so the size checks prove that OrientBitmap resizes it to the
        // turned size: 3 × 2 for otUp and otDown, 2 × 3 for otLeft and otRight.
        oriented.SetSize(7, 7);
        OrientBitmap(upright, k.Orientation, oriented);
        // Rows and columns come from the expected table, so turning left or right expects three
        // rows of two.
        const int rows = int(k.Rows.size()), cols = int(k.Rows[0].size());
        ASSERT_EQ(oriented.Height(), rows) << int(k.Orientation);
        ASSERT_EQ(oriented.Width(), cols) << int(k.Orientation);
        for (int y = 0; y < rows; ++y)
            for (int x = 0; x < cols; ++x)
                EXPECT_EQ(oriented.Canvas().Pixel(x, y), k.Rows[y][x]) << int(k.Orientation) << " at " << x << "," << y;
    }
}

// A jumper with no owner and no parent, checked before any paint: Painted is still false and no
// swap is pending.
TEST(TwoJumper, StartsOpenLyingAtItsDeclaredSize)
{
    TTwoJumper j(nullptr);
    EXPECT_EQ(j.Width(), 34);
    EXPECT_EQ(j.Height(), 18);
    EXPECT_EQ(j.Orientation(), otUp);
    EXPECT_FALSE(j.Closed());
    EXPECT_FALSE(j.SwapPending());
    EXPECT_FALSE(j.Painted());
    EXPECT_EQ(j.BaseColor(), clGray);
    EXPECT_EQ(j.PinColor(), clYellow);
    EXPECT_EQ(j.JumperColor(), clMaroon);
    EXPECT_EQ(j.BorderStyle(), bsSingle);
    EXPECT_TRUE(j.ControlStyle() & csReplicatable);
}

TEST(TwoJumper, TurningAPaintedJumperSwapsItsSizeAtTheNextPaint)
{
    struct Case {
        TOrientationType From, To;
        int W, H;
    };
    const Case cases[] = {
        {otUp, otLeft, 18, 34}, {otUp, otRight, 18, 34}, {otUp, otDown, 34, 18},
        {otLeft, otRight, 34, 18}, {otLeft, otUp, 18, 34}};
    // The otLeft to otUp case starts standing at the lying size 34 × 18, because it was turned
    // before the first paint, and still swaps to 18 × 34. So the swap follows a change between
    // lying (otUp, otDown) and standing (otLeft, otRight), not the current proportions; otUp to
    // otDown and otLeft to otRight keep the size.
    for (const Case& c : cases) {
        TComponent owner(nullptr);
        auto* panel = new TRadioPanel(&owner);
        auto* j = new TTwoJumper(&owner);
        j->SetParent(panel);
        j->SetOrientation(c.From);  // before the first paint: the size stays
        TBitmap shot;
        panel->PaintTo(shot);
        ASSERT_EQ(j->Width(), 34);
        j->SetOrientation(c.To);
        EXPECT_EQ(j->Width(), 34) << "no swap before the paint";
        panel->PaintTo(shot);
        EXPECT_EQ(j->Width(), c.W) << int(c.From) << "->" << int(c.To);
        EXPECT_EQ(j->Height(), c.H) << int(c.From) << "->" << int(c.To);
        EXPECT_FALSE(j->SwapPending());
    }
}

// Orientation is read after Width and Height, so a swap is pending once the layout is read, yet
// the paint clears it and keeps the 18 × 34 the layout gave.
TEST(TwoJumper, TurnedSizeFromALayoutIsKept)
{
    RegisterSetupCtrls();
    TForm form(nullptr);
    // The last argument is called with a name and must return bytes; this layout refers to nothing
    // it could load, so it throws if called.
    ReadLayout(form, R"(object Form1: TForm
  Width = 200
  Height = 100
  object Jumper1: TTwoJumper
    Left = 8
    Top = 8
    Width = 18
    Height = 34
    Orientation = otLeft
    Closed = True
  end
end)", "test.layout", [](const std::string&) -> std::vector<std::uint8_t> { throw std::runtime_error("none"); });
    auto* j = dynamic_cast<TTwoJumper*>(form.FindComponent("Jumper1"));
    ASSERT_NE(j, nullptr);
    EXPECT_TRUE(j->SwapPending());
    TBitmap shot;
    form.PaintTo(shot);
    EXPECT_FALSE(j->SwapPending());
    EXPECT_EQ(j->Width(), 18);
    EXPECT_EQ(j->Height(), 34);
    // Standing: the pins one above the other.
    EXPECT_EQ(PixelAt(shot, 8 + 9, 8 + 23), RgbOf(clYellow));
    EXPECT_EQ(PixelAt(shot, 8 + 9, 8 + 11), RgbOf(clYellow));
}

// Counts repaint requests.
class TCountingJumper : public TTwoJumper {
public:
    using TTwoJumper::TTwoJumper;
    // Counts and then calls the base class, so repainting behaves as in a plain TTwoJumper.
    void Invalidate() override
    {
        ++Invalidations;
        TTwoJumper::Invalidate();
    }
    int Invalidations = 0;
};

class TClickRecorder {
public:
    // Records Closed at the moment OnClick fires, so the recorded values show the toggle happens
    // before the event.
    void Clicked(TObject* sender) { States.push_back(static_cast<TTwoJumper*>(sender)->Closed()); }
    std::vector<bool> States;
};

TEST(TwoJumper, ClickTogglesThenFiresOnClick)
{
    TCountingJumper j(nullptr);
    TClickRecorder recorder;
    j.OnClick = Method(&TClickRecorder::Clicked, &recorder);
    j.Click();
    EXPECT_TRUE(j.Closed());
    // A click toggles with exactly one repaint request.
    EXPECT_EQ(j.Invalidations, 1);
    j.Click();
    EXPECT_FALSE(j.Closed());
    EXPECT_EQ(recorder.States, (std::vector<bool>{true, false}));
}

// Same sets each property to its default value, which must cause no repaint and, for Orientation,
// no pending swap; Different changes the value and must cause exactly one repaint.
TEST(TwoJumper, SettersRepaintOnlyOnChange)
{
    struct Case {
        const char* Name;
        std::function<void(TTwoJumper&)> Same, Different;
    };
    const Case cases[] = {
        {"Closed", [](TTwoJumper& j) { j.SetClosed(false); }, [](TTwoJumper& j) { j.SetClosed(true); }},
        {"BaseColor", [](TTwoJumper& j) { j.SetBaseColor(clGray); }, [](TTwoJumper& j) { j.SetBaseColor(clRed); }},
        {"PinColor", [](TTwoJumper& j) { j.SetPinColor(clYellow); }, [](TTwoJumper& j) { j.SetPinColor(clRed); }},
        {"JumperColor", [](TTwoJumper& j) { j.SetJumperColor(clMaroon); },
         [](TTwoJumper& j) { j.SetJumperColor(clRed); }},
        {"BorderStyle", [](TTwoJumper& j) { j.SetBorderStyle(bsSingle); },
         [](TTwoJumper& j) { j.SetBorderStyle(bsNone); }},
        {"Orientation", [](TTwoJumper& j) { j.SetOrientation(otUp); },
         [](TTwoJumper& j) { j.SetOrientation(otDown); }},
    };
    for (const Case& c : cases) {
        TCountingJumper j(nullptr);
        c.Same(j);
        EXPECT_EQ(j.Invalidations, 0) << c.Name;
        EXPECT_FALSE(j.SwapPending()) << c.Name;
        c.Different(j);
        EXPECT_EQ(j.Invalidations, 1) << c.Name;
    }
}

}  // namespace

namespace {

// A screen reader names a jumper after the label right above or beside it; a label further off,
// below, off to one side, hidden or empty names nothing, and then the component name stands in.
TEST(TwoJumper, AccessibleNameComesFromTheLabelRightAboveOrBesideIt)
{
    // Bounds holds left, top, width and height, read back through Width() and Height() when the
    // label is placed.
    struct Label {
        TRect Bounds;
        const char* Caption;
        bool Visible = true;
    };
    struct Case {
        const char* What;
        std::vector<Label> Labels;
        const char* Name;
    };
    // The jumper stands at (40, 40), 18 x 34.
    const Case cases[] = {
        {"above, 3 pixels off", {{Bounds(32, 20, 33, 17), "IEN4"}}, "IEN4"},
        {"above, 8 pixels off", {{Bounds(32, 15, 33, 17), "IEN4"}}, "IEN4"},
        {"above, 9 pixels off", {{Bounds(32, 14, 33, 17), "IEN4"}}, "Jumper"},
        {"above but off to the side", {{Bounds(60, 20, 33, 17), "IEN4"}}, "Jumper"},
        {"to the right, touching", {{Bounds(58, 40, 65, 34), "GATEx0"}}, "GATEx0"},
        {"to the left, 6 pixels off", {{Bounds(0, 50, 34, 17), "CLK"}}, "CLK"},
        {"below", {{Bounds(32, 76, 33, 17), "IEN4"}}, "Jumper"},
        {"right of the jumper above it", {{Bounds(64, 6, 65, 34), "GATEx0"}}, "Jumper"},
        {"the nearer of two", {{Bounds(64, 40, 65, 34), "far"}, {Bounds(32, 20, 33, 17), "near"}}, "near"},
        {"as near: the first", {{Bounds(61, 40, 65, 34), "first"}, {Bounds(32, 18, 33, 17), "second"}}, "first"},
        {"hidden", {{Bounds(32, 20, 33, 17), "IEN4", false}}, "Jumper"},
        {"empty", {{Bounds(32, 20, 33, 17), ""}}, "Jumper"},
    };
    for (const Case& c : cases) {
        TComponent owner(nullptr);
        auto* panel = new TRadioPanel(&owner);
        panel->SetBounds(0, 0, 200, 120);
        for (const Label& l : c.Labels) {
            auto* label = new TLabel(&owner);
            label->SetAutoSize(false);  // as the layout's labels: their bounds are what counts
            label->SetParent(panel);
            label->SetBounds(l.Bounds.Left, l.Bounds.Top, l.Bounds.Width(), l.Bounds.Height());
            label->SetCaption(l.Caption);
            label->SetVisible(l.Visible);
        }
        auto* jumper = new TTwoJumper(&owner);
        // This name is what a case expects when no label qualifies.
        jumper->SetName("Jumper");
        jumper->SetParent(panel);
        jumper->SetBounds(40, 40, 18, 34);
        EXPECT_EQ(jumper->AccessibleName(), c.Name) << c.What;
        // The role does not depend on the labels; every case expects a check box.
        EXPECT_EQ(jumper->AccessibleRole(), arCheckBox);
    }
}

}  // namespace
