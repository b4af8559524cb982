#include "forms/internal/X11WindowHints.h"

#include <QGuiApplication>
#include <QWidget>

#include <xcb/xcb.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string_view>
#include <thread>

namespace platform {

namespace {

// The Motif hint record as window managers read it: five 32-bit words.
constexpr std::uint32_t kMwmHintsFunctions = 1u << 0;
constexpr std::uint32_t kMwmHintsDecorations = 1u << 1;
constexpr std::uint32_t kMwmFuncResize = 1u << 1;
constexpr std::uint32_t kMwmFuncMove = 1u << 2;
constexpr std::uint32_t kMwmFuncClose = 1u << 5;
constexpr std::uint32_t kMwmDecorBorder = 1u << 1;
constexpr std::uint32_t kMwmDecorResizeHandles = 1u << 2;
constexpr std::uint32_t kMwmDecorTitle = 1u << 3;
constexpr int kMwmHintWords = 5;

// How long the window manager gets to answer a frame request. It answers at once when it
// supports the request at all (which _NET_SUPPORTED says beforehand); this only bounds a
// window manager that says it does and then does not.
constexpr auto kFrameAnswerTimeout = std::chrono::milliseconds(500);
// The answer comes within a millisecond, on the way to the first paint: ask often.
constexpr auto kFramePollInterval = std::chrono::microseconds(200);

struct TFree {
    void operator()(void* p) const { std::free(p); }
};
template <class T>
using TReply = std::unique_ptr<T, TFree>;

xcb_connection_t* Connection()
{
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

xcb_atom_t Atom(xcb_connection_t* c, std::string_view name)
{
    TReply<xcb_intern_atom_reply_t> reply(
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, std::uint16_t(name.size()), name.data()), nullptr));
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

xcb_window_t Root(xcb_connection_t* c) { return xcb_setup_roots_iterator(xcb_get_setup(c)).data->root; }

std::array<std::uint32_t, kMwmHintWords> ToolWindowMotifHints(bool sizeable)
{
    std::uint32_t functions = kMwmFuncMove | kMwmFuncClose;
    std::uint32_t decorations = kMwmDecorBorder | kMwmDecorTitle;
    if (sizeable) {
        functions |= kMwmFuncResize;
        decorations |= kMwmDecorResizeHandles;
    }
    return {kMwmHintsFunctions | kMwmHintsDecorations, functions, decorations, 0, 0};
}

void SetMotifHints(xcb_connection_t* c, xcb_window_t window, const std::array<std::uint32_t, kMwmHintWords>& hints)
{
    const xcb_atom_t atom = Atom(c, "_MOTIF_WM_HINTS");
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, window, atom, atom, 32, kMwmHintWords, hints.data());
}

// Whether the window manager that runs lists the atom in _NET_SUPPORTED.
bool WindowManagerSupports(xcb_connection_t* c, xcb_atom_t what)
{
    const xcb_atom_t supported = Atom(c, "_NET_SUPPORTED");
    TReply<xcb_get_property_reply_t> reply(xcb_get_property_reply(
        c, xcb_get_property(c, 0, Root(c), supported, XCB_ATOM_ATOM, 0, 4096), nullptr));
    if (!reply || reply->format != 32)
        return false;
    const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply.get()));
    const int n = xcb_get_property_value_length(reply.get()) / int(sizeof(xcb_atom_t));
    for (int i = 0; i < n; ++i)
        if (atoms[i] == what)
            return true;
    return false;
}

// _NET_FRAME_EXTENTS of a window: left, right, top, bottom; nothing while it is not set.
std::optional<std::array<std::uint32_t, 4>> FrameExtents(xcb_connection_t* c, xcb_window_t window, xcb_atom_t atom)
{
    TReply<xcb_get_property_reply_t> reply(
        xcb_get_property_reply(c, xcb_get_property(c, 0, window, atom, XCB_ATOM_CARDINAL, 0, 4), nullptr));
    if (!reply || reply->format != 32 || xcb_get_property_value_length(reply.get()) != 4 * 4)
        return std::nullopt;
    std::array<std::uint32_t, 4> extents{};
    std::memcpy(extents.data(), xcb_get_property_value(reply.get()), sizeof(extents));
    return extents;
}

// A throwaway window, never mapped, whose frame the window manager has been asked for.
struct TFrameProbe {
    xcb_window_t Window = XCB_WINDOW_NONE;
    std::chrono::steady_clock::time_point Asked;
};

// What frame requests on one connection need: the atoms, and a probe per kind of window
// ([tool window][sizeable]) from when it is asked until its answer is taken.
struct TFrameRequests {
    xcb_connection_t* Connection = nullptr;
    xcb_atom_t Request = XCB_ATOM_NONE;
    xcb_atom_t Extents = XCB_ATOM_NONE;
    xcb_atom_t WindowType = XCB_ATOM_NONE;
    xcb_atom_t TypeNormal = XCB_ATOM_NONE;
    xcb_atom_t TypeUtility = XCB_ATOM_NONE;
    xcb_atom_t MotifHints = XCB_ATOM_NONE;
    bool Supported = false;
    TFrameProbe Probes[2][2];
};
TFrameRequests gFrameRequests;

