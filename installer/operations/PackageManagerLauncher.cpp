/*
 * Wires up a child process completely before starting it, so that neither its output nor its end
 * can be missed. LaunchFor fills a Request from the operation and reduces the result to a bool;
 * Launch does the work, and the caller's QPointer serves as the guard against a second run.
 */
#include "installer/operations/PackageManagerLauncher.h"

#include "core/log/Log.h"
#include "core/utils/Process.h"
#include "installer/operations/IOperation.h"
#include "installer/operations/VerifiedProgramStart.h"

namespace BramoInstaller::InstallClient::Operations {

PackageManagerLauncher::Result PackageManagerLauncher::Launch(QObject& owner, QPointer<QProcess>& process,
                                                              const Request& request)
{
    // The pointer turns null only when the process object is deleted, which happens after the
    // finished callback; a launch made from within that callback is therefore still skipped.
    if (process) {
        Core::LogWarning(QStringLiteral("Operation is already started. Skip this run."));
        return Result::AlreadyRunning;
    }
    request.output->clear();
    QProcess* created = Core::Utils::CreateProcess(request.program, request.arguments, QStringLiteral("./"));
    if (created == nullptr) {
        return Result::NotCreated;
    }
    // Parented, so a child still running when its operation goes away is ended with it.
    created->setParent(&owner);
    process = created;
    if (request.prepare) {
        request.prepare(*created);
    }
    // The lambdas copy the pointer and the callback because the request may be gone before the
    // child ends, as LaunchFor's local one is.
    QString* output = request.output;
    QObject::connect(created, &QProcess::readyReadStandardOutput, &owner,
                     [created, output] { *output += QString::fromUtf8(created->readAllStandardOutput()); });
    const auto finished = request.finished;
    QObject::connect(
        created, &QProcess::finished, &owner,
        [created, output, finished](int exitCode, QProcess::ExitStatus status) {
            // Whatever the child wrote after the last readyRead.
            *output += QString::fromUtf8(created->readAllStandardOutput());
            finished(exitCode, status);
        },
        Qt::QueuedConnection);
    // Connected after the callback above, so the queued deletion comes after the last read from
    // the process.
    QObject::connect(created, &QProcess::finished, created, &QObject::deleteLater, Qt::QueuedConnection);
    if (!VerifiedProgramStart::Start(*created, request.program, request.checksums)) {
        Core::LogError(
            QStringLiteral("Mervik is missing or corrupted.\nFailed to validate integrity of package "
                           "manager executable file %1, checksum is incorrect or file is missing.")
                .arg(request.program));
        // A process that never started emits no finished signal, so the deletion connected above
        // would not run.
        created->deleteLater();
        return Result::NotVerified;
    }
    return Result::Started;
}

bool PackageManagerLauncher::LaunchFor(
    IOperation& operation, QPointer<QProcess>& process, const QStringList& arguments, QString& output,
    std::function<void(QProcess&)> prepare,
    std::function<void(int exitCode, QProcess::ExitStatus status)> finished)
{
    Request request;
    request.program = operation.GetPackageManagerPath();
    request.arguments = arguments;
    request.checksums = operation.GetPackageManagerChecksums();
    request.output = &output;
    request.prepare = std::move(prepare);
    request.finished = std::move(finished);
    const Result result = Launch(operation, process, request);
    // AlreadyRunning counts as true although this call's callbacks are dropped: the earlier run
    // reports its own end.
    return result == Result::Started || result == Result::AlreadyRunning;
}

} // namespace BramoInstaller::InstallClient::Operations
