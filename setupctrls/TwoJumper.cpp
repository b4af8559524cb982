#include "TwoJumper.h"

#include "RadioPanel.h"

#include "controls/CustomPanel.h"
#include "controls/WinApi.h"
#include "controls/WinControl.h"
#include "stdctrls/Label.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace platform {
template <>
const TEnumInfo& EnumInfoOf<setupctrls::TOrientationType>()
{
    static const TEnumInfo info{"TOrientationType", {"otUp", "otDown", "otLeft", "otRight"}};
    return info;
}
}  // namespace platform

namespace setupctrls {

namespace {
constexpr int kDefaultWidth = 34;
constexpr int kDefaultHeight = 18;
// Pin placement along the lying jumper: the pin centres sit about 1/3.5 of the length in from
// each end; a pin's radius is at most a third of that inset and a quarter of the height.
constexpr double kPinInsetDivisor = 3.5;
constexpr int kPinInsetPerRadius = 3;
constexpr double kPinHeightDivisor = 4.0;

// A label names the jumper it stands right above or beside: across a gap of at most this many
// pixels, overlapping the jumper along the gap. Further off, it names something else.
constexpr int kLabelReach = 8;

int Overlap(int a1, int a2, int b1, int b2) { return std::min(a2, b2) - std::max(a1, b1); }

// How far the label stands from the jumper when it stands above, left or right of it; -1 when
// it stands anywhere else.
int LabelGap(const TRect& label, const TRect& jumper)
{
    const bool acrossX = Overlap(label.Left, label.Right, jumper.Left, jumper.Right) > 0;
    const bool acrossY = Overlap(label.Top, label.Bottom, jumper.Top, jumper.Bottom) > 0;
    int gap = -1;
    if (acrossX && label.Bottom <= jumper.Top)
        gap = jumper.Top - label.Bottom;
    else if (acrossY && label.Right <= jumper.Left)
        gap = jumper.Left - label.Right;
    else if (acrossY && jumper.Right <= label.Left)
        gap = label.Left - jumper.Right;
    return gap <= kLabelReach ? gap : -1;
}

// Nearest integer, halves to even (the default rounding mode): H 10 gives a radius of 2, not 3.
int RoundHalfEven(double value) { return int(std::lrint(value)); }

std::uint32_t* PixelRow(TBitmap& bitmap, int y) { return reinterpret_cast<std::uint32_t*>(bitmap.ScanLine(y)); }
const std::uint32_t* PixelRow(const TBitmap& bitmap, int y)
{
    return reinterpret_cast<const std::uint32_t*>(bitmap.ScanLine(y));
}
}  // namespace

const TClassInfo& TTwoJumper::StaticClass()
{
    static const TClassInfo info = TClassBuilder<TTwoJumper, TGraphicControl>("TTwoJumper")
        .Boolean("Closed", &TTwoJumper::Closed, &TTwoJumper::SetClosed, false)
        .Color("BaseColor", &TTwoJumper::BaseColor, &TTwoJumper::SetBaseColor, clGray)
        .Color("PinColor", &TTwoJumper::PinColor, &TTwoJumper::SetPinColor, clYellow)
        .Color("JumperColor", &TTwoJumper::JumperColor, &TTwoJumper::SetJumperColor, clMaroon)
        .Enum("Orientation", &TTwoJumper::Orientation, &TTwoJumper::SetOrientation, otUp)
        .Enum("BorderStyle", &TTwoJumper::BorderStyle, &TTwoJumper::SetBorderStyle, bsSingle)
        .Publish({"OnClick", "Align", "Anchors", "Enabled", "Constraints", "ParentShowHint", "ShowHint", "Visible",
                  "OnMouseDown", "OnMouseMove", "OnMouseUp"})
        .Build();
    return info;
}

TTwoJumper::TTwoJumper(TComponent* owner)
    : TGraphicControl(owner),
      FOrientedBitmap(std::make_unique<TBitmap>()),
      FUprightBitmap(std::make_unique<TBitmap>())
{
    SetBounds(Left(), Top(), kDefaultWidth, kDefaultHeight);
    SetControlStyle(ControlStyle() | csReplicatable);
}

TTwoJumper::~TTwoJumper() = default;

void TTwoJumper::SetClosed(bool value)
{
    if (value == FClosed)
        return;
    FClosed = value;
    Invalidate();
    AccessibleStatesChanged(asChecked);
}

std::string TTwoJumper::AccessibleName() const
{
    // The nearest label wins; of two as near, the first in the parent's child order.
    const TLabel* best = nullptr;
    int bestGap = 0;
    if (const TWinControl* parent = Parent()) {
        for (int i = 0; i < parent->ControlCount(); ++i) {
            const auto* label = dynamic_cast<const TLabel*>(parent->Controls(i));
            if (!label || !label->Visible() || label->Caption().empty())
                continue;
            const int gap = LabelGap(label->BoundsRect(), BoundsRect());
            if (gap >= 0 && (!best || gap < bestGap))
                best = label, bestGap = gap;
        }
    }
    return best ? best->Caption() : Name();
}

void TTwoJumper::SetBaseColor(TColor value)
{
    if (value == FBaseColor)
        return;
    FBaseColor = value;
    Invalidate();
}

void TTwoJumper::SetPinColor(TColor value)
{
    if (value == FPinColor)
        return;
    FPinColor = value;
    Invalidate();
}

void TTwoJumper::SetJumperColor(TColor value)
{
    if (value == FJumperColor)
        return;
    FJumperColor = value;
    Invalidate();
}

void TTwoJumper::SetOrientation(TOrientationType value)
{
    if (value == FOrientation)
        return;
    // The size follows at the next paint, which alone knows whether the jumper was shown with
    // the old size (a real turn) or a layout is still setting the turned size up.
    if (IsStanding(value) != IsStanding(FOrientation))
        FSwapPending = true;
    FOrientation = value;
    Invalidate();
}

void TTwoJumper::SetBorderStyle(TBorderStyle value)
{
    if (value == FBorderStyle)
        return;
    FBorderStyle = value;
    Invalidate();
}

void TTwoJumper::Click()
{
    TWinControl* parent = Parent();
    if (IsExactly<TRadioPanel>(parent) && static_cast<TRadioPanel*>(parent)->RadioEnabled()) {
        // Not turned over here: the panel closes this jumper and opens the others, and as it
        // compares with the states from before the click, it reports a change exactly when the
        // selection moved (not when the closed one is clicked again, but when an all-open group
        // gets its first).
        Invalidate();
        static_cast<TRadioPanel*>(parent)->SelectJumper(this);
    } else {
        FClosed = !FClosed;
        Invalidate();
        AccessibleStatesChanged(asChecked);
    }
    TGraphicControl::Click();
}

void TTwoJumper::DrawUpright(int w, int h)
{
    TCanvas& c = FUprightBitmap->Canvas();
    const TPen savedPen = c.Pen();
    const TBrush savedBrush = c.Brush();

    // The corners the rounded base leaves uncovered show what surrounds the jumper.
    const TColor background = BackgroundColor();
    c.Brush().Style = bsSolid;
    c.Brush().Color = background;
    c.Pen().Color = background;
    c.Pen().Style = psSolid;
    c.Rectangle(0, 0, w, h);

    const bool outlined = FBorderStyle == bsSingle;
    if (FClosed) {
        // The shunt covers the whole base.
        c.Brush().Color = FJumperColor;
        c.Pen().Color = outlined ? clBlack : FJumperColor;
        c.Rectangle(0, 0, w, h);
    } else {
        c.Brush().Color = FBaseColor;
        c.Pen().Color = outlined ? clBlack : FBaseColor;
        c.RoundRect(1, 1, w - 1, h - 1, h / 2, h / 2);
    }

    // The pins show in both states, so a closed jumper still reads as a pair of pins.
    c.Pen().Style = psClear;
    c.Brush().Color = FPinColor;
    const int inset = RoundHalfEven(w / kPinInsetDivisor);
    const int cx = inset + 1;
    const int r = std::min(inset / kPinInsetPerRadius, RoundHalfEven(h / kPinHeightDivisor));
    const int cy = h / 2;
    c.Ellipse(cx - r, cy - r, cx + r, cy + r);
    c.Ellipse(w - cx - r, cy - r, w - cx + r, cy + r);

    c.SetPen(savedPen);
    c.SetBrush(savedBrush);
}

TColor TTwoJumper::BackgroundColor() const
{
    return IsExactly<TRadioPanel>(Parent()) ? Parent()->Color() : clBtnFace;
}

void TTwoJumper::Paint()
{
    // The jumper is drawn lying and facing up, then turned: one drawing serves all four ways.
    // Drawn again only when something it shows has changed; a paint is otherwise one copy.
    // On a screen with denser pixels it is drawn on those: the same boxes, scaled, rasterised on
    // the screen's pixels and turned there.
    const bool standing = IsStanding(FOrientation);
    const int w = standing ? Height() : Width();
    const int h = standing ? Width() : Height();
    const double ratio = Canvas().PixelRatio();
    const TLook look{w, h, ratio, FOrientation, FClosed, FBaseColor, FJumperColor, FPinColor, BackgroundColor(),
                     FBorderStyle};
    if (FDrawnLook != look) {
        FUprightBitmap->SetPixelRatio(ratio);
        FUprightBitmap->SetLogicalSize(w, h);
        DrawUpright(w, h);
        OrientBitmap(*FUprightBitmap, FOrientation, *FOrientedBitmap);
        FDrawnLook = look;
    }

    if (FSwapPending) {
        FSwapPending = false;
        // Before the first paint the size came from a layout that stored it turned already.
        if (FPainted) {
            const int oldWidth = Width(), oldHeight = Height();
            SetWidth(oldHeight);
            SetHeight(oldWidth);
        }
    }
    BitBlt(&Canvas(), 0, 0, Width(), Height(), &FOrientedBitmap->Canvas(), 0, 0, SRCCOPY);
    FPainted = true;
}

void OrientBitmap(const TBitmap& upright, TOrientationType orientation, TBitmap& oriented)
{
    // Pixel by pixel, whatever a logical pixel is made of.
    oriented.SetPixelRatio(upright.PixelRatio());
    const int w = upright.Width(), h = upright.Height();
    switch (orientation) {
    case otUp:
        oriented.SetSize(w, h);
        for (int y = 0; y < h; ++y)
            std::memcpy(PixelRow(oriented, y), PixelRow(upright, y), std::size_t(w) * sizeof(std::uint32_t));
        break;
    case otDown:
        oriented.SetSize(w, h);
        for (int x = 0; x < w; ++x)
            for (int y = 0; y < h; ++y)
                PixelRow(oriented, h - 1 - y)[w - 1 - x] = PixelRow(upright, y)[x];
        break;
    case otLeft:
        oriented.SetSize(h, w);
        for (int x = 0; x < w; ++x)
            for (int y = 0; y < h; ++y)
                PixelRow(oriented, w - 1 - x)[y] = PixelRow(upright, y)[x];
        break;
    case otRight:
        oriented.SetSize(h, w);
        for (int x = 0; x < w; ++x)
            for (int y = 0; y < h; ++y)
                PixelRow(oriented, x)[h - 1 - y] = PixelRow(upright, y)[x];
        break;
    }
}

}  // namespace setupctrls
