#include "controls/WinControl.h"

#include "controls/GraphicControl.h"
#include "controls/internal/QtBridge.h"
#include "core/ClassInfo.h"
#include "graphics/Bitmap.h"
#include "graphics/internal/PixelGrid.h"

#include <QCoreApplication>
#include <QEvent>
#include <QImage>
#include <QPainter>
#include <QRegion>
#include <QWidget>

#include <algorithm>
#include <utility>

namespace platform {

namespace {
// Up to this many invalid rectangles are painted each on its own, more as their bounding box.
constexpr int kSeparateRectangles = 16;
}  // namespace

const TClassInfo& TWinControl::StaticClass()
{
    static const TClassInfo info = TClassBuilder<TWinControl, TControl>("TWinControl")
        // Stored only: the program has no context help for it to open.
        .Integer("HelpContext", &TWinControl::HelpContext, &TWinControl::SetHelpContext, 0)
        .Integer("TabOrder", &TWinControl::TabOrder, &TWinControl::SetTabOrder, -1).Hidden()
        .Boolean("TabStop", &TWinControl::TabStop, &TWinControl::SetTabStop, false).Hidden()
        .Boolean("Ctl3D", &TWinControl::Ctl3D, &TWinControl::SetCtl3D).Hidden()
        .Boolean("ParentCtl3D", &TWinControl::ParentCtl3D, &TWinControl::SetParentCtl3D, true).Hidden()
        .Event("OnEnter", &TWinControl::OnEnter).Hidden()
        .Event("OnExit", &TWinControl::OnExit).Hidden()
        .Build();
    return info;
}

TWinControl::TWinControl(TComponent* owner) : TWinControl(owner, new QWidget)
{
    // A custom-drawn control paints every pixel of its area, erasing first what its content does
    // not cover, so Qt need not paint what lies beneath it before each of its paints.
    FHandle->setAttribute(Qt::WA_OpaquePaintEvent);
}

TWinControl::TWinControl(TComponent* owner, QWidget* handle) : TControl(owner), FHandle(handle)
{
    // The default paint fills the whole client area.
    SetControlStyle(ControlStyle() | csOpaque);
    FHandle->hide();
    FHandle->setMouseTracking(true);
    FNaturalFocusPolicy = FHandle->focusPolicy();
    ApplyFocusPolicy();
    TQtBridge::Attach(FHandle, this);
}

TWinControl::~TWinControl()
{
    // Child controls go with their parent window, whoever owns them.
    TQtBridge::Detach(FHandle);
    while (!FControls.empty())
        delete FControls.back();
    if (TWinControl* root = Root(); root->FFocusedControl == this)
        root->FFocusedControl = nullptr;
    delete FHandle;
}

int TWinControl::IndexOfControl(const TControl* control) const
{
    auto it = std::find(FControls.begin(), FControls.end(), control);
    return it == FControls.end() ? -1 : int(it - FControls.begin());
}

void TWinControl::InsertControl(TControl* control)
{
    FControls.push_back(control);
    control->FParent = this;
    if (auto* win = dynamic_cast<TWinControl*>(control)) {
        win->FHandle->setParent(ClientHandle());
        FTabList.push_back(win);
        // A tab order given before the control had a parent takes effect now.
        if (win->FTabOrder >= 0)
            win->SetTabOrder(std::exchange(win->FTabOrder, -1));
        else
            UpdateTabChain();
        win->UpdateHandleGeometry();
        win->FHandle->raise();
    }
    if (control->Align() != alNone)
        AlignControls();
    ChildrenChanged();
}

void TWinControl::RemoveControl(TControl* control)
{
    FControls.erase(std::remove(FControls.begin(), FControls.end(), control), FControls.end());
    control->FParent = nullptr;
    if (auto* win = dynamic_cast<TWinControl*>(control)) {
        FTabList.erase(std::remove(FTabList.begin(), FTabList.end(), win), FTabList.end());
        win->FHandle->hide();
        win->FHandle->setParent(nullptr);
    }
    ChildrenChanged();
}

void TWinControl::SetBounds(int left, int top, int width, int height)
{
    TControl::SetBounds(left, top, width, height);
}

void TWinControl::BoundsChanged()
{
    UpdateHandleGeometry();
    Resized();
    for (TControl* c : std::vector<TControl*>(FControls))
        c->ParentBoundsChanged();
}

void TWinControl::VisibleChanged() { UpdateHandleGeometry(); }

void TWinControl::EnabledChanged() { FHandle->setEnabled(Enabled()); }

void TWinControl::CursorChanged()
{
    if (Cursor() == crDefault)
        ClientHandle()->unsetCursor();
    else
        ClientHandle()->setCursor(ToQCursor(Cursor()));
}

int TWinControl::TabOrder() const
{
    if (!Parent())
        return FTabOrder;
    const auto& list = Parent()->FTabList;
    return int(std::find(list.begin(), list.end(), this) - list.begin());
}

void TWinControl::SetTabOrder(int value)
{
    if (!Parent()) {
        FTabOrder = value;
        return;
    }
    auto& list = Parent()->FTabList;
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    const int last = int(list.size());
    list.insert(list.begin() + (value < 0 || value > last ? last : value), this);
    Parent()->UpdateTabChain();
}

void TWinControl::SetTabStop(bool value)
{
    if (value == FTabStop)
        return;
    FTabStop = value;
    ApplyFocusPolicy();
    UpdateTabChain();
}

void TWinControl::ApplyFocusPolicy()
{
    // Top-level windows keep Qt's handling; their client widget takes the focus for them.
    if (FHandle->isWindow() && ClientHandle() != FHandle)
        return;
    const auto natural = Qt::FocusPolicy(FNaturalFocusPolicy);
    if (FTabStop)
        FHandle->setFocusPolicy(natural == Qt::NoFocus ? Qt::StrongFocus : Qt::FocusPolicy(natural | Qt::TabFocus));
    else
        FHandle->setFocusPolicy(natural == Qt::NoFocus ? Qt::NoFocus : Qt::ClickFocus);
}

TWinControl* TWinControl::Root()
{
    TWinControl* root = this;
    while (root->Parent())
        root = root->Parent();
    return root;
}

void TWinControl::Loaded()
{
    TControl::Loaded();
    if (!Parent())
        UpdateTabChain();
}

void TWinControl::UpdateTabChain()
{
    // Qt keeps one focus chain per window; ours is the same order rebuilt from the root. While the
    // window's layout loads, each new control would rebuild the whole chain, which makes a large
    // layout load in quadratic time: the root's Loaded builds it once instead.
    TWinControl* root = Root();
    if (root->IsLoading())
        return;
    std::vector<QWidget*> chain;
    root->CollectTabStops(chain);
    for (std::size_t i = 1; i < chain.size(); ++i)
        QWidget::setTabOrder(chain[i - 1], chain[i]);
}

void TWinControl::CollectTabStops(std::vector<QWidget*>& chain) const
{
    for (TWinControl* c : FTabList) {
        if (c->FHandle->focusPolicy() & Qt::TabFocus)
            chain.push_back(c->FHandle);
        c->CollectTabStops(chain);
    }
}

void TWinControl::FocusReceived()
{
    TWinControl* root = Root();
    TWinControl* old = root->FFocusedControl;
    // A control moved to another window since it had the focus has left this one.
    if (old && old->Root() != root)
        old = nullptr;
    root->FFocusedControl = this;
    if (old == this)
        return;
    auto chainOf = [](TWinControl* c) {
        std::vector<TWinControl*> chain;
        for (; c; c = c->Parent())
            chain.push_back(c);
        return chain;
    };
    const std::vector<TWinControl*> left = chainOf(old), entered = chainOf(this);
    auto contains = [](const std::vector<TWinControl*>& v, TWinControl* c) {
        return std::find(v.begin(), v.end(), c) != v.end();
    };
    for (TWinControl* c : left)
        if (!contains(entered, c))
            c->OnExit(c);
    for (auto it = entered.rbegin(); it != entered.rend(); ++it)
        if (!contains(left, *it))
            (*it)->OnEnter(*it);
}

void TWinControl::UpdateHandleGeometry()
{
    FHandle->setGeometry(Left(), Top(), std::max(Width(), 0), std::max(Height(), 0));
    // A widget without a parent would be a window of its own: keep it hidden until placed.
    FHandle->setVisible(Visible() && Parent() != nullptr);
}

void TWinControl::Resized()
{
    const int oldW = FLastClientWidth, oldH = FLastClientHeight;
    FLastClientWidth = ClientWidth();
    FLastClientHeight = ClientHeight();
    if (oldW != FLastClientWidth || oldH != FLastClientHeight)
        ArrangeChildren();
}

void TWinControl::ArrangeChildren()
{
    const int cw = ClientWidth(), ch = ClientHeight();
    sArranging = true;
    for (TControl* c : std::vector<TControl*>(FControls)) {
        const TAnchors a = c->FAnchors;
        const TRect b = c->FAnchorBounds;
        const int dw = cw - c->FAnchorParentWidth, dh = ch - c->FAnchorParentHeight;
        int l = b.Left, t = b.Top, w = b.Width(), h = b.Height();
        // Anchored to both sides: stretch; to the far side only: move; to neither: keep the
        // control where it was relative to the middle.
        if (a.Contains(akRight)) {
            if (a.Contains(akLeft))
                w += dw;
            else
                l += dw;
        } else if (!a.Contains(akLeft)) {
            l += dw / 2;
        }
        if (a.Contains(akBottom)) {
            if (a.Contains(akTop))
                h += dh;
            else
                t += dh;
        } else if (!a.Contains(akTop)) {
            t += dh / 2;
        }
        c->SetBounds(l, t, w, h);
    }
    sArranging = false;
    AlignControls();
}

void TWinControl::AlignControls()
{
    if (FAligning || IsLoading())
        return;
    FAligning = true;
    TRect free = ClientRect();
    auto place = [&](TAlign align) {
        for (TControl* c : std::vector<TControl*>(FControls)) {
            if (c->Align() != align || !c->Visible())
                continue;
            const int w = c->Width(), h = c->Height();
            switch (align) {
            case alTop:
                c->SetBounds(free.Left, free.Top, free.Width(), h);
                free.Top += h;
                break;
            case alBottom:
                c->SetBounds(free.Left, free.Bottom - h, free.Width(), h);
                free.Bottom -= h;
                break;
            case alLeft:
                c->SetBounds(free.Left, free.Top, w, free.Height());
                free.Left += w;
                break;
            case alRight:
                c->SetBounds(free.Right - w, free.Top, w, free.Height());
                free.Right -= w;
                break;
            case alClient: c->SetBounds(free.Left, free.Top, free.Width(), free.Height()); break;
            case alNone: break;
            }
        }
    };
    for (TAlign align : {alTop, alBottom, alLeft, alRight, alClient})
        place(align);
    FAligning = false;
}

void TWinControl::SetClientSize(int width, int height)
{
    SetBounds(Left(), Top(), width + Width() - ClientWidth(), height + Height() - ClientHeight());
}

void TWinControl::AdjustSize()
{
    if (!AutoSize() || IsLoading() || FControls.empty()) {
        TControl::AdjustSize();
        return;
    }
    bool any = false;
    TRect box;
    for (const TControl* c : FControls) {
        if (!c->Visible())
            continue;
        const TRect b = c->BoundsRect();
        box = any ? TRect{std::min(box.Left, b.Left), std::min(box.Top, b.Top), std::max(box.Right, b.Right),
                          std::max(box.Bottom, b.Bottom)}
                  : b;
        any = true;
    }
    if (!any)
        return;
    if (box.Left != 0 || box.Top != 0)
        for (TControl* c : std::vector<TControl*>(FControls))
            c->SetBounds(c->Left() - box.Left, c->Top() - box.Top, c->Width(), c->Height());
    SetClientSize(box.Width(), box.Height());
}

TPoint TWinControl::ClientOrigin() const
{
    QPoint p = ClientHandle()->mapToGlobal(QPoint(0, 0));
    return {p.x(), p.y()};
}

bool TWinControl::Focused() const { return FHandle->hasFocus() || ClientHandle()->hasFocus(); }

void TWinControl::SetFocus()
{
    FHandle->window()->activateWindow();
    // A container that takes no focus of its own (a panel) hands it to its first Tab stop: the
    // focus then rests where Space and the arrow keys act, and shows its frame. One without any
    // keeps it itself, as before.
    TWinControl* target = this;
    if (FHandle->focusPolicy() == Qt::NoFocus) {
        if (TWinControl* first = FirstTabStop()) {
            target = first;
            // The style draws focus frames only once the keyboard has moved the focus in a
            // window; this is such a move, and the window may have been opened from the keyboard
            // (the Settings menu), so the frame shows from the start. A click clears it again.
            FHandle->window()->setAttribute(Qt::WA_KeyboardFocusChange, true);
        }
    }
    target->FHandle->setFocus(Qt::OtherFocusReason);
}

TWinControl* TWinControl::FirstTabStop() const
{
    for (TWinControl* c : FTabList) {
        if (!c->Visible() || !c->Enabled())
            continue;
        if (c->FHandle->focusPolicy() & Qt::TabFocus)
            return c;
        if (TWinControl* inner = c->FirstTabStop())
            return inner;
    }
    return nullptr;
}

void TWinControl::Invalidate()
{
    ClientHandle()->update();
}

void TWinControl::Repaint() { ClientHandle()->repaint(); }

void TWinControl::InvalidateRect(const TRect& rect)
{
    ClientHandle()->update(QRect(rect.Left, rect.Top, rect.Width(), rect.Height()));
}

TControl* TWinControl::ControlAtPos(TPoint p)
{
    for (auto it = FControls.rbegin(); it != FControls.rend(); ++it) {
        auto* g = dynamic_cast<TGraphicControl*>(*it);
        if (g && g->Visible() && g->BoundsRect().Contains(p))
            return g;
    }
    return this;
}

void TWinControl::WndProc(TMessage& message)
{
    if (message.Msg == WM_PAINT) {
        PaintHandler(*reinterpret_cast<const TPaintRequest*>(message.WParam));
        return;
    }
    TControl::WndProc(message);
}

void TWinControl::Update()
{
    // Qt keeps what is invalid in a window and posts the window one request to paint it.
    QWidget* window = FHandle->window();
    if (window->isVisible())
        QCoreApplication::sendPostedEvents(window, QEvent::UpdateRequest);
}

bool TWinControl::NeedsBackBuffer() const
{
    for (const TControl* c : FControls)
        if (c->Visible() && (c->ControlStyle() & csReadsBackground) && dynamic_cast<const TGraphicControl*>(c))
            return true;
    return false;
}

void TWinControl::PaintHandler(const TPaintRequest& request)
{
    const QRect dirty = request.Dirty->boundingRect();
    if (!NeedsBackBuffer()) {
        FBackBuffer.reset();
        // A few rectangles (the rings of a group) are painted one by one, each clipped to a plain
        // rectangle: against a ragged clip Qt blends span by span, and hands many spans to other
        // threads, which costs far more than these small copies. Many go as one.
        if (request.Dirty->rectCount() > kSeparateRectangles) {
            const TRect area = Rect(dirty.left(), dirty.top(), dirty.right() + 1, dirty.bottom() + 1);
            TCanvas canvas(request.Painter, {0, 0}, area);
            PaintOnCanvas(canvas, area);
            return;
        }
        for (const QRect& r : *request.Dirty) {
            request.Painter->setClipRect(r);
            const TRect area = Rect(r.left(), r.top(), r.right() + 1, r.bottom() + 1);
            TCanvas canvas(request.Painter, {0, 0}, area);
            PaintOnCanvas(canvas, area);
        }
        return;
    }
    // The image keeps what was painted before; only the invalid part is painted again, except in
    // a new image, which is painted whole before any child can read it back. It has the window's
    // pixels, so that what a child reads back from it is what the screen shows.
    const TRect paintArea = PaintArea();
    const int w = std::max(paintArea.Width(), 1), h = std::max(paintArea.Height(), 1);
    const double ratio = PixelRatioOf(*request.Painter);
    const QSize pixels(ToPixels(w, ratio), ToPixels(h, ratio));
    QRect area = dirty & QRect(0, 0, w, h);
    if (!FBackBuffer || FBackBuffer->size() != pixels || FBackBuffer->devicePixelRatio() != ratio) {
        FBackBuffer = std::make_unique<QImage>(pixels, QImage::Format_RGB32);
        FBackBuffer->setDevicePixelRatio(ratio);
        area = QRect(0, 0, w, h);
    }
    if (area.isEmpty())
        return;
    const TRect areaRect = Rect(area.left(), area.top(), area.right() + 1, area.bottom() + 1);
    TCanvas canvas(FBackBuffer.get(), {0, 0}, areaRect);
    PaintOnCanvas(canvas, areaRect);
    if (ratio == 1.0) {
        request.Painter->drawImage(area.topLeft(), *FBackBuffer, area);
    } else {
        const TRect copied = canvas.PixelRect(areaRect);
        DrawPixelsOneToOne(*request.Painter, {area.left(), area.top()}, *FBackBuffer,
                           QRect(copied.Left, copied.Top, copied.Width(), copied.Height()) & FBackBuffer->rect());
    }
    // The children may have read back all they needed (a highlight, once its looks are rendered).
    if (!NeedsBackBuffer())
        FBackBuffer.reset();
}

void TWinControl::PaintTo(TBitmap& bitmap)
{
    // At the pixel density of the screen the window is on (or would be shown on).
    const double ratio = ClientHandle()->devicePixelRatioF();
    bitmap.SetPixelRatio(ratio);
    const TRect area = PaintArea();
    bitmap.SetSize(ToPixels(area.Width(), ratio), ToPixels(area.Height(), ratio));
    if (bitmap.Image().isNull())
        return;
    TCanvas canvas(&bitmap.Image());
    PaintOnCanvas(canvas, area);
    // Windowed children draw themselves through their own widgets.
    for (TControl* c : FControls) {
        auto* win = dynamic_cast<TWinControl*>(c);
        if (win && win->Visible())
            win->FHandle->render(&bitmap.Image(), QPoint(win->Left(), win->Top()), QRegion(),
                                 QWidget::DrawChildren);
    }
}

void TWinControl::PaintOnCanvas(TCanvas& canvas, const TRect& area)
{
    if (CustomDrawn()) {
        struct Restore {
            TCanvas*& slot;
            ~Restore() { slot = nullptr; }
        } restore{FCanvas};
        FCanvas = &canvas;
        // A control that does not cover its whole area gets its background erased first.
        if (!(ControlStyle() & csOpaque)) {
            const TBrush brush = canvas.Brush();
            canvas.SetBrush({Color(), bsSolid});
            canvas.FillRect(PaintArea());
            canvas.SetBrush(brush);
        }
        Paint();
    }
    // Copy the list: a child's paint may reorder its siblings (a highlight brought to the front).
    for (TControl* c : std::vector<TControl*>(FControls)) {
        auto* g = dynamic_cast<TGraphicControl*>(c);
        if (!g || !g->Visible() || IndexOfControl(g) < 0)
            continue;
        const TRect bounds = g->BoundsRect();
        const TRect clip = Rect(std::max(bounds.Left, area.Left), std::max(bounds.Top, area.Top),
                                std::min(bounds.Right, area.Right), std::min(bounds.Bottom, area.Bottom));
        if (clip.Left >= clip.Right || clip.Top >= clip.Bottom)
            continue;
        TCanvas part = canvas.Image() ? TCanvas(canvas.Image(), {g->Left(), g->Top()}, clip)
                                      : TCanvas(canvas.Painter(), {g->Left(), g->Top()}, clip);
        g->PaintOn(part);
    }
}

void TWinControl::Paint()
{
    if (!FCanvas)
        return;
    FCanvas->Brush().Color = Color();
    FCanvas->Brush().Style = bsSolid;
    FCanvas->FillRect(PaintArea());
}

}  // namespace platform
