/*
 * Keeps a start and a finish second from the steady clock, plus two flags that tell whether the
 * pair can be used. StartTimer arms the timer, FinishTimer takes the difference and disarms it,
 * and GetExecutionTimeSec gives out the same difference until the next StartTimer or Reset.
 */
#include "core/utils/ExecutionTimer.h"

#include "core/log/Log.h"

#include <chrono>

namespace BramoInstaller::Core::Utils {

namespace {

qint64 NowSeconds()
{
    // The cast drops the fraction at each reading, so a run from 10.9 to 11.1 counts as 1 second
    // and one from 10.1 to 10.9 as 0.
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

} // namespace

ExecutionTimer::ExecutionTimer(const QString& name) : name(name) {}

void ExecutionTimer::StartTimer()
{
    started = true;
    finished = false;
    startTime = finishTime = NowSeconds();
}

qint64 ExecutionTimer::FinishTimer()
{
    if (!started) {
        LogWarning(
            QStringLiteral("ExecutionTimer '%1' <FinishTimer> called before starting timer").arg(name));
        return 0;
    }
    finishTime = NowSeconds();
    started = false;
    finished = true;
    return finishTime - startTime;
}

qint64 ExecutionTimer::GetExecutionTimeSec()
{
    if (!finished) {
        LogWarning(
            QStringLiteral("ExecutionTimer '%1' <GetExecutionTimeSec> called without finish").arg(name));
        return 0;
    }
    const qint64 duration = finishTime - startTime;
    if (duration < 0) {
        LogWarning(
            QStringLiteral("ExecutionTimer '%1' <GetExecutionTimeSec> returned negative value").arg(name));
    }
    return duration;
}

void ExecutionTimer::Reset()
{
    started = finished = false;
    startTime = finishTime = 0;
}

void ExecutionTimer::SetName(const QString& newName)
{
    if (!newName.isEmpty()) {
        name = newName;
    }
}

} // namespace BramoInstaller::Core::Utils
