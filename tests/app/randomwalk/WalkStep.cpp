/*
 * Turns walk steps, windows and places into one readable English line each, so a walk can be
 * printed. Describe(TStep) picks a phrase for each step kind and reads names from the circle, pair
 * or group table by the step's Index. Where the step has a pointer position, Spot adds it.
 */
#include "WalkStep.h"

#include <cstdio>

namespace walk {

namespace {

std::string Quoted(const char* text) { return std::string("'") + text + "'"; }

std::string Spot(const TPlace& place)
{
    char buffer[32];
    // Prints the relative position to two decimals, e.g. X 0.5, Y 0.25 gives " at (0.50, 0.25)".
    std::snprintf(buffer, sizeof buffer, " at (%.2f, %.2f)", place.X, place.Y);
    return buffer;
}

std::string DescribePlace(const TPlace& place)
{
    switch (place.Kind) {
    case TPlaceKind::Circle: return std::string("circle ") + kCircleInfo[place.Index].Name + Spot(place);
    case TPlaceKind::Popup: return "the popup of " + Quoted(kGroupTitles[place.Index]) + Spot(place);
    case TPlaceKind::Help: return "the help window" + Spot(place);
    case TPlaceKind::Board: return "the main window, off the circles" + Spot(place);
    case TPlaceKind::Desktop: return "the desktop" + Spot(place);
    }
    // Reached only for a Kind outside the listed values.
    return "?";
}

}  // namespace

std::string Describe(TWindow window)
{
    switch (window) {
    case TWindow::None: return "no window";
    case TWindow::Main: return "the main window";
    case TWindow::Help: return "the help window";
    // Popup0 to Popup2 land here; GroupOf(Popup1) is 1, which gives "the popup of 'DIO &Interrupt
    // Enable'".
    default: return "the popup of " + Quoted(kGroupTitles[GroupOf(window)]);
    }
}

std::string Describe(const TStep& step)
{
    // This is a lambda because only popup steps read Index as a group; other kinds read it as a
    // circle or a pair.
    const auto group = [&] { return Quoted(kGroupTitles[step.Index]); };
    switch (step.Kind) {
    case TStepKind::MovePointer: return "move the pointer to " + DescribePlace(step.Place);
    case TStepKind::ClickCircle: return std::string("click circle ") + kCircleInfo[step.Index].Name + Spot(step.Place);
    case TStepKind::ClickJumper: return std::string("click jumper ") + kPairInfo[step.Index].Jumper;
    case TStepKind::ClickCheckBox: return std::string("click check box ") + kPairInfo[step.Index].CheckBox;
    case TStepKind::Done: return "click Done in the popup of " + group();
    case TStepKind::Previous: return "click Previous in the popup of " + group();
    case TStepKind::Next: return "click Next in the popup of " + group();
    case TStepKind::CloseBox: return "close the popup of " + group() + " by its close box";
    case TStepKind::ChooseSetting: return "choose Settings > " + group();
    case TStepKind::HelpStart: return "click Start in the help window";
    case TStepKind::HelpMenu: return "choose Help > How to use this program";
    case TStepKind::HelpCloseBox: return "close the help window by its close box";
    // Index holds a TWindow value, e.g. 3 is Popup0.
    case TStepKind::Activate: return "activate " + Describe(TWindow(step.Index));
    }
    return "?";
}

}  // namespace walk
