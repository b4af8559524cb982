// In-process timings of what the eye waits for, each against the same visible work done by plain
// Qt, in interleaved pairs on the same display:
//   - the main window, from creation to its first complete paint (shown maximised and painted
//     through Qt's real backing store until nothing is pending), against a bare main window with
//     a two-menu bar;
//   - hover: the real pointer moved onto the IEN0 circle until the four lit rings have been
//     painted, against a plain 662 x 266 widget that repaints the same rectangles from a cached
//     image when the pointer enters the same spot;
//   - a popup window's first open (a fresh main window each time) and its re-open, until the
//     popup has been painted, against a plain Qt tool window with the same kinds of children.
// A paint counts as done when Qt has delivered its paint event; the clock stops at the last one.
//
//   paint_bench [--pairs N] [--only start|hover|popup]
//
// The display is what QT_QPA_PLATFORM says; without it, the offscreen platform with the tests'
// screen (1280 x 1024).

#include "BareWindows.h"

#include "BoardHighlight.h"
#include "BoardImage.h"
#include "HelpForm.h"
#include "MainForm.h"
#include "PopupForm.h"
#include "SetupSupporter.h"

#include "forms/Application.h"
#include "forms/internal/FirstPaintProbe.h"

#include <QApplication>
#include <QCheckBox>
#include <QCursor>
#include <QLabel>
#include <QPaintEvent>
#include <QPainter>
#include <QPushButton>
#include <QStatusBar>
#include <QTextEdit>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

using namespace platform;

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kSettleTimeoutMs = 5000;

double Ms(Clock::time_point from, Clock::time_point to)
{
    return std::chrono::duration<double, std::milli>(to - from).count();
}

[[noreturn]] void Fail(const std::string& what)
{
    std::fprintf(stderr, "paint_bench: %s\n", what.c_str());
    std::fflush(stdout);
    // Qt's windows are still up; tearing them down on the way out is no part of the failure.
    _exit(1);
}

// Times every paint event at the moment Qt has finished delivering it, and watches one widget for
// a region that has to be painted, or one window for its last paint.
class TTimingApplication : public QApplication {
public:
    TTimingApplication(int& argc, char** argv) : QApplication(argc, argv) {}

    bool notify(QObject* receiver, QEvent* event) override
    {
        if (event->type() != QEvent::Paint)
            return QApplication::notify(receiver, event);
        const QRegion region = static_cast<QPaintEvent*>(event)->region();
        const bool result = QApplication::notify(receiver, event);
        LastPaintEnd = Clock::now();
        auto* widget = qobject_cast<QWidget*>(receiver);
        if (widget && widget == Watched && !WatchedDone) {
            WatchedPainted += region;
            if ((WatchedTarget - WatchedPainted).isEmpty()) {
                WatchedDone = true;
                WatchedEnd = LastPaintEnd;
            }
        }
        if (widget)
            WindowPaintEnds[widget->window()] = LastPaintEnd;
        return result;
    }

    // Until the watched widget has painted all of `target` (its coordinates).
    void Watch(QWidget* widget, const QRegion& target)
    {
        Watched = widget;
        WatchedTarget = target;
        WatchedPainted = QRegion();
        WatchedDone = false;
    }

    Clock::time_point LastPaintEnd;
    QWidget* Watched = nullptr;
    QRegion WatchedTarget, WatchedPainted;
    bool WatchedDone = false;
    Clock::time_point WatchedEnd;
    // The last paint of each window since the map was last cleared.
    std::map<QWidget*, Clock::time_point> WindowPaintEnds;
};

TTimingApplication* gApp = nullptr;

// Runs the loop until what has just been shown has been painted and nothing more is pending.
void SettleShown(const char* what)
{
    if (!TFirstPaintProbe::WaitForFirstPaint(kSettleTimeoutMs))
        Fail(std::string("nothing was painted after ") + what);
}

// Runs the loop until a whole round of it, with the display in step at its end, paints nothing:
// for changes that may or may not paint (a window hidden, the pointer moved).
void Settle(const char* what)
{
    const auto deadline = Clock::now() + std::chrono::milliseconds(kSettleTimeoutMs);
    for (;;) {
        const auto before = gApp->LastPaintEnd;
        QCoreApplication::processEvents();
        QGuiApplication::sync();
        if (gApp->LastPaintEnd == before)
            return;
        if (Clock::now() > deadline)
            Fail(std::string("the windows kept painting after ") + what);
    }
}

