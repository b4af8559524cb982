/*
 * Works out, without calling the program, what each setting's popup, the circles' looks, the menu
 * checks, the help window, the active window and the jumpers should be after each step. Apply
 * changes the pointer, popup states, focus and jumpers for one step, then always ends in Relocate.
 * Relocate replays leave and enter handling until the pointer's location stops changing, because
 * showing or hiding a window can change what lies under a pointer that stayed put. Applies tells
 * whether the window a step targets is shown.
 */
#include "WalkModel.h"

namespace walk {

// Both Name functions return "?" for a value outside their enumeration.
const char* Name(TPopupState state)
{
    switch (state) {
    case TPopupState::Absent: return "absent";
    case TPopupState::Hidden: return "hidden";
    case TPopupState::Preview: return "preview";
    case TPopupState::Held: return "held";
    case TPopupState::Pinned: return "pinned";
    }
    return "?";
}

const char* Name(TLook look)
{
    switch (look) {
    case TLook::Idle: return "idle";
    case TLook::Hover: return "hover";
    case TLook::Selected: return "selected";
    }
    return "?";
}

TWalkModel::TWalkModel()
{
    // Every popup starts Absent, and each pair starts as its layout entry says.
    FStates.fill(TPopupState::Absent);
    for (int i = 0; i < kPairs; ++i)
        FClosed[std::size_t(i)] = kPairInfo[std::size_t(i)].ClosedAtStart;
}

// Hidden and Absent are the only unlit states.
bool TWalkModel::Lit(int group) const
{
    const TPopupState s = State(group);
    return s == TPopupState::Preview || s == TPopupState::Held || s == TPopupState::Pinned;
}

// A preview lights the circles but leaves the menu entry unchecked.
bool TWalkModel::MenuChecked(int group) const
{
    const TPopupState s = State(group);
    return s == TPopupState::Held || s == TPopupState::Pinned;
}

// Which prepared look a circle paints, from whether it is lit and whether its popup is active.
TLook TWalkModel::Look(int group) const
{
    const bool lit = Lit(group), active = PopupActive(group);
    if (lit && active)
        return TLook::Selected;
    // A circle that is lit, or belongs to the active popup, but not both, shows Hover.
    return lit || active ? TLook::Hover : TLook::Idle;
}

bool TWalkModel::Shown(TWindow window) const
{
    switch (window) {
    case TWindow::None: return false;
    case TWindow::Main: return true;
    case TWindow::Help: return FHelpShown;
    default: return PopupShown(GroupOf(window));
    }
}

bool TWalkModel::Applies(const TStep& step) const
{
    switch (step.Kind) {
    case TStepKind::ClickJumper:
    // A jumper or check-box step needs the popup of the pair's group.
    case TStepKind::ClickCheckBox: return PopupShown(kPairInfo[std::size_t(step.Index)].Group);
    case TStepKind::Done:
    case TStepKind::Previous:
    case TStepKind::Next:
    case TStepKind::CloseBox: return PopupShown(step.Index);
    case TStepKind::HelpStart:
    case TStepKind::HelpCloseBox: return FHelpShown;
    // Moves and menu choices always apply; an activation needs its window shown.
    case TStepKind::Activate: return Shown(TWindow(step.Index));
    default: return true;
    }
}

void TWalkModel::Apply(const TStep& step)
{
    const auto inPopup = [&](int group) { MovePointer({TPlaceKind::Popup, group, step.Place.X, step.Place.Y}); };
    switch (step.Kind) {
    case TStepKind::MovePointer: MovePointer(step.Place); break;
    case TStepKind::ClickCircle:
        // The move comes first, since entering the circle may show a preview. The click then
        // focuses the main window, and PinPopup moves the focus back to the popup.
        MovePointer({TPlaceKind::Circle, step.Index, step.Place.X, step.Place.Y});
        ClickInto(TWindow::Main);
        PinPopup(kCircleInfo[std::size_t(step.Index)].Group);
        break;
    case TStepKind::ClickJumper:
    case TStepKind::ClickCheckBox: {
        const int group = kPairInfo[std::size_t(step.Index)].Group;
        inPopup(group);
        ClickInto(PopupWindow(group));
        // The jumper and the check box toggle the same pair state.
        FClosed[std::size_t(step.Index)] = !FClosed[std::size_t(step.Index)];
        break;
    }
    case TStepKind::Done:
        inPopup(step.Index);
        ClickInto(PopupWindow(step.Index));
        ClosePopup(step.Index);
        break;
    case TStepKind::Previous:
    case TStepKind::Next:
        inPopup(step.Index);
        ClickInto(PopupWindow(step.Index));
        ClosePopup(step.Index);
        // Wraps around the groups. For example, with three groups, Previous from group 0 opens (0
        // + 2) % 3 = 2.
        OpenPinned((step.Index + (step.Kind == TStepKind::Next ? 1 : kGroups - 1)) % kGroups);
        break;
    case TStepKind::CloseBox: ClosePopup(step.Index); break;
    case TStepKind::ChooseSetting:
        ClickInto(TWindow::Main);  // the menu bar is the main window's
        // The check mark decides the effect: held or pinned closes, while preview or hidden opens
        // pinned.
        if (MenuChecked(step.Index))
            ClosePopup(step.Index);
        else
            OpenPinned(step.Index);
        break;
    case TStepKind::HelpStart:
        MovePointer({TPlaceKind::Help, 0, step.Place.X, step.Place.Y});
        ClickInto(TWindow::Help);
        // The help window is hidden before the first circle's setting opens pinned.
        FHelpShown = false;
        HideWindow(TWindow::Help);
        // The start message: the first circle's entry, click and leave.
        OpenPinned(kCircleInfo[kFirstCircle].Group);
        break;
    case TStepKind::HelpMenu:
        ClickInto(TWindow::Main);
        // If the help window is already shown, only the main window takes the focus.
        if (!FHelpShown) {
            FHelpShown = true;
            Focus(TWindow::Help);
        }
        break;
    case TStepKind::HelpCloseBox:
        FHelpShown = false;
        HideWindow(TWindow::Help);
        break;
    case TStepKind::Activate: Focus(TWindow(step.Index)); break;
    }
    // Windows shown or hidden above can change where the pointer counts as being.
    Relocate();
}

TWalkModel::TLocation TWalkModel::Location() const
{
    // A pointer on a hidden popup or a hidden help window is on no window. Circles and the board
    // always count, because the main window is always shown.
    constexpr TLocation nowhere{TPlaceKind::Desktop, 0};
    switch (FPointer.Kind) {
    case TPlaceKind::Circle: return {TPlaceKind::Circle, FPointer.Index};
    case TPlaceKind::Popup: return PopupShown(FPointer.Index) ? TLocation{TPlaceKind::Popup, FPointer.Index} : nowhere;
    case TPlaceKind::Help: return FHelpShown ? TLocation{TPlaceKind::Help, 0} : nowhere;
    case TPlaceKind::Board: return {TPlaceKind::Board, 0};
    case TPlaceKind::Desktop: return nowhere;
    }
    return nowhere;
}

void TWalkModel::MovePointer(const TPlace& place)
{
    FPointer = place;
    Relocate();
}

void TWalkModel::Relocate()
{
    // Leaving can close a window and entering can open one, which may move the pointer's
    // location again.
    for (TLocation to = Location(); !(to == FWhere); to = Location()) {
        const TLocation from = FWhere;
        FWhere = to;
        Leave(from, to);
        Enter(to);
    }
}

void TWalkModel::Leave(const TLocation& from, const TLocation& to)
{
    if (from.Kind == TPlaceKind::Circle) {
        const int group = kCircleInfo[std::size_t(from.Index)].Group;
        // Only a preview reacts to leaving its circle. Moving onto its own popup holds and focuses
        // it; going anywhere else closes it.
        if (State(group) != TPopupState::Preview)
            return;
        if (to == TLocation{TPlaceKind::Popup, group}) {
            FStates[std::size_t(group)] = TPopupState::Held;
            Focus(PopupWindow(group));
        } else {
            ClosePopup(group);
        }
    } else if (from.Kind == TPlaceKind::Popup && State(from.Index) == TPopupState::Held) {
        ClosePopup(from.Index);
    }
}

void TWalkModel::Enter(const TLocation& to)
{
    if (to.Kind != TPlaceKind::Circle)
        return;
    const int group = kCircleInfo[std::size_t(to.Index)].Group;
    // Entering a circle whose setting is already lit shows nothing new.
    if (!Lit(group))
        ShowPopup(group);
}

void TWalkModel::ShowPopup(int group)
{
    FStates[std::size_t(group)] = TPopupState::Preview;
    Focus(PopupWindow(group));
}

void TWalkModel::PinPopup(int group)
{
    // A closed popup stays closed, and its menu entry unchecked: only a shown one can be pinned.
    if (!PopupShown(group))
        return;
    // A held or pinned popup keeps its state but still takes the focus.
    if (State(group) == TPopupState::Preview)
        FStates[std::size_t(group)] = TPopupState::Pinned;
    Focus(PopupWindow(group));
}

void TWalkModel::ClosePopup(int group)
{
    // Closing a popup that is not shown changes nothing, so an Absent popup never becomes Hidden.
    if (!PopupShown(group))
        return;
    FStates[std::size_t(group)] = TPopupState::Hidden;
    HideWindow(PopupWindow(group));
}

void TWalkModel::OpenPinned(int group)
{
    if (!Lit(group))
        ShowPopup(group);
    PinPopup(group);
}

void TWalkModel::Focus(TWindow window)
{
    // For example, if a focused popup is hidden and shown again, FActive stays None because the
    // focus never moved.
    if (window == FFocus)
        return;
    FFocus = window;
    FActive = window;
}

void TWalkModel::HideWindow(TWindow window)
{
    // Only the active marker is cleared; FFocus keeps the hidden window.
    if (FActive == window)
        FActive = TWindow::None;
}

}  // namespace walk
