// Which starts are checked for an X display before Qt tries one (Qt aborts on a display it cannot
// open), and what the program then says. The program itself, started without a display, is
// tested end to end (tests/e2e/no_display.sh).

#include "forms/internal/DisplayCheck.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

TEST(DisplayCheck, OnlyAStartOnX11AloneIsChecked)
{
    struct Case {
        const char* Platform;  // QT_QPA_PLATFORM, null when unset
        const char* Session;   // XDG_SESSION_TYPE, null when unset
        bool Checked;
    };
    const Case cases[] = {
        {nullptr, nullptr, true},    {"", nullptr, true},  {nullptr, "x11", true},  {"xcb", nullptr, true},
        {"xcb", "wayland", true},    {"xcb:bogus=1", nullptr, true},               {"xcb;xcb", nullptr, true},
        {nullptr, "wayland", false},  // Qt tries Wayland first there
        {"offscreen", nullptr, false}, {"offscreen:configfile=/x.json", nullptr, false},
        {"xcb;offscreen", nullptr, false},  // Qt falls back on the second
        {"wayland;xcb", nullptr, false},   {"vnc", nullptr, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TDisplayCheck::XcbOnly(c.Platform, c.Session), c.Checked)
            << "QT_QPA_PLATFORM=" << (c.Platform ? c.Platform : "(unset)")
            << " XDG_SESSION_TYPE=" << (c.Session ? c.Session : "(unset)");
}

}  // namespace