// Runs the loop, sleeping while nothing happens (a busy loop would take a core from the display
// server), until the condition holds; false when the time ran out first.
bool RunUntil(const std::function<bool()>& condition, int timeoutMs = kSettleTimeoutMs)
{
    bool late = false;
    QTimer deadline;
    deadline.setSingleShot(true);
    QObject::connect(&deadline, &QTimer::timeout, [&late] { late = true; });
    deadline.start(timeoutMs);
    while (!condition() && !late)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    return condition();
}

void DrainDeletes()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

struct TPairs {
    std::vector<double> Program, Baseline;
    void Print(const char* name) const
    {
        std::vector<double> ratios;
        for (std::size_t i = 0; i < Program.size(); ++i)
            ratios.push_back(Program[i] / Baseline[i]);
        std::printf("%s\n  program %8.3f ms   baseline %8.3f ms   ratio median %6.2f  min %6.2f  max %6.2f\n", name,
                    Median(Program), Median(Baseline), Median(ratios),
                    *std::min_element(ratios.begin(), ratios.end()),
                    *std::max_element(ratios.begin(), ratios.end()));
    }
};

// ---- The program's main window ----------------------------------------------------------------

settings::TMainForm* ShowMainForm()
{
    settings::TMainForm* form = nullptr;
    Application->CreateForm(form);
    form->ShowForm();
    return form;
}

// The help window opens by itself about 100 ms after the start; closed, it covers no circle.
void CloseHelpWhenItOpens(settings::TMainForm* form)
{
    if (!RunUntil([form] { return form->SetSup->HelpForm && form->SetSup->HelpForm->Visible(); }))
        Fail("the help window did not open");
    form->SetSup->HelpForm->Close();
    Settle("closing the help window");
}

double ProgramStartMs()
{
    const auto start = Clock::now();
    settings::TMainForm* form = ShowMainForm();
    SettleShown("showing the main window");
    const double ms = Ms(start, gApp->LastPaintEnd);
    delete form;
    DrainDeletes();
    return ms;
}

double BaselineStartMs()
{
    const auto start = Clock::now();
    std::unique_ptr<QMainWindow> window(bench::MakeBareMainWindow());
    window->showMaximized();
    SettleShown("showing the bare main window");
    const double ms = Ms(start, gApp->LastPaintEnd);
    window.reset();
    DrainDeletes();
    return ms;
}

// ---- Hover ----------------------------------------------------------------------------------------

// The DIO group's rings, in board coordinates.
QRegion DioRings(settings::TMainForm* form)
{
    QRegion rings;
    for (setupctrls::TBoardHighlight* h : form->IEN0Highlight->LinkedHighlights())
        rings += QRect(h->Left(), h->Top(), h->Width(), h->Height());
    return rings;
}

// The plain widget: a cached picture of the board and one of it lit; entering the IEN0 spot
// repaints the four ring rectangles from the lit one, leaving it from the other.
class TPlainHoverWidget : public QWidget {
public:
    TPlainHoverWidget(QWidget* parent, const QImage& picture, const QRegion& rings, const QRect& spot)
        : QWidget(parent), FPicture(picture), FLitPicture(picture), FRings(rings), FSpot(spot)
    {
        setMouseTracking(true);
        setAttribute(Qt::WA_OpaquePaintEvent);
        QPainter painter(&FLitPicture);
        painter.setPen(QPen(Qt::yellow, 3));
        for (const QRect& r : rings)
            painter.drawEllipse(r.adjusted(1, 1, -2, -2));
    }

protected:
    void mouseMoveEvent(QMouseEvent* event) override
    {
        const bool lit = FSpot.contains(event->position().toPoint());
        if (lit == FLit)
            return;
        FLit = lit;
        for (const QRect& r : FRings)
            update(r);
    }
    void leaveEvent(QEvent*) override
    {
        if (!FLit)
            return;
        FLit = false;
        for (const QRect& r : FRings)
            update(r);
    }
    void paintEvent(QPaintEvent* event) override
    {
        QPainter painter(this);
        const QImage& picture = FLit ? FLitPicture : FPicture;
        for (const QRect& r : event->region())
            painter.drawImage(r.topLeft(), picture, r);
    }

private:
    QImage FPicture, FLitPicture;
    QRegion FRings;
    QRect FSpot;
    bool FLit = false;
};

struct THoverScene {
    QWidget* Target = nullptr;  // the widget whose rings are watched
    QRegion Rings;
    QPoint Spot;                // in Target: the centre of IEN0
};

