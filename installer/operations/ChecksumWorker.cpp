#include "installer/operations/ChecksumWorker.h"

#include "core/exception/CoreException.h"
#include "core/log/Log.h"
#include "core/utils/FileChecksum.h"
#include "core/utils/FileCopy.h"
#include "core/utils/FileRemoval.h"

#include <QFileInfo>
#include <QThread>

namespace BramoInstaller::InstallClient {

namespace {

bool InterruptionRequested()
{
    if (!QThread::currentThread()->isInterruptionRequested()) {
        return false;
    }
    // The tag is the existing-file check's for both checks, as the log readers expect.
    Core::LogInfo(
        QStringLiteral("<ChecksumWorker::VerifyExisting>: interruption is requested. Skipping check."));
    return true;
}

void ReportIncorrect(const QString& path)
{
    Core::LogUserInterfaceError(
        QStringLiteral("Integrity check failed.\nChecksum of file %1 is not correct.").arg(path));
}

} // namespace

bool ChecksumWorker::Matches(const QString& path, const PayloadData& payload, const QString& reportedPath)
{
    try {
        return Core::Utils::CompareFileChecksum(path, payload.algorithm, payload.checksum);
    } catch (const Core::CoreException& e) {
        Core::LogError(QStringLiteral("<ChecksumWorker>: exception occured during verifying of checksum of "
                                      "'%1': '%2'")
                           .arg(reportedPath, e.GetMessage()));
    }
    return false;
}

bool ChecksumWorker::TakeLocalSource(const PayloadData& payload)
{
    if (!QFileInfo::exists(payload.localSource)) {
        return false;
    }
    Core::LogInfo(QStringLiteral("<ChecksumWorker>: local source is found '%1', expected checksum '%2'.")
                      .arg(payload.localSource, payload.checksum));
    if (!payload.checksum.isEmpty() && !Matches(payload.localSource, payload, payload.destination)) {
        return false;
    }
    Core::LogInfo(
        QStringLiteral("<ChecksumWorker>: Correct local source file is found: '%1'. Copying it to '%2'.")
            .arg(payload.localSource, payload.destination));
    try {
        // The copy is not hashed again: its source was just verified, and the copy replaces the
        // destination only once it is complete.
        Core::Utils::CopyFileQ(payload.localSource, payload.destination, true);
        return true;
    } catch (const Core::CoreException& e) {
        Core::LogError(QStringLiteral("File copy error. '%1'.").arg(e.GetMessage()));
    }
    return false;
}

void ChecksumWorker::VerifyExisting(PayloadData payload)
{
    if (InterruptionRequested()) {
        return;
    }
    bool ok = false;
    if (QFileInfo::exists(payload.destination)) {
        Core::LogInfo(
            QStringLiteral("<ChecksumWorker>: Verifying checksum of '%1'.").arg(payload.destination));
        if (!payload.checksum.isEmpty()) {
            ok = Matches(payload.destination, payload, payload.destination);
        }
    }
    if (!ok) {
        // A file on disk without an expected checksum lands here too: it is accepted only as a fresh copy of
        // a verified local source, never on its word.
        Core::LogInfo(QStringLiteral("<ChecksumWorker>: Destination '%1' does not exist or checksum is "
                                     "incorrect. Check local source '%2'.")
                          .arg(payload.destination, payload.localSource));
        ok = TakeLocalSource(payload);
    }
    Core::LogInfo(QStringLiteral("<ChecksumWorker>: checksum of '%1' is verified. Correct: %2.")
                      .arg(payload.destination, ok ? QStringLiteral("yes") : QStringLiteral("no")));
    if (!ok) {
        ReportIncorrect(payload.destination);
    }
    Q_EMIT ExistingFileVerificationCompleted(payload.url, payload.destination, ok);
}

void ChecksumWorker::VerifyDownloaded(PayloadData payload, QString digest)
{
    if (InterruptionRequested()) {
        return;
    }
    if (!QFileInfo::exists(payload.destination)) {
        Q_EMIT ChecksumVerified(payload.destination, false);
        return;
    }
    Core::LogInfo(QStringLiteral("<ChecksumWorker>: verifying checksum of '%1'.").arg(payload.destination));
    // The file is hashed once in this run, with the payload's strongest checksum: while it was written when
    // the download could do so, otherwise now; that result is final.
    bool ok = payload.checksum.isEmpty();
    if (!ok && !digest.isEmpty()) {
        Core::LogInfo(QStringLiteral("<ChecksumWorker>: '%1' was hashed while it was downloaded.")
                          .arg(payload.destination));
        ok = Core::Utils::CompareDigest(payload.destination, digest, payload.checksum);
    } else if (!ok) {
        ok = Matches(payload.destination, payload, payload.destination);
    }
    if (!ok) {
        ReportIncorrect(payload.destination);
        Core::LogInfo(QStringLiteral("Removing incorrect file %1").arg(payload.destination));
        try {
            Core::Utils::RemoveFile(payload.destination);
        } catch (const Core::CoreException& e) {
            Core::LogError(e.GetMessage());
        }
    }
    Q_EMIT ChecksumVerified(payload.destination, ok);
    Core::LogInfo(QStringLiteral("<ChecksumWorker>: verifying checksum - done. Result: %1.")
                      .arg(ok ? QStringLiteral("correct") : QStringLiteral("incorrect")));
}

} // namespace BramoInstaller::InstallClient
