#pragma once

#include <QString>

namespace BramoInstaller::Core::Utils {

/// Measures how long a named piece of work took, in whole seconds of the monotonic clock.
class ExecutionTimer
{
public:
    explicit ExecutionTimer(const QString& name);
    virtual ~ExecutionTimer() = default;

    void StartTimer();
    /// The duration since StartTimer; 0 with a warning when the timer is not running.
    qint64 FinishTimer();
    /// The last finished duration; 0 with a warning when the timer has not finished.
    qint64 GetExecutionTimeSec();
    void Reset();
    /// Renames the timer; an empty name keeps the old one.
    void SetName(const QString& newName);

private:
    bool started = false;
    bool finished = false;
    qint64 startTime = 0;
    qint64 finishTime = 0;
    QString name;
};

} // namespace BramoInstaller::Core::Utils
