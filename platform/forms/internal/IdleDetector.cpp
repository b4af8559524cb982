#include "forms/internal/IdleDetector.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QTimerEvent>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <climits>

namespace platform {

namespace {
// Posted behind everything else: when it arrives, every event that was waiting has been handled.
const QEvent::Type kMarkerEvent = QEvent::Type(QEvent::registerEventType());
constexpr int kBehindEverything = INT_MIN;
}  // namespace

TIdleDetector::TIdleDetector(std::function<bool()> wanted, std::function<bool()> idle)
    : FWanted(std::move(wanted)), FIdle(std::move(idle))
{
    qApp->installEventFilter(this);
    connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, this,
            &TIdleDetector::LoopAboutToWait);
}

TIdleDetector::~TIdleDetector()
{
    if (qApp)
        qApp->removeEventFilter(this);
}

bool TIdleDetector::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == kMarkerEvent)
        return false;
    if (watched->isWidgetType()) {
        auto* widget = static_cast<QWidget*>(watched);
        if (event->type() == QEvent::Show && widget->isWindow()) {
            // Windows shown and hidden again unpainted (a popup the pointer passed over) leave.
            PruneUnpainted();
            std::erase_if(FUnpainted, [widget](const TShownWindow& w) { return w.Window == widget; });
            FUnpainted.push_back({widget, {}});
            FUnpainted.back().Shown.start();
        } else if (event->type() == QEvent::Paint) {
            ++FPaints;
            // Qt paints a window's widgets together and puts them on the screen at once.
            if (!FUnpainted.empty()) {
                QWidget* window = widget->window();
                std::erase_if(FUnpainted, [window](const TShownWindow& w) { return w.Window == window; });
                // Nothing left to wait for: no wake-up at the end of the wait.
                if (FUnpainted.empty())
                    FWaitEnd.stop();
            }
        }
    }
    // What the idle handler itself sends is part of its work, not news.
    if (!FInIdle) {
        FActivity = true;
        FAwaitingPaint = false;
    }
    return false;
}

void TIdleDetector::LoopAboutToWait()
{
    // Nothing new since the last idle moment, or a nested loop inside the idle handler (a
    // message box): no idle moment now.
    if (FMarkerPosted || FInIdle || gHolds > 0 || !FActivity || FAwaitingPaint || !FWanted())
        return;
    // A window's expose may come in the same turn as the marker; waiting for it here keeps
    // whoever looks for the first paint at the turn's start (the first-paint probe) ahead of
    // the idle work.
    if (AWindowAwaitsItsFirstPaint()) {
        AwaitFirstPaint();
        return;
    }
    FMarkerPosted = true;
    FPaintsAtMarker = FPaints;
    QCoreApplication::postEvent(this, new QEvent(kMarkerEvent), kBehindEverything);
}

void TIdleDetector::PruneUnpainted()
{
    // Gone, hidden, minimised or waited for long enough: no longer awaited.
    std::erase_if(FUnpainted, [](const TShownWindow& w) {
        return !w.Window || !w.Window->isVisible() || w.Window->isMinimized() ||
               w.Window->testAttribute(Qt::WA_DontShowOnScreen) || w.Shown.elapsed() >= kFirstPaintWaitMs;
    });
}

bool TIdleDetector::AWindowAwaitsItsFirstPaint()
{
    PruneUnpainted();
    return !FUnpainted.empty();
}

void TIdleDetector::AwaitFirstPaint()
{
    FAwaitingPaint = true;
    qint64 longest = 0;
    for (const TShownWindow& w : FUnpainted)
        longest = std::max(longest, w.Shown.elapsed());
    FWaitEnd.start(int(std::max<qint64>(kFirstPaintWaitMs - longest, 1)), this);
}

void TIdleDetector::customEvent(QEvent* event)
{
    if (event->type() != kMarkerEvent)
        return;
    FMarkerPosted = false;
    // Updates that were pending when the marker was posted have been painted on its way: the
    // loop turns once more, and the idle moment comes when a turn paints nothing.
    if (!FWanted() || FPaints != FPaintsAtMarker)
        return;
    // Held: the next turn of the loop looks again.
    if (gHolds > 0) {
        FActivity = true;
        return;
    }
    if (AWindowAwaitsItsFirstPaint()) {
        AwaitFirstPaint();
        return;
    }
    FWaitEnd.stop();
    // The handler reports its own errors; nothing is thrown through the loop.
    FInIdle = true;
    const bool again = FIdle();
    FInIdle = false;
    FActivity = again;
}

void TIdleDetector::timerEvent(QTimerEvent* event)
{
    if (event->timerId() != FWaitEnd.timerId())
        return QObject::timerEvent(event);
    // The wait is over; the window that was not exposed no longer holds the idle moment back.
    FWaitEnd.stop();
    FAwaitingPaint = false;
    FActivity = true;
}

}  // namespace platform
