// Alignment and auto-size of windowed controls: what code-built windows rely on to lay out their
// children without a stored layout; and a form's scrolling when its children reach past it.

#include "controls/CustomPanel.h"
#include "forms/Form.h"
#include "stdctrls/Button.h"
#include "stdctrls/Label.h"
#include "stdctrls/Memo.h"

#include <QWidget>

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace platform;

TRect BoundsOf(const TControl& c) { return c.BoundsRect(); }

TEST(Arrangement, AlignedChildrenShareTheClientAreaInChildOrder)
{
    TForm form(nullptr);
    form.SetClientWidth(300);
    form.SetClientHeight(200);
    auto make = [&](TAlign align, int w, int h) {
        auto* panel = new TCustomPanel(&form);
        panel->SetBounds(50, 50, w, h);
        panel->SetParent(&form);
        panel->SetAlign(align);
        return panel;
    };
    TCustomPanel* top1 = make(alTop, 10, 20);
    TCustomPanel* bottom = make(alBottom, 10, 30);
    TCustomPanel* top2 = make(alTop, 10, 15);
    TCustomPanel* left = make(alLeft, 40, 10);
    TCustomPanel* right = make(alRight, 25, 10);
    TCustomPanel* client = make(alClient, 1, 1);
    TCustomPanel* free = make(alNone, 7, 8);

    EXPECT_EQ(BoundsOf(*top1), Rect(0, 0, 300, 20));
    EXPECT_EQ(BoundsOf(*top2), Rect(0, 20, 300, 35)) << "stacked under the first";
    EXPECT_EQ(BoundsOf(*bottom), Rect(0, 170, 300, 200));
    EXPECT_EQ(BoundsOf(*left), Rect(0, 35, 40, 170));
    EXPECT_EQ(BoundsOf(*right), Rect(275, 35, 300, 170));
    EXPECT_EQ(BoundsOf(*client), Rect(40, 35, 275, 170));
    EXPECT_EQ(BoundsOf(*free), Rect(50, 50, 57, 58)) << "a control without alignment stays";

    // The window grows: the aligned children follow; a taller top pushes the rest down.
    form.SetClientWidth(400);
    top1->SetHeight(30);
    EXPECT_EQ(BoundsOf(*top1), Rect(0, 0, 400, 30));
    EXPECT_EQ(BoundsOf(*top2), Rect(0, 30, 400, 45));
    EXPECT_EQ(BoundsOf(*client), Rect(40, 45, 375, 170));
}

TEST(Arrangement, AutoSizeMakesTheChildrenBoundingBoxTheClientArea)
{
    // A memo and a button 8 pixels in from the edges, as a small code-built window has them.
    TForm form(nullptr);
    auto* memo = new TMemo(&form);
    memo->SetBounds(8, 8, 305, 89);
    memo->SetParent(&form);
    auto* button = new TButton(&form);
    button->SetBounds(165, 105, 73, 25);
    button->SetParent(&form);

    form.SetAutoSize(true);
    form.SetAutoSize(false);
    EXPECT_EQ(form.ClientWidth(), 305);
    EXPECT_EQ(form.ClientHeight(), 122);
    EXPECT_EQ(BoundsOf(*memo), Rect(0, 0, 305, 89)) << "moved by the box's top-left";
    EXPECT_EQ(BoundsOf(*button), Rect(157, 97, 230, 122));

    // A top-aligned label spans the box and is part of it.
    TForm other(nullptr);
    other.SetClientWidth(305);
    auto* label = new TLabel(&other);
    label->SetParent(&other);
    label->SetAlign(alTop);
    auto* lower = new TButton(&other);
    lower->SetBounds(0, 105, 173, 25);
    lower->SetParent(&other);
    other.SetAutoSize(true);
    other.SetAutoSize(false);
    EXPECT_EQ(other.ClientWidth(), 305);
    EXPECT_EQ(other.ClientHeight(), 130);
    EXPECT_EQ(label->Left(), 0);
    EXPECT_EQ(label->Width(), 305);
}

// Which children make a 300 × 200 client area scroll: those that keep their place when the window
// is resized and reach past it. A bar takes room from the other way, which may need a bar then.
struct TScrollCase {
    const char* Name;
    TRect Bounds;
    TAlign Align;
    TAnchors Anchors;
    bool Across, Down;
    TRect Range;
};

