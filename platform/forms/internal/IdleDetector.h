#pragma once
// When the application's loop has reached an idle moment (TApplication::OnIdle): the queue has
// run empty, and every window that has been shown has had its first paint. Paints count as part
// of the queue, so a window shown is painted before the next idle moment, and a program's one-time
// set-up at its first idle moment comes after the main window's first paint, not in front of it.
// Qt's aboutToBlock alone is earlier: it fires before every turn of the loop, also while a newly
// shown window still waits for the display's expose. Internal to the platform layer.

#include <QBasicTimer>
#include <QElapsedTimer>
#include <QObject>
#include <QPointer>

#include <functional>
#include <vector>

class QWidget;

namespace platform {

class TIdleDetector : public QObject {
public:
    // How long a shown window that the display never exposes (covered, on another desktop) holds
    // the idle moment back: after this the idle moment comes without its paint.
    static constexpr int kFirstPaintWaitMs = 500;

    // `wanted` says whether anyone listens now: while it is false the loop is left alone.
    // `idle` is called at each idle moment and returns true to be called again before the loop
    // waits, false to wait for the next event first. Needs the application object.
    TIdleDetector(std::function<bool()> wanted, std::function<bool()> idle);
    ~TIdleDetector() override;

    // While one lives, no idle moment comes: for a look at the state of things that runs the
    // loop on the way (the first-paint probe's round trip to the display), so that the look does
    // not set off the idle work it is to see the state before.
    class THold {
    public:
        THold() { ++gHolds; }
        ~THold() { --gHolds; }
        THold(const THold&) = delete;
        THold& operator=(const THold&) = delete;
    };

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void customEvent(QEvent* event) override;
    void timerEvent(QTimerEvent* event) override;

private:
    void LoopAboutToWait();
    // A window shown, not minimised and not painted since, for no longer than kFirstPaintWaitMs.
    bool AWindowAwaitsItsFirstPaint();
    void PruneUnpainted();
    // Looks again at the next event (the expose) or when the wait is over.
    void AwaitFirstPaint();

    std::function<bool()> FWanted;
    std::function<bool()> FIdle;
    // Something was delivered since the last idle call: an idle moment is due once the queue is
    // empty again. Events sent from inside the idle handler do not count.
    bool FActivity = true;
    // A marker is posted behind everything in the queue; when it arrives, the queue is empty.
    bool FMarkerPosted = false;
    // Paint events so far, and their number when the marker was posted.
    unsigned long FPaints = 0;
    unsigned long FPaintsAtMarker = 0;
    // The last check found a window waiting for its first paint; the next event (its expose) or
    // the end of the wait looks again.
    bool FAwaitingPaint = false;
    bool FInIdle = false;
    // The windows shown and not painted since, each with the time since it was shown.
    struct TShownWindow {
        QPointer<QWidget> Window;
        QElapsedTimer Shown;
    };
    std::vector<TShownWindow> FUnpainted;
    QBasicTimer FWaitEnd;
    static inline int gHolds = 0;
};

}  // namespace platform
