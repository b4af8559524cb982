#include "forms/internal/FirstPaintProbe.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QEvent>
#include <QEventLoop>
#include <QGuiApplication>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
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
}  // namespace

TFirstPaintProbe::TFirstPaintProbe(std::function<void()> reached) : FReached(std::move(reached))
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

void TFirstPaintProbe::ExitWhenReached()
{
    const char* value = std::getenv(kExitVariable);
    if (!value || std::strcmp(value, "1") != 0)
        return;
    // Lives until the process ends, which it ends itself.
    new TFirstPaintProbe([] {
        Report();
        std::fflush(stdout);
        _exit(0);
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

void TFirstPaintProbe::Report()
{
    QSize largest;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->width() * w->height() > largest.width() * largest.height())
            largest = w->size();
    std::printf("first-paint %dx%d rss-kib %ld\n", largest.width(), largest.height(), ResidentKiB());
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
    if (FDone || FMarkerPosted || !AllShownWindowsPainted())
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
    QGuiApplication::sync();
    if (FPaints != FPaintsAtMarker || !AllShownWindowsPainted())
        return;
    FDone = true;
    FReached();
}

}  // namespace platform
