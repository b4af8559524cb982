#include "forms/internal/FirstPaintProbe.h"

#include "forms/internal/IdleDetector.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QEvent>
#include <QEventLoop>
#include <QGuiApplication>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <chrono>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>

namespace platform {

namespace {
// Posted behind everything else: when it arrives, every update that was pending has been painted.
const QEvent::Type kMarkerEvent = QEvent::Type(QEvent::registerEventType());
constexpr int kBehindEverything = INT_MIN;

long ResidentKiB()
{
    std::FILE* f = std::fopen("/proc/self/status", "r");
    if (!f)
        return -1;
    char line[256];
    long kib = -1;
    while (std::fgets(line, sizeof line, f))
        if (std::strncmp(line, "VmRSS:", 6) == 0)
            kib = std::strtol(line + 6, nullptr, 10);
    std::fclose(f);
    return kib;
}
// "<width>x<height> rss-kib <n> at-us <t>" for the state of now.
std::string ReportLine()
{
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    QSize largest;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->width() * w->height() > largest.width() * largest.height())
            largest = w->size();
    char line[128];
    std::snprintf(line, sizeof line, "%dx%d rss-kib %ld at-us %lld", largest.width(), largest.height(),
                  ResidentKiB(), (long long)std::chrono::duration_cast<std::chrono::microseconds>(now).count());
    return line;
}

[[noreturn]] void ExitReporting(const std::string& settled)
{
    std::printf("settled %s\n", settled.c_str());
    std::fflush(stdout);
    _exit(0);
}
}  // namespace

TFirstPaintProbe::TFirstPaintProbe(std::function<void()> reached, std::function<bool()> ready)
    : FReached(std::move(reached)), FReady(std::move(ready))
{
    qApp->installEventFilter(this);
    connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, this,
            &TFirstPaintProbe::LoopAboutToWait);
}

TFirstPaintProbe::~TFirstPaintProbe()
{
    if (qApp)
        qApp->removeEventFilter(this);
}

void TFirstPaintProbe::ExitWhenReached(std::function<bool()> idleWorkDone)
{
    const char* value = std::getenv(kExitVariable);
    if (!value || std::strcmp(value, "1") != 0)
        return;
    // Each lives until the process ends, which the second ends itself.
    new TFirstPaintProbe([idleWorkDone] {
        const std::string firstPaint = ReportLine();
        std::printf("first-paint %s\n", firstPaint.c_str());
        if (!idleWorkDone || idleWorkDone())
            ExitReporting(firstPaint);
        new TFirstPaintProbe([] { ExitReporting(ReportLine()); }, idleWorkDone);
    });
}

bool TFirstPaintProbe::WaitForFirstPaint(int timeoutMs)
{
    QEventLoop loop;
    bool reached = false;
    TFirstPaintProbe probe([&] {
        reached = true;
        loop.quit();
    });
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    loop.exec();
    return reached;
}

bool TFirstPaintProbe::eventFilter(QObject*, QEvent* event)
{
    if (event->type() == QEvent::Paint)
        ++FPaints;
    return false;
}

bool TFirstPaintProbe::AllShownWindowsPainted() const
{
    if (FPaints == 0)
        return false;
    bool any = false;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (!w->isVisible())
            continue;
        if (!w->windowHandle() || !w->windowHandle()->isExposed())
            return false;
        any = true;
    }
    return any;
}

void TFirstPaintProbe::LoopAboutToWait()
{
    if (FDone || FMarkerPosted || !AllShownWindowsPainted() || (FReady && !FReady()))
        return;
    FMarkerPosted = true;
    FPaintsAtMarker = FPaints;
    QCoreApplication::postEvent(this, new QEvent(kMarkerEvent), kBehindEverything);
}

void TFirstPaintProbe::customEvent(QEvent* event)
{
    if (event->type() != kMarkerEvent)
        return;
    FMarkerPosted = false;
    if (FDone || FPaints != FPaintsAtMarker)
        return;
    // A round trip to the display: it has carried out everything sent so far, the images of the
    // windows included, and what it sent back (an expose, the window manager's resize) has been
    // handled, which may have painted again.
    {
        // The round trip runs the loop; the program's idle work must wait for the look.
        const TIdleDetector::THold hold;
        QGuiApplication::sync();
    }
    if (FPaints != FPaintsAtMarker || !AllShownWindowsPainted() || (FReady && !FReady()))
        return;
    FDone = true;
    FReached();
}

}  // namespace platform
