#pragma once

#include "core/manifest/CheckSum.h"

#include <QList>
#include <QPointer>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <functional>

namespace BramoInstaller::InstallClient::Operations {

class IOperation;

/// Starts one run of the package manager for an operation: an argument list (never a shell), output
/// collected as UTF-8, the end reported through a queued call, and the program started only from the
/// bytes its checksum vouched for.
class PackageManagerLauncher
{
public:
    enum class Result
    {
        Started,
        /// A run of this operation is still going; nothing was done.
        AlreadyRunning,
        /// The program is missing or not executable (logged).
        NotCreated,
        /// The checksum did not match or the child did not start (logged).
        NotVerified,
    };

    struct Request
    {
        QString program;
        QStringList arguments;
        QList<DataModel::CheckSum> checksums;
        /// Receives the output while the child runs; must outlive it (a member of the owner).
        QString* output = nullptr;
        /// Called with the created, unstarted process; may be empty.
        std::function<void(QProcess&)> prepare;
        /// Called on the owner's thread once the child ended.
        std::function<void(int exitCode, QProcess::ExitStatus status)> finished;
    };

    /// The process is parented to the owner and deletes itself after it finished; process tracks it.
    static Result Launch(QObject& owner, QPointer<QProcess>& process, const Request& request);
    /// Launch with the operation's package-manager path and checksums, its output collected into output;
    /// true when a child was started or still runs, false when the operation must report Fail.
    static bool LaunchFor(IOperation& operation, QPointer<QProcess>& process, const QStringList& arguments,
                          QString& output, std::function<void(QProcess&)> prepare,
                          std::function<void(int exitCode, QProcess::ExitStatus status)> finished);
};

} // namespace BramoInstaller::InstallClient::Operations
