#pragma once

#include <QProcess>
#include <QString>

namespace BramoInstaller::TestSupport {

/// A copy of the sleep program placed at a chosen path and running there for the lifetime of the object,
/// so that code looking for processes by executable path finds it. The process is killed on destruction.
class RunningCopy
{
public:
    explicit RunningCopy(const QString& executablePath);
    ~RunningCopy();
    RunningCopy(const RunningCopy&) = delete;
    RunningCopy& operator=(const RunningCopy&) = delete;

    bool Start();
    /// Starts the copy under the account "nobody"; needs root (see CanRunAsAnotherUser).
    bool StartAsAnotherUser();
    static bool CanRunAsAnotherUser();

    /// Whether the copy has ended, waiting up to the given time for it to do so.
    bool EndsWithin(int milliseconds);
    /// Whether the copy ends, waiting as long as a busy machine may need.
    bool Ends();

private:
    bool Place();

    QString path;
    QProcess process;
};

} // namespace BramoInstaller::TestSupport
