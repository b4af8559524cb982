/*
 * Drives the real settings program for the random walk and reads back what it shows. The
 * constructor opens the main window and the help window, moves them into the side-by-side layout,
 * and records one probe pixel per circle. After that, Run turns each step into a pointer move, a
 * click on the window under the pointer, a close request, an activation or a menu action. Each of
 * these is followed by Settle, so that queued window-system events get delivered. See gathers the
 * circles' flags and painted looks, each setting's popup and menu state, the active window, the
 * jumpers and the check boxes. It also collects the reports caught by TReports and adds layout
 * overlaps as errors.
 */
#include "WalkDriver.h"

#include "MainForm.h"
#include "support/Pointer.h"

#include "BoardHighlight.h"
#include "BoardImage.h"
#include "HelpForm.h"
#include "PopupForm.h"
#include "SetupSupporter.h"
#include "TwoJumper.h"

#include "controls/WinApi.h"
#include "forms/Application.h"
#include "graphics/Bitmap.h"
#include "stdctrls/Button.h"
#include "stdctrls/CheckBox.h"
#include "stdctrls/Menus.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QTest>
#include <QWidget>
#include <QWindow>
#include <QtTest/qtestspontaneevent.h>

#include <cstring>
#include <stdexcept>
#include <string>
#include <utility>

using namespace platform;
using namespace setupctrls;