TEST(Arrangement, AFormScrollsOverTheChildrenThatReachPastIt)
{
    TForm probe(nullptr);
    const int barW = [&] {
        auto* wide = new TCustomPanel(&probe);
        wide->SetParent(&probe);
        probe.SetClientWidth(300);
        probe.SetClientHeight(200);
        wide->SetBounds(0, 0, 20, 400);
        return 300 - probe.ClientWidth();
    }();
    ASSERT_GT(barW, 0) << "a child lower than the window gives it a vertical bar";
    const int barH = barW;  // the style's bars are as thick either way
    const TAnchors topLeft = TAnchors{akLeft, akTop};
    const std::vector<TScrollCase> cases = {
        {"inside", Bounds(10, 10, 100, 50), alNone, topLeft, false, false, Rect(0, 0, 300, 200)},
        {"past the right edge", Bounds(250, 20, 100, 50), alNone, topLeft, true, false,
         Rect(0, 0, 350, 200 - barH)},
        {"past the bottom", Bounds(20, 180, 50, 60), alNone, topLeft, false, true, Rect(0, 0, 300 - barW, 240)},
        {"just past the right edge, and then under the bar", Bounds(200, 190 - barH / 2, 101, 10), alNone, topLeft,
         true, true, Rect(0, 0, 301, 200 - barH / 2)},
        {"stretched with the window", Bounds(250, 20, 100, 50), alNone, TAnchors{akLeft, akTop, akRight}, false,
         false, Rect(0, 0, 300, 200)},
        {"moving with the right edge", Bounds(250, 20, 100, 50), alNone, TAnchors{akRight, akTop}, false, false,
         Rect(0, 0, 300, 200)},
        {"aligned to the client area", Bounds(0, 0, 500, 500), alClient, topLeft, false, false, Rect(0, 0, 300, 200)},
    };
    for (const TScrollCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TForm form(nullptr);
        form.SetClientWidth(300);
        form.SetClientHeight(200);
        auto* child = new TCustomPanel(&form);
        child->SetParent(&form);
        child->SetAnchors(c.Anchors);
        child->SetBounds(c.Bounds.Left, c.Bounds.Top, c.Bounds.Width(), c.Bounds.Height());
        child->SetAlign(c.Align);
        EXPECT_EQ(form.HorzScrollBarVisible(), c.Across);
        EXPECT_EQ(form.VertScrollBarVisible(), c.Down);
        EXPECT_EQ(form.ClientWidth(), 300 - (c.Down ? barW : 0));
        EXPECT_EQ(form.ClientHeight(), 200 - (c.Across ? barH : 0));
        EXPECT_EQ(form.ScrollRange(), c.Range);
    }
}

TEST(Arrangement, ScrollingMovesTheChildrenUnderTheWindowWithinTheRange)
{
    TForm form(nullptr);
    form.SetClientWidth(300);
    form.SetClientHeight(200);
    auto* far = new TCustomPanel(&form);
    far->SetParent(&form);
    far->SetBounds(250, 20, 100, 50);
    ASSERT_TRUE(form.HorzScrollBarVisible());

    form.SetScrollPosition({1000, 1000});
    EXPECT_EQ(form.ScrollPosition(), (TPoint{50, 0})) << "kept within the range";
    EXPECT_EQ(far->Left(), 250) << "the child keeps its place in the client area";
    const QPoint shown = far->Handle()->mapTo(form.Handle(), QPoint(0, 0));
    EXPECT_EQ(shown.x(), 250 - 50);

    // Hidden, the child no longer reaches past the window: the bar goes and the view goes back.
    far->SetVisible(false);
    EXPECT_FALSE(form.HorzScrollBarVisible());
    EXPECT_EQ(form.ScrollPosition(), (TPoint{0, 0}));
    EXPECT_EQ(form.ClientHeight(), 200);

    // A form that does not scroll never shows bars, whatever its children do.
    far->SetVisible(true);
    form.SetAutoScroll(false);
    EXPECT_FALSE(form.HorzScrollBarVisible());
    EXPECT_EQ(form.ScrollRange(), Rect(0, 0, 300, 200));
    EXPECT_EQ(form.ClientHeight(), 200);
}

}  // namespace
