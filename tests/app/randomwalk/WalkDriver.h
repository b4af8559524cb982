#pragma once
// The real program under a random walk: the main window built from its layout as the
// application's main form, on the offscreen platform, driven through the window system's own
// paths: the real pointer (QCursor::setPos, so the platform delivers enter, leave and move),
// clicks delivered to the window under the pointer, close requests, activation, and the menu's
// actions.
//
// The offscreen platform hands the pointer to the first window it created that contains the
// point, whatever lies on top, so a window over the main window could never be reached. The
// driver therefore lays the windows out side by side on a wide screen: the main window
// restored and moved to the right, the help window at the bottom left, the popups where the
// program places them (top left), and a strip of empty desktop between.

#include "WalkModel.h"
#include "WalkStep.h"

#include "core/Types.h"

#include <array>
#include <exception>
#include <memory>
#include <string>
#include <vector>

class QPoint;

namespace platform {
class TControl;
class TForm;
class TMenuItem;
class TObject;
}  // namespace platform

namespace settings {
class TMainForm;
}

namespace setupctrls {
class TBoardHighlight;
class TPopupForm;
}  // namespace setupctrls

namespace walk {

// What the program shows of a setting.
struct TSettingSeen {
    bool Built = false;         // a popup window exists
    int Builders = 0;           // circles of the setting that hold a popup window (at most one)
    bool Shown = false;
    bool Pinned = false;        // FPinned of the circle that holds the popup
    bool CloseOnLeave = false;  // the popup's FCloseOnLeave
    bool MenuChecked = false;   // the entry's Checked
    bool MenuShowsCheck = false;  // the check mark the menu shows
};

struct TCircleSeen {
    bool Lit = false;
    bool PopupActive = false;
    // Which prepared look the board paints there; false when it matches none of them.
    bool LookKnown = false;
    TLook Look = TLook::Idle;
};

struct TSeen {
    std::array<TSettingSeen, kGroups> Settings;
    std::array<TCircleSeen, kCircles> Circles;
    bool HelpShown = false;
    TWindow Active = TWindow::None;
    std::array<bool, kPairs> Closed{};
    std::array<bool, kPairs> Checked{};
    // Errors the program reported, and problems of the driver's own (windows that overlap).
    std::vector<std::string> Errors;
};

class TWalkDriver {
public:
    // Starts the program as its own start-up does (main window, then the help window by
    // itself), then moves the windows apart and leaves the pointer on the desktop with the help
    // window active, which is where the model starts.
    TWalkDriver();
    ~TWalkDriver();
    TWalkDriver(const TWalkDriver&) = delete;
    TWalkDriver& operator=(const TWalkDriver&) = delete;

    void Run(const TStep& step);
    TSeen See();

private:
    platform::TForm* WindowOf(TWindow window) const;
    setupctrls::TPopupForm* PopupOf(int group) const;
    setupctrls::TBoardHighlight* Circle(int index) const;
    platform::TControl* Component(const char* name) const;
    platform::TControl* PopupButton(int group, const char* name) const;

    QPoint PointOf(const TPlace& place) const;
    QPoint PointIn(const platform::TControl& control, const TPlace& place, int margin) const;
    // Moves the real pointer; the platform delivers leave, enter and move.
    void MoveTo(QPoint point);
    // The pointer goes to the point; the window under it is activated, as a click-to-focus
    // window manager does, and gets the press and the release.
    void ClickAt(QPoint point);
    void ActivateWindow(platform::TForm& form);
    // The window system asks the window to close (its close box).
    void RequestClose(platform::TForm& form);
    // The setting's entry under "&Settings", found by its caption as a user finds it.
    platform::TMenuItem* MenuEntry(int group) const;
    void ChooseMenu(platform::TMenuItem* entry);
    void Settle();

    void FindLookProbes();
    void CheckArrangement(std::vector<std::string>& errors) const;

    // Collects what the program reports (errors, message boxes) for as long as it lives, so that
    // a report neither blocks the walk in a modal box nor goes unnoticed.
    class TReports {
    public:
        TReports();
        ~TReports();
        std::vector<std::string> Take();

    private:
        void Report(platform::TObject* sender, const std::exception& error);
        std::vector<std::string> FLines;
    };

    // Declared before the window, so that it outlives it.
    TReports FReports;
    settings::TMainForm* FForm = nullptr;
    std::unique_ptr<settings::TMainForm> FOwned;
    // Per circle, a pixel where its three looks differ.
    std::array<platform::TPoint, kCircles> FLookProbe{};
};

}  // namespace walk
