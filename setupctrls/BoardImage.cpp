/*
 * Shows a picture in a panel that carries the board highlights. Every picture change goes through
 * HandlePictureChange, which records the aspect ratio, resizes the panel to the picture under
 * AutoSize, sets the opaque style and invalidates. The designed position is saved at the first
 * CenterOnParent, which runs at the first showing or at an earlier paint; after that, parent
 * resizes and CenterOnForm recenter the panel. FPainting marks a paint in progress so that changes
 * made during it repaint at once or not at all. WM_SHOWFIRSTHIGHLIGHT drives the First highlight
 * through entry, click and leave.
 */
#include "BoardImage.h"

#include "BoardHighlight.h"

#include "controls/WinApi.h"
#include "forms/Form.h"
#include "forms/Screen.h"
#include "graphics/Picture.h"
#include "stdctrls/Menus.h"

#include <algorithm>
#include <cmath>

namespace setupctrls {

namespace {
// The starting square side; with AutoSize, the first picture with both sides positive replaces it.
constexpr int kDefaultSize = 105;
}

const TClassInfo& TBoardImage::StaticClass()
{
    static const TClassInfo info = TClassBuilder<TBoardImage, TCustomPanel>("TBoardImage")
        .Reference("First", &TBoardImage::First, &TBoardImage::SetFirst)
        .Reference("Menu", &TBoardImage::Menu, &TBoardImage::SetMenu)
        .Boolean("CenterOnForm", &TBoardImage::CenterOnForm, &TBoardImage::SetCenterOnForm, true)
        .Boolean("Scale", &TBoardImage::Scale, &TBoardImage::SetScale, true)
        .Publish({"Align", "Anchors", "AutoSize"})
        .Default(true)
        .Boolean("Center", &TBoardImage::Center, &TBoardImage::SetCenter, false)
        .Publish({"Constraints", "Enabled", "ParentShowHint"})
        .Data("Picture", &TBoardImage::SetPictureData)
        .Reference("PopupMenu", &TControl::PopupMenu, &TControl::SetPopupMenu)
        .Publish({"ShowHint"})
        .Boolean("Stretch", &TBoardImage::Stretch, &TBoardImage::SetStretch, false)
        .Boolean("Transparent", &TBoardImage::Transparent, &TBoardImage::SetTransparent, false)
        .Publish({"Visible", "OnClick", "OnDblClick", "OnMouseDown", "OnMouseMove", "OnMouseUp"})
        .Build();
    return info;
}

TBoardImage::TBoardImage(TComponent* owner) : TCustomPanel(owner), FPicture(std::make_unique<TPicture>())
{
    // Any Assign or SetGraphic on the picture that reports a change ends up in
    // HandlePictureChange.
    FPicture->OnChange = Method(&TBoardImage::HandlePictureChange, this);
    SetHeight(kDefaultSize);
    SetWidth(kDefaultSize);
    // Kept until a picture with both sides positive arrives.
    FAspectRatio = 1.0;
    SetAutoSize(true);
    SetScale(true);
    FMenu = nullptr;
    FCenterOnForm = true;
    FLayoutPosSaved = false;
    SetStretch(false);
}

TBoardImage::~TBoardImage()
{
    // Unhooked before the picture is released, so nothing it reports while going reaches a panel
    // being destroyed.
    FPicture->OnChange.Clear();
    FPicture.reset();
}

void TBoardImage::SetScale(bool value)
{
    if (value == FScale)
        return;
    FScale = value;
    HandlePictureChange(this);
}

void TBoardImage::SetCenter(bool value)
{
    if (value == FCenter)
        return;
    FCenter = value;
    HandlePictureChange(this);
}

void TBoardImage::SetStretch(bool value)
{
    if (value == FStretch)
        return;
    FStretch = value;
    HandlePictureChange(this);
}

void TBoardImage::SetTransparent(bool value)
{
    if (value == FTransparent)
        return;
    FTransparent = value;
    HandlePictureChange(this);
}

void TBoardImage::SetPicture(const TPicture* value)
{
    if (value)
        FPicture->Assign(*value);
    else
        FPicture->SetGraphic(nullptr);
}

void TBoardImage::SetPictureData(const std::vector<std::uint8_t>& data)
{
    // Loaded into a local picture and then assigned, so FPicture changes only through SetPicture.
    TPicture picture;
    picture.LoadFromData(data);
    SetPicture(&picture);
}

TRect TBoardImage::DrawingRect() const
{
    // Unstretched and centred, a 65x45 picture in a 105x105 panel gives Bounds(20, 30, 65, 45); a
    // larger picture gets negative offsets.
    if (FStretch)
        return ClientRect();
    const int pw = FPicture->Width(), ph = FPicture->Height();
    if (FCenter)
        return Bounds((Width() - pw) / 2, (Height() - ph) / 2, pw, ph);
    return Rect(0, 0, pw, ph);
}

void TBoardImage::SetCenterOnForm(bool value)
{
    // Before the first showing only the flag changes; CenterOnParent reads it then.
    FCenterOnForm = value;
    if (FLayoutPosSaved)
        CenterOnParent();
}

void TBoardImage::CenterOnParent()
{
    // Only the first call records the position, and nothing here clears FLayoutPosSaved again.
    if (!FLayoutPosSaved) {
        FLayoutLeft = Left();
        FLayoutTop = Top();
        FLayoutPosSaved = true;
    }
    // The parent's outer size, frame and menu bar included, as the window system reports it.
    if (FCenterOnForm && !IsDesigning() && Parent()) {
        // A 900-wide board on an 800-wide parent gives left -50, which is clamped to 0 below when
        // the form scrolls.
        int left = (Parent()->Width() - Width()) / 2;
        int top = (Parent()->Height() - Height()) / 2;
        // A window that scrolls reaches from its client area's top left on: a board larger than
        // the window starts there, where all of it can be scrolled to, not before it.
        if (auto* form = dynamic_cast<TForm*>(Parent()); form && form->AutoScroll()) {
            left = std::max(left, 0);
            top = std::max(top, 0);
        }
        SetLeft(left);
        SetTop(top);
    }
}

void TBoardImage::ParentBoundsChanged()
{
    // Before the first showing, parent resizes move nothing.
    if (FLayoutPosSaved)
        CenterOnParent();
}

void TBoardImage::Loaded()
{
    TCustomPanel::Loaded();
    if (const TGraphic* graphic = FPicture->Graphic()) {
        const TRect rect = DrawingRect();
        graphic->PrepareStretch(rect.Width(), rect.Height());
    }
}

void TBoardImage::Paint()
{
    // Painted before it was ever shown (into an image, say): the first showing is now.
    if (!FLayoutPosSaved)
        CenterOnParent();
    TCanvas* canvas = Canvas();
    if (IsDesigning() && canvas) {
        // With Scale set, the designer keeps the picture's proportions: width 200 and ratio 0.75
        // give height 150.
        if (FScale)
            SetHeight(int(std::nearbyint(Width() * FAspectRatio)));
        canvas->Pen().Style = psDash;
        canvas->Pen().Color = clBlack;
        canvas->Brush().Style = bsClear;
        canvas->Rectangle(0, 0, Width(), Height());
    }
    // Restore puts back the earlier flag on every exit, so a nested paint leaves an outer paint
    // still marked.
    const bool wasPainting = FPainting;
    struct Restore {
        bool& flag;
        bool value;
        ~Restore() { flag = value; }
    } restore{FPainting, wasPainting};
    FPainting = true;
    if (canvas && FPicture->Graphic())
        canvas->StretchDraw(DrawingRect(), *FPicture->Graphic());
}

void TBoardImage::HandlePictureChange(TObject*)
{
    const int pw = FPicture->Width(), ph = FPicture->Height();
    // An empty picture leaves the last ratio in place.
    if (pw > 0 && ph > 0) {
        const double ratio = double(ph) / double(pw);
        FAspectRatio = std::isfinite(ratio) ? ratio : 1.0;
    }
    if (AutoSize() && pw > 0 && ph > 0)
        SetBounds(Left(), Top(), pw, ph);
    if (TGraphic* graphic = FPicture->Graphic()) {
        if (!graphic->KeepsOwnTransparency())
            graphic->SetTransparent(FTransparent);
        // An unstretched graphic smaller than the panel leaves bare areas, so the panel cannot
        // claim to be opaque.
        const bool uncovered = !FStretch && (graphic->Width() < Width() || graphic->Height() < Height());
        if (graphic->Transparent() || uncovered)
            SetControlStyle(ControlStyle() & ~csOpaque);
        else
            SetControlStyle(ControlStyle() | csOpaque);
        if (NotifyPaletteChange() && FPainting)
            Repaint();
    } else {
        SetControlStyle(ControlStyle() & ~csOpaque);
    }
    // A paint in progress is not invalidated again from inside itself.
    if (!FPainting)
        Invalidate();
}

bool TBoardImage::NotifyPaletteChange()
{
    TGraphic* graphic = FPicture->Graphic();
    if (!Visible() || IsLoading() || !graphic || !graphic->PaletteModified())
        return false;
    // Without a palette there is nothing to realize; the flag is cleared so the next change does
    // not check again.
    if (graphic->Palette() == 0) {
        graphic->SetPaletteModified(false);
        return false;
    }
    TWinControl* p = Parent();
    // Walks up to the nearest form among the ancestors.
    while (p && !dynamic_cast<TForm*>(p))
        p = p->Parent();
    auto* form = static_cast<TForm*>(p);
    if (!form || !form->Active() || !form->Handle())
        return false;
    // During a paint the form realizes its palette at once; otherwise the request is posted for
    // later.
    if (FPainting)
        form->Perform(WM_QUERYNEWPALETTE, 0, 0);
    else
        PostMessage(form, WM_QUERYNEWPALETTE, 0, 0);
    graphic->SetPaletteModified(false);
    return true;
}

std::uintptr_t TBoardImage::PaletteHandle() const
{
    TGraphic* graphic = FPicture->Graphic();
    return graphic ? graphic->Palette() : 0;
}

bool TBoardImage::ProposeAutoSize(int& newWidth, int& newHeight)
{
    const int pw = FPicture->Width(), ph = FPicture->Height();
    // In the designer an empty picture leaves the proposed size as it is.
    if (IsDesigning() && (pw <= 0 || ph <= 0))
        return true;
    // Left or right alignment sets the height, so only the width comes from the picture; top and
    // bottom alignment work the other way round.
    if (Align() == alNone || Align() == alLeft || Align() == alRight)
        newWidth = pw;
    if (Align() == alNone || Align() == alTop || Align() == alBottom)
        newHeight = ph;
    return true;
}

void TBoardImage::WndProc(TMessage& message)
{
    if (message.Msg == WM_SHOWFIRSTHIGHLIGHT) {
        WMShowFirstHighlight(message);
        return;
    }
    // WParam nonzero is a showing, and the first one centres the panel before the base class
    // handles it.
    if (message.Msg == CM_SHOWINGCHANGED && message.WParam && !FLayoutPosSaved)
        CenterOnParent();
    TCustomPanel::WndProc(message);
}

void TBoardImage::WMShowFirstHighlight(TMessage& message)
{
    if (!FFirst)
        return;
    // The same message goes to entry and leave. Its WParam decides whether both run as a linked
    // call, and the click pins the popup between them so that the leave does not close it.
    FFirst->CMMouseEnter(message);
    FFirst->Click();
    FFirst->CMMouseLeave(message);
}

}  // namespace setupctrls
