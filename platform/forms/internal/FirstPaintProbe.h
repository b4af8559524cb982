#pragma once
// The moment a program's start is over for the eye: every visible top-level window is exposed and
// painted, the event loop is about to wait with no paint pending, and the display has drawn what
// it was sent. The benchmarks stop their clocks there, for this program and for the plain Qt
// programs they compare it with alike. Internal to the platform layer (and the benchmarks).

#include <QObject>

#include <functional>

namespace platform {

class TFirstPaintProbe : public QObject {
public:
    // Set to 1, the program reports and exits at its first complete paint (see ExitWhenReached).
    static constexpr const char* kExitVariable = "SETTINGS_EXIT_AT_FIRST_PAINT";

    // Watches from now on; calls `reached` once, at the first complete paint at which `ready`
    // (when given) holds too. Needs the application object.
    explicit TFirstPaintProbe(std::function<void()> reached, std::function<bool()> ready = {});
    ~TFirstPaintProbe() override;

    // When kExitVariable is 1, reports two moments on standard output, each as one line
    // "<moment> <width>x<height> rss-kib <n> at-us <t>" (the largest visible window's client
    // size, the resident memory, the steady clock in microseconds):
    //   first-paint  the first complete paint;
    //   settled      the first complete paint at which `idleWorkDone` holds (the work of the
    //                first idle moment is done and painted too); without it, the same moment.
    // At the second it ends the process at once, skipping the clean-up that no run of a
    // benchmark should be charged for. Called before anything else hooks the loop, it looks
    // before them at each turn.
    static void ExitWhenReached(std::function<bool()> idleWorkDone = {});

    // Runs the event loop until the first complete paint of what is shown now; false when it
    // did not come within the time.
    static bool WaitForFirstPaint(int timeoutMs);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void customEvent(QEvent* event) override;

private:
    void LoopAboutToWait();
    bool AllShownWindowsPainted() const;

    std::function<void()> FReached;
    std::function<bool()> FReady;
    // Paint events seen so far; a marker posted behind every pending update finds the same count
    // only when nothing was painted in between.
    unsigned long FPaints = 0;
    unsigned long FPaintsAtMarker = 0;
    bool FMarkerPosted = false;
    bool FDone = false;
};

}  // namespace platform