// Brings the scene's window to the front, parks the pointer away, moves it onto the spot and
// times until the rings are painted.
double HoverOnce(const THoverScene& scene, const std::function<void()>& front)
{
    front();
    const QPoint spot = scene.Target->mapToGlobal(scene.Spot);
    QWidget* window = scene.Target->window();
    const QPoint away = window->mapToGlobal(QPoint(10, window->height() - 10));
    QCursor::setPos(away);
    Settle("the pointer parked");
    gApp->Watch(scene.Target, scene.Rings);
    const auto start = Clock::now();
    QCursor::setPos(spot);
    if (!RunUntil([] { return gApp->WatchedDone; }))
        Fail("the rings were not painted after the pointer moved onto the circle");
    const double ms = Ms(start, gApp->WatchedEnd);
    gApp->Watch(nullptr, QRegion());
    Settle("the hover");
    QCursor::setPos(away);
    Settle("the pointer leaving");
    return ms;
}

// ---- Popups -----------------------------------------------------------------------------------------

// A plain Qt tool window with the same kinds of children as a popup: a label and a check box for
// the panel, a read-only text box, three buttons and a status bar.
QWidget* MakePlainToolWindow(QWidget* owner)
{
    auto* window = new QWidget(owner, Qt::Tool | Qt::WindowStaysOnTopHint);
    window->setWindowTitle("DIO Interrupt Enable");
    auto* layout = new QVBoxLayout(window);
    layout->addWidget(new QLabel("IENx"));
    layout->addWidget(new QCheckBox("Enable C3 Interrupt"));
    auto* text = new QTextEdit;
    text->setReadOnly(true);
    text->setPlainText("Bit 3 on port C of each 8255 can generate interrupts if enabled via these jumpers.");
    layout->addWidget(text);
    auto* buttons = new QHBoxLayout;
    for (const char* caption : {"Previous", "Next", "Done"})
        buttons->addWidget(new QPushButton(caption));
    layout->addLayout(buttons);
    layout->addWidget(new QStatusBar);
    window->setGeometry(568, 136, 209, 174);
    return window;
}

// Times from `open` to the window's last paint once nothing is pending.
double OpenAndPaint(const std::function<QWidget*()>& open)
{
    gApp->WindowPaintEnds.clear();
    const auto start = Clock::now();
    QWidget* window = open();
    if (!RunUntil([window] { return window->isVisible() && gApp->WindowPaintEnds.count(window); }))
        Fail("the window was not painted after it opened");
    Settle("opening a window");
    return Ms(start, gApp->WindowPaintEnds[window]);
}

// The IEN0 circle's centre and a white spot, on the screen.
void PointsOf(settings::TMainForm* form, QPoint& spot, QPoint& away)
{
    setupctrls::TBoardHighlight* h = form->IEN0Highlight;
    spot = form->BoardImage1->Handle()->mapToGlobal(QPoint(h->Left() + h->Width() / 2, h->Top() + h->Height() / 2));
    away = form->ClientHandle()->mapToGlobal(QPoint(10, form->ClientHeight() - 10));
}

// The popup the pointer opens on IEN0: moving there is the trigger, the popup window the result.
QWidget* PointAtIEN0(settings::TMainForm* form, QPoint spot)
{
    QCursor::setPos(spot);
    if (!RunUntil([form] { return form->IEN0Highlight->Popup() != nullptr; }))
        Fail("no popup was built when the pointer moved onto IEN0");
    return form->IEN0Highlight->Popup()->Handle();
}

}  // namespace

