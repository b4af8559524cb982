/*
 * Implements the base control: the properties a layout reads and writes, its bounds, visibility,
 * enabling, alignment and auto-size, and the routing of mouse messages into events. Every bounds
 * change passes the resize veto and then the constraints, invalidates the old and new rectangles,
 * records the anchor base and notifies the parent. Perform wraps a message in a TMessage and hands
 * it to WndProc, which dispatches to handlers that raise the On… events; mouse enter and leave
 * climb to the parent. The control owns its constraints and font, whose OnChange handlers, set in
 * the constructor, call back into it.
 */
#include "controls/Control.h"

#include "controls/internal/Accessibility.h"
#include "controls/internal/MouseTracker.h"
#include "controls/internal/QtBridge.h"
#include "controls/SizeConstraints.h"
#include "controls/WinControl.h"
#include "core/ClassInfo.h"
#include "graphics/Font.h"

namespace platform {

// Names a layout uses for TAlign values, built once on first use as a function-local static.
template <>
const TEnumInfo& EnumInfoOf<TAlign>()
{
    static const TEnumInfo info{"TAlign", {"alNone", "alTop", "alBottom", "alLeft", "alRight", "alClient"}};
    return info;
}

template <>
const TEnumInfo& EnumInfoOf<TAnchorKind>()
{
    static const TEnumInfo info{"TAnchorKind", {"akLeft", "akTop", "akRight", "akBottom"}};
    return info;
}

template <>
const TEnumInfo& EnumInfoOf<TBiDiMode>()
{
    static const TEnumInfo info{"TBiDiMode",
                                {"bdLeftToRight", "bdRightToLeft", "bdRightToLeftNoAlign", "bdRightToLeftReadingOnly"}};
    return info;
}

const TClassInfo& TControl::StaticClass()
{
    // Every control shows its bounds in a layout; the rest waits for descendants to publish it.
    static const TClassInfo info = TClassBuilder<TControl, TComponent>("TControl")
        .Integer("Left", &TControl::Left, &TControl::SetLeft)
        .Integer("Top", &TControl::Top, &TControl::SetTop)
        .Integer("Width", &TControl::Width, &TControl::SetWidth)
        .Integer("Height", &TControl::Height, &TControl::SetHeight)
        .Enum("Align", &TControl::Align, &TControl::SetAlign, alNone).Hidden()
        .Set<TAnchorKind>("Anchors", &TControl::Anchors, &TControl::SetAnchors, TAnchors{akLeft, akTop}).Hidden()
        .Boolean("AutoSize", &TControl::AutoSize, &TControl::SetAutoSize, false).Hidden()
        .String("Caption", &TControl::Caption, &TControl::SetCaption).Hidden()
        .Color("Color", &TControl::Color, &TControl::SetColor, clBtnFace).Hidden()
        .Object("Constraints", &TControl::Constraints).Hidden()
        .Boolean("Enabled", &TControl::Enabled, &TControl::SetEnabled, true).Hidden()
        .Object("Font", &TControl::Font).Hidden()
        // Published on every control, as Left, Top, Width and Height are.
        .Integer("Cursor", &TControl::Cursor, &TControl::SetCursor, crDefault)
        .String("Hint", &TControl::Hint, &TControl::SetHint, std::string())
        // Stored only: every text here runs left to right and the custom-drawn controls place
        // theirs in pixels, so there is nothing to mirror; kept so that layouts naming it load.
        .Enum("BiDiMode", &TControl::BiDiMode, &TControl::SetBiDiMode).Hidden()
        .Boolean("ParentBiDiMode", &TControl::ParentBiDiMode, &TControl::SetParentBiDiMode, true).Hidden()
        .Boolean("ParentShowHint", &TControl::ParentShowHint, &TControl::SetParentShowHint, true).Hidden()
        .Boolean("ShowHint", &TControl::ShowHint, &TControl::SetShowHint).Hidden()
        .Boolean("Visible", &TControl::Visible, &TControl::SetVisible, true).Hidden()
        .Event("OnClick", &TControl::OnClick).Hidden()
        .Event("OnDblClick", &TControl::OnDblClick).Hidden()
        .Event("OnMouseDown", &TControl::OnMouseDown).Hidden()
        .Event("OnMouseMove", &TControl::OnMouseMove).Hidden()
        .Event("OnMouseUp", &TControl::OnMouseUp).Hidden()
        .Event("OnCanResize", &TControl::OnCanResize).Hidden()
        .Event("OnConstrainedResize", &TControl::OnConstrainedResize).Hidden()
        .Event("OnResize", &TControl::OnResize).Hidden()
        // PopupMenu is registered by the classes that publish it: its class, TPopupMenu, sits in
        // stdctrls/, above this folder, and a reference property needs the class it refers to.
        .Build();
    return info;
}

TControl::TControl(TComponent* owner)
    : TComponent(owner),
      FConstraints(std::make_unique<TSizeConstraints>()),
      FFont(std::make_unique<TFont>())
{
    // A change to the constraints re-applies the current bounds through ConstraintsChanged; a font
    // change reaches FontChanged.
    FConstraints->OnChange = Method(&TControl::ConstraintsChanged, this);
    FFont->OnChange = Method(&TControl::FontObjectChanged, this);
}

TControl::~TControl()
{
    // The mouse tracker, capture and accessibility each forget this control before it leaves its
    // parent.
    TMouseTracker::Forget(this);
    TQtBridge::ForgetCapture(this);
    TAccessibility::Forget(this);
    if (FParent)
        FParent->RemoveControl(this);
}

void TControl::SetParent(TWinControl* parent)
{
    // A control cannot be its own parent and throws std::invalid_argument.
    if (parent == FParent)
        return;
    if (parent == this)
        throw std::invalid_argument("a control cannot be its own parent");
    if (FParent) {
        // Invalidate while still parented, so the old parent repaints the area the control leaves.
        Invalidate();
        FParent->RemoveControl(this);
    }
    if (parent)
        parent->InsertControl(this);
    // The anchor base is taken against the new parent's client size, or 0 with no parent;
    // AdjustSize runs last because it does nothing until a parent exists.
    RecordAnchorBase();
    Invalidate();
    AdjustSize();
}

void TControl::SetParentComponent(TComponent* parent)
{
    // Only a TWinControl can parent a control; any other component, or null, leaves the parent as
    // it was.
    if (auto* control = dynamic_cast<TWinControl*>(parent))
        SetParent(control);
}

void TControl::SetBounds(int left, int top, int width, int height)
{
    // The veto is asked only when the size changes. If OnCanResize refuses SetBounds(10, 10, 200,
    // 50) on a 100 by 40 control, the size stays 100 by 40 but the move to (10, 10) still happens.
    if ((width != FWidth || height != FHeight) && !CanResize(width, height)) {
        width = FWidth;
        height = FHeight;
    }
    // Constraints apply even to a kept or vetoed size; if the result matches the current bounds,
    // nothing is invalidated or raised.
    ApplyConstraints(width, height);
    if (left == FLeft && top == FTop && width == FWidth && height == FHeight)
        return;
    // The old rectangle is invalidated before the fields change, and the new one after.
    Invalidate();
    const bool resized = width != FWidth || height != FHeight;
    FLeft = left;
    FTop = top;
    FWidth = width;
    FHeight = height;
    RecordAnchorBase();
    BoundsChanged();
    Invalidate();
    // An aligned control that changes size moves its aligned siblings.
    if (FAlign != alNone && FParent)
        FParent->AlignControls();
    if (FParent)
        FParent->ChildrenChanged();
    // OnResize fires only for a real size change, after the parent has realigned and been told.
    if (resized)
        OnResize(this);
}

bool TControl::CanResize(int& width, int& height)
{
    // The handler may clear resize or change width and height through the references; SetBounds
    // uses the changed values when resize stays true.
    bool resize = true;
    OnCanResize(this, width, height, resize);
    return resize;
}

void TControl::ApplyConstraints(int& width, int& height)
{
    if (!OnConstrainedResize) {
        FConstraints->Apply(width, height);
        return;
    }
    // The handler adjusts the limits for this one resize; the stored constraints stay as set.
    int minW = FConstraints->MinWidth(), minH = FConstraints->MinHeight();
    int maxW = FConstraints->MaxWidth(), maxH = FConstraints->MaxHeight();
    OnConstrainedResize(this, minW, minH, maxW, maxH);
    TSizeConstraints::Apply(width, height, minW, minH, maxW, maxH);
}

namespace {
// Null until SetPopupMenuPresenter is called; until then ContextPopup finds no menu to show.
TPopupMenuPresenter gPopupMenuPresenter = nullptr;
}  // namespace

void SetPopupMenuPresenter(TPopupMenuPresenter presenter) { gPopupMenuPresenter = presenter; }

bool TControl::ContextPopup(TPoint screenPos)
{
    // Walks from this control up through its parents; the first one with a popup menu shows it at
    // screenPos.
    for (TControl* c = this; c; c = c->Parent()) {
        if (c->FPopupMenu && gPopupMenuPresenter) {
            gPopupMenuPresenter(c->FPopupMenu, screenPos);
            return true;
        }
    }
    return false;
}

void TControl::SetCursor(TCursor value)
{
    if (value == FCursor)
        return;
    FCursor = value;
    CursorChanged();
}

void TControl::RecordAnchorBase()
{
    // While sArranging is set, bounds changes leave the recorded base as it was.
    if (sArranging)
        return;
    FAnchorBounds = BoundsRect();
    FAnchorParentWidth = FParent ? FParent->ClientWidth() : 0;
    FAnchorParentHeight = FParent ? FParent->ClientHeight() : 0;
}

void TControl::SetVisible(bool value)
{
    if (value == FVisible)
        return;
    // Invalidate does nothing on a hidden control, so the area is invalidated before hiding and
    // again after showing.
    if (!value)
        Invalidate();
    FVisible = value;
    VisibleChanged();
    if (value)
        Invalidate();
    if (FParent)
        FParent->ChildrenChanged();
}

void TControl::SetEnabled(bool value)
{
    if (value == FEnabled)
        return;
    FEnabled = value;
    EnabledChanged();
    Invalidate();
}

void TControl::SetAlign(TAlign value)
{
    if (value == FAlign)
        return;
    FAlign = value;
    // The parent realigns its children before this control adjusts its own size.
    if (FParent)
        FParent->AlignControls();
    AdjustSize();
    if (FParent)
        FParent->ChildrenChanged();
}

void TControl::SetAnchors(TAnchors value)
{
    // No equality check: setting the same anchors still records a new base against the current
    // bounds.
    FAnchors = value;
    RecordAnchorBase();
    if (FParent)
        FParent->ChildrenChanged();
}

void TControl::SetAutoSize(bool value)
{
    if (value == FAutoSize)
        return;
    FAutoSize = value;
    AdjustSize();
}

void TControl::AdjustSize()
{
    // Until a control has a parent, or while its layout is read, it keeps the size it was given.
    if (!FAutoSize || !FParent || IsLoading())
        return;
    int w = FWidth, h = FHeight;
    // The base ProposeAutoSize accepts the size unchanged, so SetBounds then returns early;
    // descendants change w and h to fit their content.
    if (ProposeAutoSize(w, h))
        SetBounds(FLeft, FTop, w, h);
}

bool TControl::ProposeAutoSize(int&, int&) { return true; }

void TControl::SetCaption(const std::string& value)
{
    if (value == FCaption)
        return;
    FCaption = value;
    TextChanged();
}

void TControl::SetColor(TColor value)
{
    if (value == FColor)
        return;
    FColor = value;
    ColorChanged();
}

bool TControl::ShowHint() const
{
    // With ParentShowHint set, the value comes from up the parent chain; a control with no parent
    // uses its own.
    if (FParentShowHint && FParent)
        return FParent->ShowHint();
    return FShowHint;
}

void TControl::SetShowHint(bool value)
{
    FShowHint = value;
    // Setting ShowHint explicitly stops inheriting it from the parent.
    FParentShowHint = false;
}

void TControl::Invalidate()
{
    // The rectangle is in the parent's client coordinates.
    if (FParent && FVisible)
        FParent->InvalidateRect(BoundsRect());
}

void TControl::Repaint()
{
    Invalidate();
    if (FParent)
        FParent->Repaint();
}

void TControl::BringToFront()
{
    if (!FParent)
        return;
    TWinControl* parent = FParent;
    // Removing and re-inserting moves the control within the parent's list of children; the
    // invalidate repaints its area afterwards.
    parent->RemoveControl(this);
    parent->InsertControl(this);
    Invalidate();
}

TPoint TControl::ClientOrigin() const
{
    // Offsets add up the parent chain: a parent whose origin is (10, 20) and a child at Left 5,
    // Top 7 give (15, 27). A control with no parent uses its own Left and Top.
    if (!FParent)
        return {FLeft, FTop};
    TPoint p = FParent->ClientOrigin();
    return {p.X + FLeft, p.Y + FTop};
}

TPoint TControl::ClientToScreen(TPoint p) const
{
    TPoint o = ClientOrigin();
    return {o.X + p.X, o.Y + p.Y};
}

TPoint TControl::ScreenToClient(TPoint p) const
{
    TPoint o = ClientOrigin();
    return {p.X - o.X, p.Y - o.Y};
}

std::intptr_t TControl::Perform(unsigned msg, std::intptr_t wParam, std::intptr_t lParam)
{
    // Result starts at 0 and stays 0 unless a handler sets it.
    TMessage message{msg, wParam, lParam, 0};
    WndProc(message);
    return message.Result;
}

void TControl::WndProc(TMessage& message)
{
    switch (message.Msg) {
    case CM_MOUSEENTER: CMMouseEnter(message); break;
    case CM_MOUSELEAVE: CMMouseLeave(message); break;
    case WM_LBUTTONDOWN: WMLButtonDown(message); break;
    case WM_LBUTTONUP: WMLButtonUp(message); break;
    case WM_MOUSEMOVE: WMMouseMove(message); break;
    default: DefaultHandler(message); break;
    }
}

void TControl::DefaultHandler(TMessage& message)
{
    // Enter and leave climb to the parent; a zero LParam becomes this control, so the parent
    // learns which child the pointer crossed, and a nonzero one from a deeper child passes
    // unchanged. Any other message stops here.
    if ((message.Msg == CM_MOUSEENTER || message.Msg == CM_MOUSELEAVE) && FParent)
        FParent->Perform(message.Msg, message.WParam, message.LParam ? message.LParam : std::intptr_t(this));
}

void TControl::CMMouseEnter(TMessage& message) { DefaultHandler(message); }
void TControl::CMMouseLeave(TMessage& message) { DefaultHandler(message); }

void TControl::WMLButtonDown(TMessage& message)
{
    FPressed = true;
    MouseDown(mbLeft, TShiftState(message.WParam), LParamX(message.LParam), LParamY(message.LParam));
}

void TControl::WMLButtonUp(TMessage& message)
{
    int x = LParamX(message.LParam), y = LParamY(message.LParam);
    // A click needs a press on this control and a release inside its client rect: pressing and
    // dragging out to x = -3 raises MouseUp but no Click. A disabled control raises no Click
    // either.
    bool click = FPressed && ClientRect().Contains({x, y});
    FPressed = false;
    MouseUp(mbLeft, TShiftState(message.WParam), x, y);
    if (click && FEnabled)
        Click();
}

void TControl::WMMouseMove(TMessage& message)
{
    MouseMove(TShiftState(message.WParam), LParamX(message.LParam), LParamY(message.LParam));
}

void TControl::MouseDown(TMouseButton button, TShiftState shift, int x, int y)
{
    OnMouseDown(this, button, shift, x, y);
}

void TControl::MouseMove(TShiftState shift, int x, int y) { OnMouseMove(this, mbLeft, shift, x, y); }

void TControl::MouseUp(TMouseButton button, TShiftState shift, int x, int y)
{
    OnMouseUp(this, button, shift, x, y);
}

void TControl::Click() { OnClick(this); }

void TControl::AccessibleStatesChanged(TAccessibleStates changed) { TAccessibility::StatesChanged(this, changed); }

// Re-applies the current bounds; the size is unchanged, so the veto is skipped and only the new
// limits act.
void TControl::ConstraintsChanged(TObject*) { SetBounds(FLeft, FTop, FWidth, FHeight); }

void TControl::FontObjectChanged(TObject*) { FontChanged(); }

}  // namespace platform
