#pragma once

#include <QCoreApplication>
#include <QDeadlineTimer>

#include <thread>

namespace vardelto {

// How long a test waits for something that should come at once; far past any real delay.
inline constexpr int kTestWaitMs = 30'000;

// Lets the events run until `done()` holds. False when the deadline passed first, so a signal
// that never comes fails the test instead of hanging the run.
template <typename Done> bool waitUntil(Done done, int timeoutMs = kTestWaitMs) {
    const QDeadlineTimer deadline(timeoutMs);
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return true;
}

// The same for a condition another thread makes true, without an event loop.
template <typename Done> bool waitWithoutEvents(Done done, int timeoutMs = kTestWaitMs) {
    const QDeadlineTimer deadline(timeoutMs);
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        std::this_thread::yield();
    }
    return true;
}

} // namespace vardelto