namespace walk {

namespace {

// The layout on the walk's 1920 × 1080 screen. The program puts its popups where the radio
// panels were laid out relative to the board, which for the restored main window is within
// (250, 0)-(740, 735); the help window, scaled up for this screen, is 736 × 335.
constexpr int kMainLeft = 1060;
// The restored main window's top-left corner. At x 1060 it starts right of the desktop strip,
// whose last column is 750 + 296 - 1 = 1045.
constexpr int kMainTop = 120;
// The help window sits at the bottom left. At 736 × 335 it spans x 0 to 735 and y 740 to 1074, so
// it stays left of the strip and within the 1080-high screen.
constexpr int kHelpLeft = 0;
constexpr int kHelpTop = 740;
// The empty strip of desktop, between the popups and the main window.
constexpr QRect kDesktop(750, 5, 296, 1070);
// Where the pointer waits while the windows are set up: the desktop once the main window is
// restored, and no circle of the maximised one.
constexpr QPoint kRestingPoint(900, 1040);
// Board rows below every circle, and the circles' own margin: points there are on the board
// and off the circles, or on a circle and off its edges.
constexpr int kBoardFreeTop = 205;
// Board points fall on client rows 205 to 259. For example, a fraction of 0.5 lands on row 205 +
// int(27.5) = 232.
constexpr int kBoardFreeHeight = 55;
// Circle points keep this many pixels inside the circle's bounds on every side.
constexpr int kCircleMargin = 2;
// Points inside a window keep this far from its edges, away from the offscreen frame that
// belongs to no window while the program counts it as the window's own.
constexpr int kWindowMargin = 6;

// The heading the settings' entries stand under.
constexpr const char* kSettingsHeading = "&Settings";

// Truncates fraction × length, so 0.5 of 55 gives 27. A fraction of 1.0 would give the length
// itself, one past the last pixel.
int Spread(double fraction, int length) { return int(fraction * length); }

// The first window the platform created that is exposed and contains the point: the one the
// offscreen platform gives the pointer to.
QWindow* WindowUnder(QPoint point)
{
    for (QWindow* w : QGuiApplication::topLevelWindows())
        if (w->isExposed() && w->geometry().contains(point))
            return w;
    // No window holds the point, for example when it is on the desktop strip.
    return nullptr;
}

// Addresses pixel x of row y at four bytes per pixel.
const std::uint8_t* PixelOf(const TBitmap& bitmap, int x, int y) { return bitmap.ScanLine(y) + 4 * x; }

// Compares only the first three bytes of each pixel; the fourth is left out.
bool SamePixel(const std::uint8_t* a, const std::uint8_t* b) { return std::memcmp(a, b, 3) == 0; }

}  // namespace

TWalkDriver::TWalkDriver()
{
    // The pointer is parked before any window exists, at a point on no circle of the maximised
    // window, so showing that window starts no preview.
    testsupport::MovePointer(kRestingPoint);
    Application->CreateForm(FForm);
    // FOwned owns the form from here; the destructor releases it first.
    FOwned.reset(FForm);

    FForm->ShowForm();
    // Each wait that gives up throws, so the walk never drives a window that is in the wrong state
    // or place.
    if (!testsupport::WaitFor([&] { return FForm->Handle()->isMaximized(); }))
        throw std::runtime_error("the main window did not open maximised");
    // The window is restored first and then moved; SetBounds keeps its current size.
    FForm->SetWindowState(wsNormal);
    if (!testsupport::WaitFor([&] { return !FForm->Handle()->isMaximized(); }))
        throw std::runtime_error("the main window did not restore");
    FForm->SetBounds(kMainLeft, kMainTop, FForm->Width(), FForm->Height());
    // FindLookProbes reads the circles' prepared bitmaps, so every circle must be Prepared as well
    // as the window being in place.
    if (!testsupport::WaitFor([&] {
            for (int i = 0; i < kCircles; ++i)
                if (!Circle(i)->Prepared())
                    return false;
            return FForm->Left() == kMainLeft;
        }))
        throw std::runtime_error("the main window was not painted where it was put");

    // The first idle moment hands over to the supporter, whose timer shows the help window.
    if (!FForm->SetSup->HelpForm) {
        // The idle handler is called directly, with its done flag, only when the help window has
        // not yet been built.
        bool done = true;
        FForm->SetSup->ApplicationIdle(Application, done);
    }
    // From here on the help window is assumed to exist; the wait below reads its visibility.
    THelpForm* help = FForm->SetSup->HelpForm;
    if (!testsupport::WaitFor([&] { return help->Visible(); }))
        throw std::runtime_error("the help window did not show itself");
    help->SetBounds(kHelpLeft, kHelpTop, help->Width(), help->Height());
    // However the start-up's activations were ordered, the help window ends up active.
    ActivateWindow(*FForm);
    ActivateWindow(*help);
    // The resting point now lies on the desktop strip, because the main window has moved away from
    // it.
    MoveTo(kRestingPoint);
    Settle();
    FindLookProbes();
}

TWalkDriver::~TWalkDriver()
{
    // The form is destroyed before the final Settle, while FReports still catches anything its
    // teardown reports.
    FOwned.reset();
    Settle();
}

TWalkDriver::TReports::TReports()
{
    // Exceptions go to Report. Message boxes are recorded and answered with IDOK at once, so no
    // modal box waits for input.
    Application->OnException = Method(&TReports::Report, this);
    Application->SetMessageBoxHook([this](const std::string& text, const std::string&, unsigned) {
        FLines.push_back("message box: " + text);
        return IDOK;
    });
}

TWalkDriver::TReports::~TReports()
{
    // Both hooks are cleared, so reports after the driver ends no longer reach a destroyed object.
    Application->OnException.Clear();
    Application->SetMessageBoxHook({});
}

void TWalkDriver::TReports::Report(TObject*, const std::exception& error) { FLines.push_back(error.what()); }

// Hands over the collected lines and leaves the list empty, so each See returns only what arrived
// since the previous See.
std::vector<std::string> TWalkDriver::TReports::Take() { return std::exchange(FLines, {}); }

TBoardHighlight* TWalkDriver::Circle(int index) const
{
    // Looks the circle's name up in kCircleInfo. Component throws when no control has that name;
    // the cast takes its class on trust.
    return static_cast<TBoardHighlight*>(Component(kCircleInfo[std::size_t(index)].Name));
}

TControl* TWalkDriver::Component(const char* name) const
{
    // A component that is not a TControl counts as missing.
    auto* control = dynamic_cast<TControl*>(FForm->FindComponent(name));
    if (!control)
        throw std::logic_error(std::string("the main window has no control ") + name);
    return control;
}

TPopupForm* TWalkDriver::PopupOf(int group) const
{
    // Returns the first circle of the group that holds a popup, or nullptr when no popup of the
    // group has been built.
    for (int i = 0; i < kCircles; ++i)
        if (kCircleInfo[std::size_t(i)].Group == group && Circle(i)->Popup())
            return Circle(i)->Popup();
    return nullptr;
}

TForm* TWalkDriver::WindowOf(TWindow window) const
{
    switch (window) {
    case TWindow::None: return nullptr;
    case TWindow::Main: return FForm;
    case TWindow::Help: return FForm->SetSup->HelpForm;
    // Every other TWindow value is a popup, mapped to its group by GroupOf.
    default: return PopupOf(GroupOf(window));
    }
}

TControl* TWalkDriver::PopupButton(int group, const char* name) const
{
    TPopupForm* popup = PopupOf(group);
    auto* button = popup ? dynamic_cast<TControl*>(popup->FindComponent(name)) : nullptr;
    // Throws when the popup is not built or has no control of that name.
    if (!button)
        throw std::logic_error(std::string("no ") + name + " to click in the popup of " + kGroupTitles[std::size_t(group)]);
    return button;
}

QPoint TWalkDriver::PointIn(const TControl& control, const TPlace& place, int margin) const
{
    // Insets the control by margin on each side, keeping at least 1 pixel. For a 20 × 20 control
    // with margin 2 and place (0.5, 0.5), w = h = 16, so the client point is (2 + 8, 2 + 8) = (10,
    // 10).
    const int w = std::max(control.Width() - 2 * margin, 1), h = std::max(control.Height() - 2 * margin, 1);
    const TPoint p = control.ClientToScreen({margin + Spread(place.X, w), margin + Spread(place.Y, h)});
    return {p.X, p.Y};
}

QPoint TWalkDriver::PointOf(const TPlace& place) const
{
    // For example, X 0.5 gives 750 + Spread(0.5, 296) = 898.
    const QPoint onDesktop(kDesktop.left() + Spread(place.X, kDesktop.width()),
                           kDesktop.top() + Spread(place.Y, kDesktop.height()));
    const auto inWindow = [&](TForm* form) {
        if (!form)
            return onDesktop;  // a popup never built: nothing is there yet
        const QWidget* client = form->ClientHandle();
        // The window's client area, inset by kWindowMargin on each side.
        const int w = client->width() - 2 * kWindowMargin, h = client->height() - 2 * kWindowMargin;
        return client->mapToGlobal(QPoint(kWindowMargin + Spread(place.X, w), kWindowMargin + Spread(place.Y, h)));
    };
    switch (place.Kind) {
    case TPlaceKind::Circle: return PointIn(*Circle(place.Index), place, kCircleMargin);
    case TPlaceKind::Popup: return inWindow(PopupOf(place.Index));
    case TPlaceKind::Help: return inWindow(FForm->SetSup->HelpForm);
    case TPlaceKind::Board: {
        // Board points span the board's width inside kWindowMargin and only the free rows below
        // the circles.
        const TBoardImage* board = FForm->BoardImage1;
        const TPoint p = board->ClientToScreen(
            {kWindowMargin + Spread(place.X, board->Width() - 2 * kWindowMargin), kBoardFreeTop + Spread(place.Y, kBoardFreeHeight)});
        return {p.X, p.Y};
    }
    case TPlaceKind::Desktop: return onDesktop;
    }
    // Reached only for a kind outside the enumeration.
    return onDesktop;
}

void TWalkDriver::Settle()
{
    // Window-system events queue up while earlier ones are handled (a window shown on a leave,
    // activated on its show): a few rounds deliver the consequences of one step.
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

void TWalkDriver::MoveTo(QPoint point)
{
    testsupport::MovePointer(point);
    Settle();
}

void TWalkDriver::ClickAt(QPoint point)
{
    MoveTo(point);
    // The window is looked up after the move, at the point's global position.
    QWindow* window = WindowUnder(point);
    if (!window)
        throw std::logic_error("no window under the pointer at (" + std::to_string(point.x()) + ", " +
                               std::to_string(point.y()) + ") to take the click");
    // The window is activated before the click, which arrives in window-local coordinates.
    window->requestActivate();
    Settle();
    QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, window->mapFromGlobal(point));
    Settle();
}

void TWalkDriver::ActivateWindow(TForm& form)
{
    form.Handle()->activateWindow();
    Settle();
}

void TWalkDriver::RequestClose(TForm& form)
{
    QCloseEvent close;
    // Marked spontaneous, so that the program sees the close as coming from the window system and
    // not as a call from code.
    QSpontaneKeyEvent::setSpontaneous(&close);
    QCoreApplication::sendEvent(form.Handle()->windowHandle(), &close);
    Settle();
}

TMenuItem* TWalkDriver::MenuEntry(int group) const
{
    // Only entries under the heading captioned kSettingsHeading are searched. The result is
    // nullptr when neither the heading nor the entry is found.
    TMenuItem* bar = FForm->MainMenu1->Items();
    for (int i = 0; i < bar->Count(); ++i) {
        TMenuItem* heading = bar->Items(i);
        if (heading->Caption() != kSettingsHeading)
            continue;
        for (int k = 0; k < heading->Count(); ++k)
            if (heading->Items(k)->Caption() == kGroupTitles[std::size_t(group)])
                return heading->Items(k);
    }
    return nullptr;
}

void TWalkDriver::ChooseMenu(TMenuItem* entry)
{
    // The menu bar is the main window's: a click on it, or its keys, activate that first.
    ActivateWindow(*FForm);
    // Triggers the entry's QAction, the path a chosen menu item takes.
    entry->Action()->trigger();
    Settle();
}

// Steps aimed at a popup rely on the popup existing; PopupButton throws a logic_error when it does
// not.
void TWalkDriver::Run(const TStep& step)
{
    switch (step.Kind) {
    case TStepKind::MovePointer: MoveTo(PointOf(step.Place)); break;
    case TStepKind::ClickCircle: ClickAt(PointIn(*Circle(step.Index), step.Place, kCircleMargin)); break;
    case TStepKind::ClickJumper:
        ClickAt(PointIn(*Component(kPairInfo[std::size_t(step.Index)].Jumper), step.Place, kCircleMargin));
        break;
    case TStepKind::ClickCheckBox: {
        // On the box itself: the caption's far end is outside what the box answers to.
        const TControl* box = Component(kPairInfo[std::size_t(step.Index)].CheckBox);
        // The click lands vertically centred, 3 to 9 pixels in from the box's left edge. For
        // example, X 0.5 gives 3 + 3 = 6.
        const TPoint p = box->ClientToScreen({3 + Spread(step.Place.X, 7), box->Height() / 2});
        ClickAt({p.X, p.Y});
        break;
    }
    // Popup buttons are hit at least 3 pixels inside their bounds.
    case TStepKind::Done: ClickAt(PointIn(*PopupButton(step.Index, "DoneButton"), step.Place, 3)); break;
    case TStepKind::Previous: ClickAt(PointIn(*PopupButton(step.Index, "PreviousButton"), step.Place, 3)); break;
    case TStepKind::Next: ClickAt(PointIn(*PopupButton(step.Index, "NextButton"), step.Place, 3)); break;
    case TStepKind::CloseBox: RequestClose(*PopupOf(step.Index)); break;
    case TStepKind::ChooseSetting: {
        TMenuItem* entry = MenuEntry(step.Index);
        if (!entry)
            throw std::logic_error(std::string("no menu entry ") + kGroupTitles[std::size_t(step.Index)]);
        ChooseMenu(entry);
        break;
    }
    case TStepKind::HelpStart: ClickAt(PointIn(*FForm->SetSup->HelpForm->StartButton, step.Place, 3)); break;
    case TStepKind::HelpMenu: ChooseMenu(FForm->Howtousethisprogram1); break;
    case TStepKind::HelpCloseBox: RequestClose(*FForm->SetSup->HelpForm); break;
    // The step's Index is read as a TWindow value.
    case TStepKind::Activate: ActivateWindow(*WindowOf(TWindow(step.Index))); break;
    }
}

void TWalkDriver::FindLookProbes()
{
    // For each circle, takes the first pixel in row order whose RGB differs pairwise among the
    // idle, hover and selected bitmaps, which are read at the same coordinates. A circle with no
    // such pixel throws.
    for (int i = 0; i < kCircles; ++i) {
        const TBoardHighlight* c = Circle(i);
        const TBitmap &idle = c->IdleBitmap(), &hover = c->HoverBitmap(), &selected = c->SelectedBitmap();
        bool found = false;
        for (int y = 0; y < idle.Height() && !found; ++y)
            for (int x = 0; x < idle.Width() && !found; ++x) {
                const auto *a = PixelOf(idle, x, y), *b = PixelOf(hover, x, y), *s = PixelOf(selected, x, y);
                if (!SamePixel(a, b) && !SamePixel(b, s) && !SamePixel(a, s)) {
                    FLookProbe[std::size_t(i)] = {x, y};
                    found = true;
                }
            }
        if (!found)
            throw std::logic_error(std::string("the three looks of ") + c->Name() + " do not differ anywhere");
    }
}

void TWalkDriver::CheckArrangement(std::vector<std::string>& errors) const
{
    // Takes the bounds of each visible window. It reports each window that meets the desktop
    // strip, and each overlapping pair once, since k starts after i.
    std::vector<std::pair<std::string, QRect>> shown;
    for (TWindow w : {TWindow::Main, TWindow::Help, TWindow::Popup0, TWindow::Popup1, TWindow::Popup2})
        if (TForm* form = WindowOf(w); form && form->Visible())
            shown.emplace_back(Describe(w), QRect(form->Left(), form->Top(), form->Width(), form->Height()));
    for (std::size_t i = 0; i < shown.size(); ++i) {
        if (shown[i].second.intersects(kDesktop))
            errors.push_back("the walk's layout: " + shown[i].first + " covers the desktop strip");
        for (std::size_t k = i + 1; k < shown.size(); ++k)
            if (shown[i].second.intersects(shown[k].second))
                errors.push_back("the walk's layout: " + shown[i].first + " overlaps " + shown[k].first);
    }
}

TSeen TWalkDriver::See()
{
    TSeen seen;
    TBitmap board;
    // The board is painted into a bitmap, and each circle's probe is read at the circle's offset
    // within it.
    FForm->BoardImage1->PaintTo(board);
    for (int i = 0; i < kCircles; ++i) {
        const TBoardHighlight* c = Circle(i);
        TCircleSeen& s = seen.Circles[std::size_t(i)];
        s.Lit = c->Lit();
        s.PopupActive = c->PopupActive();
        const TPoint probe = FLookProbe[std::size_t(i)];
        const std::uint8_t* painted = PixelOf(board, c->Left() + probe.X, c->Top() + probe.Y);
        const std::pair<TLook, const TBitmap*> looks[] = {
            {TLook::Idle, &c->IdleBitmap()}, {TLook::Hover, &c->HoverBitmap()}, {TLook::Selected, &c->SelectedBitmap()}};
        // The three bitmaps differ pairwise at the probe, so at most one look can match. LookKnown
        // stays false when none does.
        for (auto [look, bitmap] : looks)
            if (SamePixel(painted, PixelOf(*bitmap, probe.X, probe.Y))) {
                s.LookKnown = true;
                s.Look = look;
            }
    }
    for (int g = 0; g < kGroups; ++g) {
        TSettingSeen& s = seen.Settings[std::size_t(g)];
        for (int i = 0; i < kCircles; ++i) {
            const TBoardHighlight* c = Circle(i);
            if (kCircleInfo[std::size_t(i)].Group != g || !c->Popup())
                continue;
            // Counts each circle of the group holding a popup. The remaining fields are
            // overwritten per circle, so the last such circle's values stay.
            ++s.Builders;
            s.Built = true;
            // Shown needs both the form's Visible and the native widget's visibility.
            s.Shown = c->Popup()->Visible() && c->Popup()->Handle()->isVisible();
            s.Pinned = c->Pinned();
            s.CloseOnLeave = c->Popup()->CloseOnLeave();
        }
        // The menu fields stay false when the entry is not found.
        if (TMenuItem* entry = MenuEntry(g)) {
            s.MenuChecked = entry->Checked();
            s.MenuShowsCheck = entry->Action()->isChecked();
        }
    }
    seen.HelpShown = FForm->SetSup->HelpForm->Visible();
    // Active stays None when the active widget is none of these windows.
    const QWidget* active = QApplication::activeWindow();
    for (TWindow w : {TWindow::Main, TWindow::Help, TWindow::Popup0, TWindow::Popup1, TWindow::Popup2})
        if (TForm* form = WindowOf(w); form && active == form->Handle())
            seen.Active = w;
    for (int i = 0; i < kPairs; ++i) {
        seen.Closed[std::size_t(i)] = static_cast<TTwoJumper*>(Component(kPairInfo[std::size_t(i)].Jumper))->Closed();
        seen.Checked[std::size_t(i)] = static_cast<TCheckBox*>(Component(kPairInfo[std::size_t(i)].CheckBox))->Checked();
    }
    // The program's reports come first, then the layout checks append to the same list.
    seen.Errors = FReports.Take();
    CheckArrangement(seen.Errors);
    return seen;
}

}  // namespace walk
