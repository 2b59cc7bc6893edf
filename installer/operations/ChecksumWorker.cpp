/*
 * Decides whether a payload's file at its destination can be used, and reports the verdict by
 * signal. VerifyExisting tries the destination, then the local source, then the cached copies, and
 * stops at the first that serves. VerifyDownloaded judges only the file just fetched and removes
 * it when it is wrong. Both finish a good result with MendCopies, which uses the destination as
 * its source and therefore must come after the verdict.
 */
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
    // A true answer makes the slots return at once without emitting, so an interrupted check sends
    // no result to wait for.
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
        // An exception from the comparison is turned into false, so callers treat a file that
        // could not be checked like one with the wrong content and go on to their next choice.
        return Core::Utils::CompareFileChecksum(path, payload.algorithm, payload.checksum);
    } catch (const Core::CoreException& e) {
        Core::LogError(QStringLiteral("<ChecksumWorker>: exception occured during verifying of checksum of "
                                      "'%1': '%2'")
                           .arg(reportedPath, e.GetMessage()));
    }
    return false;
}

// A missing source, a mismatch and a failed copy all give the same false; the caller learns only
// that this source did not serve.
bool ChecksumWorker::TakeCopy(const QString& source, const PayloadData& payload, const QString& kind)
{
    if (!QFileInfo::exists(source)) {
        return false;
    }
    Core::LogInfo(QStringLiteral("<ChecksumWorker>: %3 is found '%1', expected checksum '%2'.")
                      .arg(source, payload.checksum, kind));
    if (!payload.checksum.isEmpty() && !Matches(source, payload, payload.destination)) {
        return false;
    }
    Core::LogInfo(QStringLiteral("<ChecksumWorker>: Correct %3 file is found: '%1'. Copying it to '%2'.")
                      .arg(source, payload.destination, kind));
    try {
        // The copy is not hashed again: its source was just verified, and the copy replaces the
        // destination only once it is complete.
        Core::Utils::CopyFileQ(source, payload.destination, true);
        return true;
    } catch (const Core::CoreException& e) {
        Core::LogError(QStringLiteral("File copy error. '%1'.").arg(e.GetMessage()));
    }
    return false;
}

QString ChecksumWorker::TakeCachedCopy(const PayloadData& payload)
{
    // A copy is taken on its digest alone, never on its word.
    if (payload.checksum.isEmpty()) {
        // An empty string means that no copy was taken, which is how VerifyExisting reads it.
        return QString();
    }
    // The list order is the order of preference. A copy that matches but cannot be copied is
    // passed over, and the next one is tried.
    for (const QString& copy : payload.cachedCopies) {
        if (TakeCopy(copy, payload, QStringLiteral("cached copy"))) {
            return copy;
        }
    }
    return QString();
}

void ChecksumWorker::MendCopies(const PayloadData& payload, const QString& knownGood)
{
    for (const QString& copy : payload.copiesToMend) {
        // The hash comes last because it is the costly test. A copy that does not exist is
        // skipped, so mending replaces files but does not create them.
        if (copy == knownGood || !QFileInfo::exists(copy) || Matches(copy, payload, copy)) {
            continue;
        }
        Core::LogInfo(QStringLiteral("<ChecksumWorker>: cached copy '%1' is not correct. Replacing it with "
                                     "'%2'.")
                          .arg(copy, payload.destination));
        try {
            Core::Utils::CopyFileQ(payload.destination, copy, true);
        } catch (const Core::CoreException& e) {
            // A copy that cannot be replaced is only logged: the remaining ones still get their
            // turn, and the verdict on the destination is unaffected.
            Core::LogError(QStringLiteral("File copy error. '%1'.").arg(e.GetMessage()));
        }
    }
}

void ChecksumWorker::VerifyExisting(PayloadData payload)
{
    if (InterruptionRequested()) {
        return;
    }
    // Suppose the destination is damaged, the local source is missing and the second of two cached
    // copies matches. That copy replaces the destination and becomes knownGood, ok turns true, and
    // if both copies are to be mended, the first is hashed and replaced while the second is
    // skipped.
    bool ok = false;
    QString knownGood;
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
        ok = TakeCopy(payload.localSource, payload, QStringLiteral("local source"));
        if (ok) {
            // Remembered so that MendCopies does not hash the same file again if it is also listed
            // there. It stays empty when the destination itself was right.
            knownGood = payload.localSource;
        } else {
            knownGood = TakeCachedCopy(payload);
            ok = !knownGood.isEmpty();
        }
    }
    // Without an expected checksum there is nothing to measure the copies against, so they are
    // left alone.
    if (ok && !payload.checksum.isEmpty()) {
        MendCopies(payload, knownGood);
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
        // A file that is not there is reported as failed without the integrity message, and there
        // is nothing to remove.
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
        // Removal comes before the signal, so a receiver of the failed result normally finds no
        // file at this path. If removal fails, the error is logged and the result is still sent.
        try {
            Core::Utils::RemoveFile(payload.destination);
        } catch (const Core::CoreException& e) {
            Core::LogError(e.GetMessage());
        }
    }
    if (ok && !payload.checksum.isEmpty()) {
        // No copy served as a source here, so knownGood is empty and each existing copy is hashed.
        MendCopies(payload, QString());
    }
    Q_EMIT ChecksumVerified(payload.destination, ok);
    Core::LogInfo(QStringLiteral("<ChecksumWorker>: verifying checksum - done. Result: %1.")
                      .arg(ok ? QStringLiteral("correct") : QStringLiteral("incorrect")));
}

} // namespace BramoInstaller::InstallClient
