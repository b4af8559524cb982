#pragma once
// Running the real event loop in a test until something has happened.

#include <QEventLoop>
#include <QTimer>

#include <functional>

namespace testsupport {

// Runs a real event loop, which waits for messages as the program's does (and so raises the idle
// event), until the condition holds; false when it never did.
inline bool RunLoopUntil(const std::function<bool()>& condition, int timeoutMs = 3000)
{
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (condition())
            loop.quit();
    });
    poll.start(5);
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    loop.exec();
    return condition();
}

}  // namespace testsupport
