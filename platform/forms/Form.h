#pragma once
// TForm: a top-level window. Left, Top, Width and Height are the outer frame; the client area
// (where the children sit) starts below the menu bar. Closing a form that is not the main form
// hides it; closing the main form ends the program.
//
// With AutoScroll on, the client area scrolls when the children reach past what the window
// shows (a small screen, or a large scale factor): scroll bars appear, and ClientWidth and
// ClientHeight are what the window shows beside them. The range runs from the client area's top
// left to the farthest right and bottom edges of the children that keep their place when the
// window is resized (not aligned, anchored left and top; aligned left or top), plus the room the
// children aligned right or bottom take.

#include "controls/WinControl.h"
#include "core/ClassInfo.h"

#include <cstdint>
#include <memory>
#include <string_view>

namespace platform {

class TFormScroller;
class TMainMenu;

enum TFormStyle : std::uint8_t { fsNormal, fsStayOnTop };
// poDefault and poDefaultPosOnly both leave the place to the window system; the form keeps the
// size it was given either way.
enum TPosition : std::uint8_t { poDesigned, poDefault, poDefaultPosOnly, poScreenCenter, poMainFormCenter };
enum TWindowState : std::uint8_t { wsNormal, wsMinimized, wsMaximized };
enum TCloseAction : std::uint8_t { caNone, caHide, caFree, caMinimize };
using TCloseEvent = TEvent<TObject*, TCloseAction&>;

class TForm : public TWinControl {
    PLATFORM_CLASS(TForm)
public:
    explicit TForm(TComponent* owner);
    ~TForm() override;

    QWidget* ClientHandle() const override { return FClient; }
    int ClientWidth() const override;
    int ClientHeight() const override;
    void SetClientWidth(int value);
    void SetClientHeight(int value);
    void SetClientSize(int width, int height) override;

    TFormBorderStyle BorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(TFormBorderStyle value);
    TFormStyle FormStyle() const { return FFormStyle; }
    void SetFormStyle(TFormStyle value);
    TPosition Position() const { return FPosition; }
    void SetPosition(TPosition value) { FPosition = value; }
    TWindowState WindowState() const { return FWindowState; }
    void SetWindowState(TWindowState value);
    bool AutoScroll() const { return FAutoScroll; }
    void SetAutoScroll(bool value);
    // The client area the window scrolls over, from (0, 0); at least what it shows.
    TRect ScrollRange() const;
    // The client point shown at the top left of the window's client area; setting it keeps it
    // within the range.
    TPoint ScrollPosition() const;
    void SetScrollPosition(TPoint value);
    bool HorzScrollBarVisible() const;
    bool VertScrollBarVisible() const;
    TMainMenu* Menu() const { return FMenu; }
    void SetMenu(TMainMenu* menu);
    int PixelsPerInch() const { return FPixelsPerInch; }
    void SetPixelsPerInch(int value) { FPixelsPerInch = value; }
    int TextHeight() const { return FTextHeight; }
    void SetTextHeight(int value) { FTextHeight = value; }

    // Makes the form visible, restores it if the user minimised it, brings it to the front and
    // activates it.
    void ShowForm();
    // Runs OnClose; then hides the form, or ends the program for the main form.
    void Close();
    // Activates the form as ShowForm does and gives the focus to its active control, else to the
    // form itself.
    void SetFocus() override;
    bool Active() const;
    // The control inside the form that had the focus last; nullptr when none had it.
    TWinControl* ActiveControl() const;

    TNotifyEvent OnActivate;
    TNotifyEvent OnDeactivate;
    TNotifyEvent OnCreate;
    TCloseEvent OnClose;

protected:
    // Reads the form's stored layout (a resource path) onto this form, then raises OnCreate.
    void LoadLayout(std::string_view path);

    void WndProc(TMessage& message) override;
    // WM_ACTIVATE, sent when the window becomes active or inactive: a hook for subclasses; the
    // default only answers 0. The screen's active form and OnActivate / OnDeactivate are kept
    // apart from it (TScreen::FormActivated), so an override that does not pass the message on
    // loses nothing.
    virtual void WMActivate(TMessage& message);
    void UpdateHandleGeometry() override;
    void WindowFrameChanged() override;
    void WindowActivationChanged(bool active) override;
    void WindowCloseRequested() override;
    void VisibleChanged() override;
    void TextChanged() override;
    void FontChanged() override;
    void Loaded() override;
    void ChildrenChanged() override;
    // The whole client widget: beyond what the window shows, the part it scrolls to.
    TRect PaintArea() const override;

private:
    void ApplyWindowFlags();
    void ApplyWindowManagerHints();
    void RestoreIfMinimized();
    // Moves the form where Position puts it, the first time it is shown. True when the window
    // system is to choose the place (poDefault).
    bool PlaceOnFirstShow();
    void ApplyMinimumSize();
    void KeepConstraintsOnFrameChange(int dw, int dh);
    void LayoutFrame();
    // Where the children reach, as ScrollRange counts them; empty while AutoScroll is off.
    TRect ChildrenExtent() const;
    int MenuBarHeight() const;
    int FrameExtraWidth() const;
    int FrameExtraHeight() const;

    QWidget* FClient = nullptr;
    std::unique_ptr<TFormScroller> FScroller;
    TFormBorderStyle FBorderStyle = bsSizeable;
    TFormStyle FFormStyle = fsNormal;
    TPosition FPosition = poDesigned;
    TWindowState FWindowState = wsNormal;
    bool FAutoScroll = true;
    TMainMenu* FMenu = nullptr;
    int FPixelsPerInch = 96;
    int FTextHeight = 13;
    bool FPlaced = false;
    bool FSyncingFrame = false;
    bool FFrameKnown = false;
    int FFrameWidth = 0;
    int FFrameHeight = 0;
    // Set while the frame is laid out, and while the form goes: the children it moves or
    // destroys then need not lay it out again.
    bool FLayingOut = false;
    bool FDestroying = false;
};

template <>
const TEnumInfo& EnumInfoOf<TFormBorderStyle>();
template <>
const TEnumInfo& EnumInfoOf<TFormStyle>();
template <>
const TEnumInfo& EnumInfoOf<TPosition>();
template <>
const TEnumInfo& EnumInfoOf<TWindowState>();
template <>
const TEnumInfo& EnumInfoOf<TAlign>();

}  // namespace platform
