#pragma once
// One step of a random walk over the main window: what the user does, as plain data, so that a
// walk can be replayed, cut short and printed. Where a step needs a place on the screen it names
// a window (or a control in it) and a relative position there; the driver turns that into pixels
// when the step runs.

#include <array>
#include <string>

namespace walk {

// The card's three settings, in the order of their "&Settings" menu entries (the order Previous
// and Next walk in). Each has one popup window.
constexpr int kGroups = 3;
enum TGroup : int { grCounterInterrupt, grDioInterrupt, grCounterConfiguration };

// The eight circles, in the board's layout order.
constexpr int kCircles = 8;
struct TCircleInfo {
    const char* Name;
    TGroup Group;
};
constexpr std::array<TCircleInfo, kCircles> kCircleInfo{{
    {"IENCTRHighlight", grCounterInterrupt},
    {"IEN0Highlight", grDioInterrupt},
    {"IEN1Highlight", grDioInterrupt},
    {"IEN3Highlight", grDioInterrupt},
    {"BoardHighlight1", grCounterConfiguration},
    {"BoardHighlight2", grCounterConfiguration},
    {"BoardHighlight3", grCounterConfiguration},
    {"IEN2Highlight", grDioInterrupt},
}};
// The circle the help window's Start opens.
constexpr int kFirstCircle = 0;

// The seven jumper and check-box pairs, each in the popup of one setting.
constexpr int kPairs = 7;
struct TPairInfo {
    const char* Jumper;
    const char* CheckBox;
    TGroup Group;
    bool ClosedAtStart;
};
constexpr std::array<TPairInfo, kPairs> kPairInfo{{
    {"IENDIOJumper", "IENDIOCheck", grDioInterrupt, false},
    {"CTRJumper0", "CTRCheck0", grCounterConfiguration, true},
    {"CTRJumper1", "CTRCheck1", grCounterConfiguration, true},
    {"CTRJumper2", "CTRCheck2", grCounterConfiguration, true},
    {"IENCTRJumper0", "IENCTRCheck0", grCounterInterrupt, false},
    {"IENCTRJumper1", "IENCTRCheck1", grCounterInterrupt, false},
    {"IENCTRJumper2", "IENCTRCheck2", grCounterInterrupt, false},
}};

// The menu captions of the settings, which are also their popups' captions without "&".
constexpr std::array<const char*, kGroups> kGroupTitles{
    "Coun&ter Interrupt Enable", "DIO &Interrupt Enable", "&Counter Configuration"};

// The program's top-level windows, as the walk tells them apart.
enum class TWindow { None, Main, Help, Popup0, Popup1, Popup2 };
inline TWindow PopupWindow(int group) { return TWindow(int(TWindow::Popup0) + group); }
inline bool IsPopup(TWindow w) { return w >= TWindow::Popup0; }
inline int GroupOf(TWindow popup) { return int(popup) - int(TWindow::Popup0); }

// Where the pointer can be sent.
enum class TPlaceKind {
    Circle,   // inside circle Index
    Popup,    // inside the client area of setting Index's popup window (empty screen while hidden)
    Help,     // inside the help window (empty screen while hidden)
    Board,    // on the main window, away from every circle
    Desktop,  // where no window of the program is
};
struct TPlace {
    TPlaceKind Kind = TPlaceKind::Desktop;
    int Index = 0;
    // Relative position inside the place, each from 0 up to (not including) 1.
    double X = 0.5;
    double Y = 0.5;
};

enum class TStepKind {
    MovePointer,    // to Place
    ClickCircle,    // circle Index: the pointer goes there, then a click
    ClickJumper,    // pair Index's jumper, in its popup
    ClickCheckBox,  // pair Index's check box, in its popup
    Done,           // the Done button of setting Index's popup
    Previous,
    Next,
    CloseBox,       // the window system closes setting Index's popup
    ChooseSetting,  // the "&Settings" menu entry of setting Index
    HelpStart,      // the help window's Start button
    HelpMenu,       // Help > How to use this program
    HelpCloseBox,   // the window system closes the help window
    Activate,       // the window system activates window Index (a TWindow)
};

struct TStep {
    TStepKind Kind = TStepKind::MovePointer;
    int Index = 0;
    // Where the pointer goes: the target of a move, or the spot inside the control clicked.
    TPlace Place;
};

// One line a person can read: "click the Done button of 'DIO &Interrupt Enable'".
std::string Describe(const TStep& step);
std::string Describe(TWindow window);

}  // namespace walk
