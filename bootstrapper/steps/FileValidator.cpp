/*
 * Verifies files or payload archives against their checksums and turns the outcome into one
 * Completed signal. Validate runs the check in place, while ValidateAsync gives a copy of the
 * lists to a worker on the thread and relays its signal. Both clear the shared stop flag before
 * they begin, and Check reads it before each file.
 */
#include "bootstrapper/steps/FileValidator.h"

#include "core/log/Log.h"
#include "core/utils/FileChecksum.h"
#include "core/utils/PathUtils.h"

#include <QDir>

namespace BramoInstaller::Bootstrapper {

FileValidator::FileValidator(QList<DataModel::File> files, QString rootFolder)
    : files(std::move(files)), rootFolder(std::move(rootFolder))
{
}

FileValidator::FileValidator(QList<DataModel::Payload> payloads, QString rootFolder)
    : payloads(std::move(payloads)), rootFolder(std::move(rootFolder))
{
}

FileValidator::~FileValidator()
{
    thread.quit();
    // Waits for a running check to return, since the worker must not be deleted while its code is
    // still executing.
    thread.wait();
    worker.reset();
}

void FileValidator::Validate()
{
    stopRequested->store(false);
    Run();
}

void FileValidator::Run()
{
    bool result = false;
    // The file list comes first, then the payloads. With both empty, result stays false and the
    // answer is Error, so an empty list does not count as a passed check.
    if (!files.isEmpty()) {
        result = CheckFiles();
    } else if (!payloads.isEmpty()) {
        result = CheckPayloads();
    } else {
        Core::LogError(QStringLiteral("Nothing to check %1").arg(0));
    }
    if (stopRequested->load()) {
        Q_EMIT Completed(Core::ReturnCode::Cancel);
    } else {
        Q_EMIT Completed(result ? Core::ReturnCode::Success : Core::ReturnCode::Error);
    }
}

bool FileValidator::CheckFiles()
{
    for (const DataModel::File& file : files) {
        // The first mismatch ends the check, so the files after it are not read.
        if (!Check(file.GetFileName(), file.GetCheckSums(), false)) {
            return false;
        }
    }
    return true;
}

bool FileValidator::CheckPayloads()
{
    // A payload archive is about to be unpacked into a program folder: it needs a checksum that vouches
    // for it, where a file-list entry is already vouched for by the signed list.
    for (const DataModel::Payload& payload : payloads) {
        if (!Check(payload.GetFileName(), payload.GetCheckSums(), true)) {
            return false;
        }
    }
    return true;
}

bool FileValidator::Check(const QString& fileName, const QList<DataModel::CheckSum>& checksums, bool required)
{
    if (stopRequested->load()) {
        // This false does not surface as a mismatch, because Run looks at the flag first and
        // reports Cancel.
        return false;
    }
    const QString path = QDir::toNativeSeparators(Core::Utils::CombinePaths(rootFolder, fileName));
    return required ? Core::Utils::VerifyRequiredFileChecksum(path, checksums)
                    : Core::Utils::VerifyFileChecksum(path, checksums);
}

void FileValidator::ValidateAsync()
{
    thread.quit();
    thread.wait();
    worker.reset();
    // Cleared here and not in Run: a Stop that arrives after the thread was started but before Run
    // begins would otherwise be lost.
    stopRequested->store(false);
    // A payload validator has no files, so the empty list picks the matching constructor.
    worker.reset(files.isEmpty() ? new FileValidator(payloads, rootFolder)
                                 : new FileValidator(files, rootFolder));
    worker->stopRequested = stopRequested;
    worker->moveToThread(&thread);
    connect(&thread, &QThread::started, worker.get(), &FileValidator::Run);
    connect(worker.get(), &FileValidator::Completed, this, &FileValidator::Completed);
    connect(worker.get(), &FileValidator::Completed, &thread, &QThread::quit);
    thread.start(QThread::InheritPriority);
}

void FileValidator::Stop()
{
    stopRequested->exchange(true);
}

} // namespace BramoInstaller::Bootstrapper
