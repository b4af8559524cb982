#pragma once
// Whether the X display Qt is about to open can be opened at all. Qt's X11 platform aborts the
// process when it cannot connect (with advice to reinstall the application, which is never the
// cure); asking first lets the program say what is wrong and end with an error status instead.
// Internal to the platform layer.

#include <optional>
#include <string>
#include <string_view>

namespace platform {

class TDisplayCheck {
public:
    // One line saying which display could not be opened and how to run the program; nothing
    // when the display opens, or when Qt will not use X11 alone (the offscreen platform of the
    // tests, an explicit platform, or a list with another platform to fall back on).
    static std::optional<std::string> Problem();

    // Whether Qt starts on X11 with nothing to fall back on, given QT_QPA_PLATFORM and
    // XDG_SESSION_TYPE (either may be null, as when unset).
    static bool XcbOnly(const char* qpaPlatform, const char* sessionType);

private:
    // The sentence for a display that did not open; `display` is null when DISPLAY is unset.
    static std::string Message(const char* display);
};

}  // namespace platform