int main(int argc, char** argv)
{
    int pairs = 20;
    std::string only;  // start, hover or popup: one part alone, for a profiler
    for (int i = 1; i < argc; ++i) {
        if (std::string(argv[i]) == "--pairs" && i + 1 < argc)
            pairs = std::max(1, std::atoi(argv[++i]));
        else if (std::string(argv[i]) == "--only" && i + 1 < argc)
            only = argv[++i];
    }
    auto runs = [&only](const char* part) { return only.empty() || only == part; };
    if (!std::getenv("QT_QPA_PLATFORM")) {
        const std::string qpa = std::string("offscreen:configfile=") + SETTINGS_OFFSCREEN_CONFIG;
        setenv("QT_QPA_PLATFORM", qpa.c_str(), 1);
    }
    TTimingApplication app(argc, argv);
    gApp = &app;
    Application->Initialize();
    std::printf("in process; platform %s; %d pairs\n", std::getenv("QT_QPA_PLATFORM"), pairs);

    if (runs("start")) {
        // One unmeasured round: the first window of a process pays for fonts and styles alone.
        ProgramStartMs();
        BaselineStartMs();
        TPairs start;
        for (int i = 0; i < pairs; ++i) {
            if (i % 2) {
                start.Baseline.push_back(BaselineStartMs());
                start.Program.push_back(ProgramStartMs());
            } else {
                start.Program.push_back(ProgramStartMs());
                start.Baseline.push_back(BaselineStartMs());
            }
    }
    start.Print("main window, create to first complete paint");

    }

    if (runs("hover")) {
        // Hover: the program's main window and a bare main window holding the plain widget where the
        // board is, shown in turn.
        settings::TMainForm* form = ShowMainForm();
        SettleShown("showing the main window");
        CloseHelpWhenItOpens(form);
        const QRect spotRect(form->IEN0Highlight->Left(), form->IEN0Highlight->Top(), form->IEN0Highlight->Width(),
                             form->IEN0Highlight->Height());
        const THoverScene program{form->BoardImage1->Handle(), DioRings(form), spotRect.center()};
        const QImage boardPicture = program.Target->grab().toImage().convertToFormat(QImage::Format_RGB32);

        // The plain widget stands where the board stands in its window.
        std::unique_ptr<QMainWindow> bare(bench::MakeBareMainWindow());
        auto* plain = new TPlainHoverWidget(bare.get(), boardPicture, program.Rings, spotRect);
        plain->setGeometry(QRect(program.Target->mapTo(program.Target->window(), QPoint(0, 0)), program.Target->size()));
        const THoverScene baseline{plain, program.Rings, spotRect.center()};
        // One window at a time takes the pointer: without a window manager (offscreen) the other one
        // is hidden; with one, hiding would let it place the window anew, so it is raised instead.
        bare->showMaximized();
        SettleShown("showing the bare main window");
        const bool managed = QGuiApplication::platformName() != "offscreen";
        auto frontOf = [managed](QWidget* window, std::function<void()> show, std::function<void()> hideOther) {
            return [=] {
                if (managed) {
                    window->raise();
                    window->activateWindow();
                    const QPoint middle = window->mapToGlobal(window->rect().center());
                    if (!RunUntil([&] { return QGuiApplication::topLevelAt(middle) == window->windowHandle(); }))
                        Fail("a window did not come to the front");
                } else {
                    hideOther();
                    if (!window->isVisible()) {
                        show();
                        SettleShown("showing a window");
                    }
                }
                Settle("bringing a window to the front");
            };
        };
        const auto formFront = frontOf(form->Handle(), [form] { form->ShowForm(); }, [&bare] { bare->hide(); });
        const auto bareFront = frontOf(bare.get(), [&bare] { bare->showMaximized(); }, [form] { form->Hide(); });
        HoverOnce(program, formFront);
        HoverOnce(baseline, bareFront);
        TPairs hover;
        for (int i = 0; i < pairs; ++i) {
            if (i % 2) {
                hover.Baseline.push_back(HoverOnce(baseline, bareFront));
                hover.Program.push_back(HoverOnce(program, formFront));
            } else {
                hover.Program.push_back(HoverOnce(program, formFront));
                hover.Baseline.push_back(HoverOnce(baseline, bareFront));
            }
    }
    hover.Print("hover, pointer onto IEN0 to the lit rings painted");
    bare.reset();
    delete form;
    DrainDeletes();

    }

    if (runs("popup")) {
        // Popups: first open on a fresh main window each time, then re-opens of the last one.
        TPairs first, again;
        settings::TMainForm* last = nullptr;
        for (int i = 0; i < pairs; ++i) {
            delete last;
            DrainDeletes();
            last = ShowMainForm();
            SettleShown("showing the main window");
            CloseHelpWhenItOpens(last);
            QPoint spot, away;
            PointsOf(last, spot, away);
            QCursor::setPos(away);
            Settle("the pointer parked");
            first.Program.push_back(OpenAndPaint([&] { return PointAtIEN0(last, spot); }));
            QCursor::setPos(away);
            Settle("the pointer leaving");
            QWidget* tool = nullptr;
            first.Baseline.push_back(OpenAndPaint([&] {
                tool = MakePlainToolWindow(last->Handle());
                tool->show();
                return tool;
            }));
            tool->hide();
            Settle("hiding the tool window");
            again.Baseline.push_back(OpenAndPaint([&] {
                tool->show();
                return tool;
            }));
            delete tool;
            Settle("closing the tool window");
    }
    QPoint spot, away;
    PointsOf(last, spot, away);
    std::vector<double> reopen;
    for (int i = 0; i < pairs; ++i) {
        again.Program.push_back(OpenAndPaint([&] { return PointAtIEN0(last, spot); }));
        QCursor::setPos(away);
        Settle("the pointer leaving");
    }
    first.Print("popup first open, pointer onto IEN0 to the popup painted (baseline: a plain Qt tool window, new)");
    again.Print("popup re-open, the same (baseline: the plain tool window shown again)");
    delete last;
    DrainDeletes();
    }
    Application->Finalize();
    return 0;
}
