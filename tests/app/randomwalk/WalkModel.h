#pragma once
// What the main window should show after any sequence of steps, worked out from the popup
// windows' documented states and transitions, the circles' look table, the menu's check marks
// and the jumper and check-box coupling, and nothing else of the program: no code of the program
// is called here.
//
// The walk's windows never overlap (the driver lays them out so), so where the pointer is follows
// from the place it was sent to and which windows are shown. Which window is active follows the
// offscreen platform's rule, not a desktop's; see Focus and HideWindow.

#include "WalkStep.h"

#include <array>

namespace walk {

// A setting's popup window, as the user meets it.
enum class TPopupState {
    Absent,   // never built
    Hidden,   // built, closed
    Preview,  // shown because the pointer entered a circle; it closes when the pointer leaves
    Held,     // the pointer went from the circle onto it; it closes when the pointer leaves it
    Pinned,   // stays until it is closed
};
const char* Name(TPopupState state);

// Which of a circle's three prepared looks is painted.
enum class TLook { Idle, Hover, Selected };
const char* Name(TLook look);

class TWalkModel {
public:
    // Just after start-up: the main window shown, the help window shown by itself and active,
    // no popup built, every jumper as laid out, the pointer on no window.
    TWalkModel();

    // Whether the step can be taken now: a click needs its window shown.
    bool Applies(const TStep& step) const;
    void Apply(const TStep& step);

    TPopupState State(int group) const { return FStates[std::size_t(group)]; }
    // Every circle of a setting is lit from the pointer's entry until the popup closes.
    bool Lit(int group) const;
    // The setting's popup is the active window.
    bool PopupActive(int group) const { return FActive == PopupWindow(group); }
    TLook Look(int group) const;
    // The menu entry is checked while the popup is held or pinned.
    bool MenuChecked(int group) const;
    // A popup is shown exactly while its setting's circles are lit.
    bool PopupShown(int group) const { return Lit(group); }
    bool HelpShown() const { return FHelpShown; }
    TWindow Active() const { return FActive; }
    // Closed for each pair; its check box is checked exactly then.
    bool Closed(int pair) const { return FClosed[std::size_t(pair)]; }
    bool Shown(TWindow window) const;

private:
    // Where the pointer is, as the program sees it: a circle, a shown window, or none.
    struct TLocation {
        TPlaceKind Kind;
        int Index;
        friend bool operator==(const TLocation&, const TLocation&) = default;
    };
    TLocation Location() const;
    // Sends the pointer to a place; the leave and enter handling runs if that changes where it is.
    void MovePointer(const TPlace& place);
    // A window appeared or went under a pointer that stayed put.
    void Relocate();
    void Leave(const TLocation& from, const TLocation& to);
    void Enter(const TLocation& to);

    // ShowPopup: shows the setting's popup (building it the first time) as a preview.
    void ShowPopup(int group);
    // PinPopup with the focus: a shown popup is pinned (a held one stays held) and activated.
    void PinPopup(int group);
    // The popup's close: Done, the close box, the checked menu entry, Previous or Next.
    void ClosePopup(int group);
    // What a menu entry, Previous, Next and the start message do: light the circles (showing
    // the popup), pin, and let the pointer "leave" with the popup pinned.
    void OpenPinned(int group);
    // A user's click on a window goes to a window the window system has activated first.
    void ClickInto(TWindow window) { Focus(window); }

    // The offscreen platform's activation: a window shown, or asked to be active while shown,
    // becomes the focus window and, when it was not the focus window already, the active one.
    // Hiding the active window leaves no window active but the focus where it was, so showing
    // that window again does not activate it (a desktop's window manager would).
    void Focus(TWindow window);
    void HideWindow(TWindow window);

    std::array<TPopupState, kGroups> FStates{};
    std::array<bool, kPairs> FClosed{};
    bool FHelpShown = true;
    TWindow FFocus = TWindow::Help;
    TWindow FActive = TWindow::Help;
    TPlace FPointer;
    TLocation FWhere{TPlaceKind::Desktop, 0};
};

}  // namespace walk
