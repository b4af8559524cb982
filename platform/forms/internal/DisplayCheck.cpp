#include "forms/internal/DisplayCheck.h"

#include <xcb/xcb.h>

#include <cstdlib>

namespace platform {

namespace {
// The platform Qt is built to use on Linux when nothing names another.
constexpr std::string_view kXcbPlatform = "xcb";
constexpr std::string_view kWaylandSession = "wayland";
constexpr char kPlatformSeparator = ';';
constexpr char kOptionSeparator = ':';
constexpr const char* kHowToRun = " \u2014 set DISPLAY, or run under Xvfb";
}  // namespace

bool TDisplayCheck::XcbOnly(const char* qpaPlatform, const char* sessionType)
{
    std::string_view platforms = qpaPlatform ? qpaPlatform : "";
    if (platforms.empty()) {
        // Left to Qt, a Wayland session may be served by Wayland: that is Qt's to try.
        return !(sessionType && std::string_view(sessionType) == kWaylandSession);
    }
    // "xcb", "xcb:option=…", or a list "xcb;offscreen" that Qt tries in order.
    while (!platforms.empty()) {
        const std::size_t end = platforms.find(kPlatformSeparator);
        const std::string_view entry = platforms.substr(0, end);
        if (!entry.empty() && entry.substr(0, entry.find(kOptionSeparator)) != kXcbPlatform)
            return false;
        platforms = end == std::string_view::npos ? std::string_view() : platforms.substr(end + 1);
    }
    return true;
}

std::string TDisplayCheck::Message(const char* display)
{
    if (!display || !*display)
        return std::string("cannot open a display: DISPLAY is not set") + kHowToRun;
    return "cannot open display '" + std::string(display) + "'" + kHowToRun;
}

std::optional<std::string> TDisplayCheck::Problem()
{
    if (!XcbOnly(std::getenv("QT_QPA_PLATFORM"), std::getenv("XDG_SESSION_TYPE")))
        return std::nullopt;
    const char* display = std::getenv("DISPLAY");
    // Qt opens the display named by DISPLAY, the same way: a connection that opens here opens
    // there, authorisation included.
    xcb_connection_t* connection = xcb_connect(display, nullptr);
    const bool failed = xcb_connection_has_error(connection) != 0;
    xcb_disconnect(connection);
    if (failed)
        return Message(display);
    return std::nullopt;
}

}  // namespace platform
