// Test entry for GUI tests: a real Qt application on the offscreen platform, with the screen
// pinned by a checked-in configuration rather than the platform's defaults. A binary that runs on
// several screens is given the one for each run in SETTINGS_OFFSCREEN_CONFIG.
//
// A screen with denser pixels is described as a desktop describes it, by its dots per inch
// (192 for twice 96): Qt then scales the windows and paints them at the screen's own pixels,
// which a screen given a device pixel ratio of its own does not do on this platform.

#include "forms/Application.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    const char* chosen = std::getenv("SETTINGS_OFFSCREEN_CONFIG");
    const std::string platform =
        std::string("offscreen:configfile=") + (chosen && *chosen ? chosen : SETTINGS_OFFSCREEN_CONFIG);
    setenv("QT_QPA_PLATFORM", platform.c_str(), 1);
    setenv("QT_QPA_PLATFORMTHEME", "", 1);
    platform::Application->Initialize();
    const int result = RUN_ALL_TESTS();
    platform::Application->Finalize();
    return result;
}