// The requests' state for the application's connection, its atoms interned together (one round
// trip for all); nothing when there is no X11 connection or the window manager does not answer
// frame requests. Support is asked again each time it was missing: a window manager may come.
TFrameRequests* FrameRequests()
{
    xcb_connection_t* c = Connection();
    if (!c)
        return nullptr;
    if (gFrameRequests.Connection != c) {
        constexpr std::array<std::string_view, 6> kNames{"_NET_REQUEST_FRAME_EXTENTS", "_NET_FRAME_EXTENTS",
                                                         "_NET_WM_WINDOW_TYPE",        "_NET_WM_WINDOW_TYPE_NORMAL",
                                                         "_NET_WM_WINDOW_TYPE_UTILITY", "_MOTIF_WM_HINTS"};
        std::array<xcb_intern_atom_cookie_t, kNames.size()> cookies{};
        for (std::size_t i = 0; i < kNames.size(); ++i)
            cookies[i] = xcb_intern_atom(c, 0, std::uint16_t(kNames[i].size()), kNames[i].data());
        std::array<xcb_atom_t, kNames.size()> atoms{};
        for (std::size_t i = 0; i < kNames.size(); ++i) {
            TReply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(c, cookies[i], nullptr));
            atoms[i] = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
        }
        gFrameRequests = {};
        gFrameRequests.Connection = c;
        gFrameRequests.Request = atoms[0];
        gFrameRequests.Extents = atoms[1];
        gFrameRequests.WindowType = atoms[2];
        gFrameRequests.TypeNormal = atoms[3];
        gFrameRequests.TypeUtility = atoms[4];
        gFrameRequests.MotifHints = atoms[5];
    }
    if (!gFrameRequests.Supported)
        gFrameRequests.Supported =
            gFrameRequests.Request != XCB_ATOM_NONE && WindowManagerSupports(c, gFrameRequests.Request);
    return gFrameRequests.Supported ? &gFrameRequests : nullptr;
}

// Asks for the frame of a window of this kind through its probe: a stand-in of the same kind
// as the real window, so that the window manager decorates it alike.
void AskFrame(TFrameRequests& requests, bool toolWindow, bool sizeable)
{
    xcb_connection_t* c = requests.Connection;
    TFrameProbe& probe = requests.Probes[toolWindow][sizeable];
    probe.Window = xcb_generate_id(c);
    xcb_create_window(c, XCB_COPY_FROM_PARENT, probe.Window, Root(c), 0, 0, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                      XCB_COPY_FROM_PARENT, 0, nullptr);
    const xcb_atom_t type = toolWindow ? requests.TypeUtility : requests.TypeNormal;
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, probe.Window, requests.WindowType, XCB_ATOM_ATOM, 32, 1, &type);
    if (toolWindow) {
        const auto hints = ToolWindowMotifHints(sizeable);
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, probe.Window, requests.MotifHints, requests.MotifHints, 32,
                            kMwmHintWords, hints.data());
    }

    xcb_client_message_event_t event{};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = probe.Window;
    event.type = requests.Request;
    xcb_send_event(c, 0, Root(c), XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&event));
    xcb_flush(c);
    probe.Asked = std::chrono::steady_clock::now();
}

// The answer to a probe's request, waited for until kFrameAnswerTimeout after it was asked; the
// probe goes either way.
std::optional<TX11WindowHints::TFrameSize> TakeFrame(TFrameRequests& requests, TFrameProbe& probe)
{
    xcb_connection_t* c = requests.Connection;
    std::optional<TX11WindowHints::TFrameSize> frame;
    const auto deadline = probe.Asked + kFrameAnswerTimeout;
    for (;;) {
        if (auto e = FrameExtents(c, probe.Window, requests.Extents)) {
            frame = TX11WindowHints::TFrameSize{int((*e)[0] + (*e)[1]), int((*e)[2] + (*e)[3])};
            break;
        }
        if (std::chrono::steady_clock::now() >= deadline)
            break;
        std::this_thread::sleep_for(kFramePollInterval);
    }
    xcb_destroy_window(c, probe.Window);
    xcb_flush(c);
    probe = {};
    return frame;
}

}  // namespace

void TX11WindowHints::SetToolWindowHints(QWidget* window, bool sizeable)
{
    xcb_connection_t* c = Connection();
    if (!c || !window->windowHandle())
        return;
    SetMotifHints(c, xcb_window_t(window->winId()), ToolWindowMotifHints(sizeable));
    xcb_flush(c);
}

std::optional<TX11WindowHints::TFrameSize> TX11WindowHints::EstimateFrame(bool toolWindow, bool sizeable)
{
    TFrameRequests* requests = FrameRequests();
    if (!requests)
        return std::nullopt;
    TFrameProbe& probe = requests->Probes[toolWindow][sizeable];
    if (probe.Window == XCB_WINDOW_NONE)
        AskFrame(*requests, toolWindow, sizeable);
    return TakeFrame(*requests, probe);
}

void TX11WindowHints::AskFramesAhead()
{
    TFrameRequests* requests = FrameRequests();
    if (!requests)
        return;
    // A main window first: it is the first to be sized.
    for (const bool toolWindow : {false, true})
        for (const bool sizeable : {true, false})
            if (requests->Probes[toolWindow][sizeable].Window == XCB_WINDOW_NONE)
                AskFrame(*requests, toolWindow, sizeable);
    xcb_flush(requests->Connection);
}

void TX11WindowHints::ForgetFrames()
{
    if (gFrameRequests.Connection && gFrameRequests.Connection == Connection()) {
        for (auto& kind : gFrameRequests.Probes)
            for (TFrameProbe& probe : kind)
                if (probe.Window != XCB_WINDOW_NONE)
                    xcb_destroy_window(gFrameRequests.Connection, probe.Window);
        xcb_flush(gFrameRequests.Connection);
    }
    gFrameRequests = {};
}

}  // namespace platform
