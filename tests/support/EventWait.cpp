/*
 * Repeats a condition until it holds or a time limit passes; WaitUntil handles Qt events between
 * checks, while PollUntil only sleeps. Both ask the condition before they look at the clock, so it
 * is checked even with a limit of zero.
 */
#include "tests/support/EventWait.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QThread>

namespace BramoInstaller::TestSupport {

bool WaitUntil(const std::function<bool()>& condition, int timeoutMs)
{
    QElapsedTimer timer;
    timer.start();
    while (!condition()) {
        if (timer.elapsed() > timeoutMs) {
            return condition();
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        // processEvents does not carry out deleteLater by itself, so those deletions are sent
        // separately.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QThread::yieldCurrentThread();
    }
    return true;
}

bool PollUntil(const std::function<bool()>& condition, int timeoutMs)
{
    QElapsedTimer timer;
    timer.start();
    while (!condition()) {
        if (timer.elapsed() > timeoutMs) {
            return condition();
        }
        QThread::msleep(10);
    }
    return true;
}

} // namespace BramoInstaller::TestSupport
