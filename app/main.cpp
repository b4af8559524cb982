// The Settings program: shows the card and helps its owner set the option jumpers.

#include "MainForm.h"

#include "forms/Application.h"
#include "graphics/JPEGImage.h"

#include <cstdio>
#include <exception>

namespace {
// The program could not start at all, for a reason outside it (no display).
constexpr int kExitCannotStart = 2;
}  // namespace

int main()
{
    using namespace platform;
    // The photograph decodes on a thread of its own while the window system starts; the layout
    // takes the picture, or the error a damaged one gives, where it assigns it.
    TJPEGImage::DecodeAhead(settings::kCardPhoto);
    try {
        Application->Initialize();
    } catch (const EDisplayError& e) {
        // No window to show a message box in: one line on the terminal, and a status that says so.
        std::fprintf(stderr, "settings: %s\n", e.what());
        return kExitCannotStart;
    }
    Application->SetIconResource(":/app/assets/icon.png");
    try {
        Application->CreateForm(settings::MainForm);
    } catch (const std::exception& e) {
        // The window could not be built (a damaged layout or photograph): say why, and stop.
        Application->HandleException(e);
        Application->Finalize();
        return 1;
    }
    Application->Run();
    return 0;
}
