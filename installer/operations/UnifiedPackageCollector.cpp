/*
 * Turns a list of package requests into one list of files for the payload collector, and the
 * results per file back into one verdict per package. Start builds a PackageEntry for each request
 * and lets AddFile index the entries by destination path; FileChecked looks up the path, strikes
 * it off each entry that needs it and reports a package when its entry has a verdict. Packages
 * without files are reported by a queued call. Finished comes when the count of processed files
 * reaches total, or on a stop or suppressed downloads.
 */
#include "installer/operations/UnifiedPackageCollector.h"

#include "core/exception/CoreException.h"
#include "core/log/Log.h"
#include "core/manifest/UnifiedPackageManifest.h"
#include "core/utils/FileChecksum.h"
#include "core/utils/FileSignature.h"
#include "core/utils/PathUtils.h"

#include <QDir>
#include <QFile>
#include <QTimer>

namespace BramoInstaller::InstallClient {

namespace {

const QString manifestFileName = QStringLiteral("manifest.json");

/// The payload's name below folder as the collector stores it; the cleaned name alone without a folder.
QString JoinBelow(const QString& folder, const QString& cleanedName)
{
    // Without this, a leading slash would turn a bare name into a path from the root.
    if (folder.isEmpty()) {
        return cleanedName;
    }
    // One spelling for each path lets the callers compare paths as plain strings. On Windows,
    // C:/pkg/ and a.cab give C:\pkg\a.cab, with the doubled slash gone.
    return QDir::toNativeSeparators(QDir::cleanPath(folder + QLatin1Char('/') + cleanedName));
}

int StatusOf(const QStringList& pending, const QStringList& failed)
{
    // One bad file settles the package, even with others still pending. 0 means no verdict yet, so
    // neither enum value may be 0.
    if (!failed.isEmpty()) {
        return static_cast<int>(UnifiedPackageIntegrityStatus::Incorrect);
    }
    return pending.isEmpty() ? static_cast<int>(UnifiedPackageIntegrityStatus::Correct) : 0;
}

} // namespace

int UnifiedPackageCollector::PackageEntry::Check(const QString& path, bool ok)
{
    Core::LogInfo(QStringLiteral("File checked '%1', status %2.")
                      .arg(path, ok ? QStringLiteral("ok") : QStringLiteral("invalid")));
    // The path must be spelled as the destination was stored in AddFile; one that is not pending
    // changes nothing here. With a and b pending, a good a gives 0 and a good b then gives
    // Correct.
    const qsizetype removed = pending.removeAll(path);
    if (!ok) {
        for (qsizetype i = 0; i < removed; ++i) {
            failed.append(path);
        }
    }
    return StatusOf(pending, failed);
}

UnifiedPackageCollector::UnifiedPackageCollector(Core::DownloadManager::IDownloadManager* downloadManager)
    : QObject(nullptr), collector(downloadManager)
{
    qRegisterMetaType<UnifiedPackageIntegrityStatus>("UnifiedPackageIntegrityStatus");
}

UnifiedPackageCollector::~UnifiedPackageCollector() = default;

void UnifiedPackageCollector::Start(const QList<PackageCollectionRequest>& requests)
{
    // Meant for one call per object: entries, fileIndex and processed are not reset here, and the
    // executor makes a new collector for each run.
    payloads.clear();
    for (const PackageCollectionRequest& request : requests) {
        auto entry = std::make_unique<PackageEntry>();
        entry->operationId = request.operationId;
        // A request without a manifest gets an empty object id and no payloads; the executor
        // accepts its report only if the operation's object id is empty as well.
        entry->objectId = request.manifest != nullptr ? request.manifest->GetObjectId() : QString();
        // When both folders are the same, the manifest and its signature are already where they
        // belong and are not collected.
        if (request.destinationDirectory != request.localSourceDirectory) {
            AddDiskOnlyFile(manifestFileName, request, *entry);
            AddDiskOnlyFile(Core::Utils::GetSignatureFilePath(manifestFileName), request, *entry);
        }
        AddPayloads(request, *entry);
        // Taken now, because pending also becomes empty once all files of a package have been
        // checked.
        entry->fileLess = entry->pending.isEmpty();
        // fileIndex holds plain pointers to the entries. Moving the unique_ptr leaves the entry
        // itself at its address.
        entries.push_back(std::move(entry));
    }
    ConnectCollector();
    // Set before the collector starts, as FileChecked compares its count with it.
    total = static_cast<int>(payloads.size());
    collector.Start(payloads);
    // Queued, so the executor sees these reports only after its own Start has finished.
    QTimer::singleShot(0, this, &UnifiedPackageCollector::ReportFileLessPackages);
}

void UnifiedPackageCollector::ReportFileLessPackages()
{
    if (stopped) {
        return;
    }
    for (const std::unique_ptr<PackageEntry>& entry : entries) {
        // No file result will ever name such a package: it is complete now. A package whose files were
        // all checked before this ran has had its report with the last of them.
        if (entry->fileLess) {
            Core::LogInfo(QStringLiteral("<UnifiedPackageCollector>: '%1' has no files to collect.")
                              .arg(entry->objectId));
            Q_EMIT UnifiedPackageProcessed(entry->operationId, entry->objectId,
                                           UnifiedPackageIntegrityStatus::Correct);
        }
    }
    // With no payloads no file result arrives, so the end is reported here. stopped is read again
    // because a receiver of the reports above may have called Stop, which has already sent
    // Finished.
    if (total == 0 && !stopped) {
        Core::LogInfo(QStringLiteral("<UnifiedPackageCollector>: 0 files of 0 are processed."));
        Q_EMIT Finished(ExecutionStatus::Success);
    }
}

void UnifiedPackageCollector::ConnectCollector()
{
    connect(&collector, &PayloadCollector::ChecksumVerified, this, &UnifiedPackageCollector::FileChecked);
    connect(&collector, &PayloadCollector::DownloadProgress, this,
            &UnifiedPackageCollector::DownloadProgress);
    connect(&collector, &PayloadCollector::DownloadRetrying, this,
            &UnifiedPackageCollector::DownloadRetrying);
    connect(&collector, &PayloadCollector::FileIntegrityCheckProgress, this,
            &UnifiedPackageCollector::FileIntegrityCheckProgress);
    connect(&collector, &PayloadCollector::DownloadSuppressed, this, &UnifiedPackageCollector::Finished);
    connect(&collector, &PayloadCollector::ConnectionError, this, [this] {
        // Set before the signal, so that a receiver may call Resume at once; Resume refuses while
        // interrupted is false.
        interrupted = true;
        Q_EMIT ConnectionError();
    });
    connect(&collector, &PayloadCollector::PayloadDownloadFailed, this,
            [this](const QString& url, int httpStatus) {
                interrupted = true;
                Core::LogInfo(QStringLiteral("<UnifiedPackageCollector>: Payload failed file '%1'").arg(url));
                Q_EMIT PayloadDownloadFailed(url, httpStatus);
            });
}

void UnifiedPackageCollector::AddFile(const PayloadData& data, PackageEntry& entry)
{
    // Tested before the lookup below, which creates the key. A file that two packages share is
    // collected once, with the data of the package that came first, and its one result counts for
    // both.
    if (!fileIndex.contains(data.destination)) {
        payloads.append(data);
    }
    if (!entry.pending.contains(data.destination)) {
        entry.pending.append(data.destination);
    }
    QList<PackageEntry*>& needers = fileIndex[data.destination];
    if (!needers.contains(&entry)) {
        needers.append(&entry);
    }
    Core::LogInfo(QStringLiteral("<UnifiedPackageCollector>: '%1' added for payload processing.")
                      .arg(data.destination));
}

void UnifiedPackageCollector::AddDiskOnlyFile(const QString& name, const PackageCollectionRequest& request,
                                              PackageEntry& entry)
{
    // No url, size or checksum is set: such a file can only come from the local source folder.
    PayloadData data;
    data.localSource = Core::Utils::CombinePaths(request.localSourceDirectory, name);
    data.destination = Core::Utils::CombinePaths(request.destinationDirectory, name);
    data.algorithm = Core::ChecksumAlgorithm::sha384;
    AddFile(data, entry);
}

void UnifiedPackageCollector::AddPayloads(const PackageCollectionRequest& request, PackageEntry& entry)
{
    Core::LogInfo(QStringLiteral("<UnifiedPackageCollector>: Package collecting: start payloads section "
                                 "processing of '%1'.")
                      .arg(entry.objectId));
    if (request.manifest == nullptr) {
        return;
    }
    if (request.withoutPayloads) {
        Core::LogInfo(QStringLiteral("<UnifiedPackageCollector>: '%1' needs none of its payloads: its "
                                     "removal reads its extracted-file list.")
                          .arg(entry.objectId));
        return;
    }
    for (const DataModel::Payload& payload : request.manifest->GetPayloads()) {
        if (request.cacheOnly && !payload.GetCache()) {
            Core::LogInfo(
                QStringLiteral("Skipping '%1', because we collect only cache data, but this payload is "
                               "not cache.")
                    .arg(payload.GetFileName()));
            continue;
        }
        AddPayload(payload, request, entry);
    }
}

void UnifiedPackageCollector::AddPayload(const DataModel::Payload& payload,
                                         const PackageCollectionRequest& request, PackageEntry& entry)
{
    // The manifest readers accept only names that stay inside the package's folders.
    const QString cleanedName = QDir::toNativeSeparators(QDir::cleanPath(payload.GetFileName()));
    PayloadData data;
    data.url = payload.GetUrl();
    data.destination = JoinBelow(request.destinationDirectory, cleanedName);
    data.size = payload.GetSize();
    Core::LogInfo(
        QStringLiteral("Payload '%1' to '%2'.").arg(payload.GetFileName(), request.destinationDirectory));
    // Without a source folder there is nothing to look in: a bare name would be looked up in the working
    // directory.
    if (!request.localSourceDirectory.isEmpty()) {
        const QString candidate = JoinBelow(request.localSourceDirectory, cleanedName);
        // A file is not its own source: it would only be hashed a second time.
        if (candidate != data.destination && QFile::exists(candidate)) {
            data.localSource = candidate;
            Core::LogInfo(
                QStringLiteral("<UnifiedPackageCollector>: payload local source '%1'.").arg(candidate));
        }
    }
    const QList<DataModel::CheckSum> checksums = payload.GetCheckSums();
    if (const DataModel::CheckSum* strongest = Core::Utils::GetStrongestCheckSum(checksums)) {
        data.checksum = strongest->GetValue();
        data.algorithm = strongest->GetAlgorithm();
        // Called after localSource is set, since the copies are compared with it.
        AddCachedCopies(request, cleanedName, data);
    } else {
        data.algorithm = Core::ChecksumAlgorithm::sha384;
    }
    AddFile(data, entry);
}

void UnifiedPackageCollector::AddCachedCopies(const PackageCollectionRequest& request,
                                              const QString& cleanedName, PayloadData& data)
{
    // A cached copy can only be told right by its digest, so only payloads with a checksum have them.
    for (const QString& folder : request.cachedCopyDirectories) {
        const QString copy = JoinBelow(folder, cleanedName);
        if (copy != data.destination && copy != data.localSource && !data.cachedCopies.contains(copy) &&
            QFile::exists(copy)) {
            data.cachedCopies.append(copy);
            Core::LogInfo(QStringLiteral("<UnifiedPackageCollector>: payload cached copy '%1'.").arg(copy));
        }
    }
    if (!request.mendedDirectory.isEmpty()) {
        const QString copy = JoinBelow(request.mendedDirectory, cleanedName);
        // Unlike the cached copies, this one is not compared with localSource or cachedCopies, so
        // the same file may stand in both lists.
        if (copy != data.destination && QFile::exists(copy)) {
            data.copiesToMend.append(copy);
        }
    }
}

void UnifiedPackageCollector::FileChecked(QString path, bool ok)
{
    // Results that arrive while a download failure or a lost connection holds the collection are kept:
    // dropping them would leave the resumed collection short of its total for good.
    if (stopped) {
        Core::LogInfo(QStringLiteral("<UnifiedPackageCollector::FileChecked>: cancelled."));
        return;
    }
    Core::LogInfo(QStringLiteral("<UnifiedPackageCollector>: '%1' is checked. Ok - %2.")
                      .arg(path, ok ? QStringLiteral("true") : QStringLiteral("false")));
    const auto found = fileIndex.constFind(path);
    if (found != fileIndex.constEnd()) {
        for (PackageEntry* entry : found.value()) {
            const int status = entry->Check(path, ok);
            if (status != 0) {
                Q_EMIT UnifiedPackageProcessed(entry->operationId, entry->objectId,
                                               static_cast<UnifiedPackageIntegrityStatus>(status));
            }
        }
    }
    // Counted by file, not by package, and also for a path that no package needs.
    ++processed;
    Core::LogInfo(
        QStringLiteral("<UnifiedPackageCollector>: %1 files of %2 are processed.").arg(processed).arg(total));
    // Comes after the package reports above: the executor rolls back when the collector ends while
    // the current operation is still not ready.
    if (processed == total) {
        Q_EMIT Finished(ExecutionStatus::Success);
    }
}

void UnifiedPackageCollector::Stop()
{
    Core::LogInfo(QStringLiteral("<UnifiedPackageCollector>: stop."));
    if (stopped) {
        Core::LogWarning(
            QStringLiteral("<UnifiedPackageCollector>: can not stop, collecting is already cancelled"));
    } else {
        // Also when a failure holds the collection: its paused download is cancelled with it.
        collector.Stop();
        stopped = true;
        interrupted = true;
    }
    // Also sent after a normal end or a second stop: the executor relies on it to turn a waiting
    // run back, and ignores it once it is rolling back.
    Q_EMIT Finished(ExecutionStatus::Cancel);
}

void UnifiedPackageCollector::Resume()
{
    Core::LogInfo(QStringLiteral("<UnifiedPackageCollector>: resume."));
    // Only a connection error, a failed download or a stop sets interrupted; without one of them
    // the collection is still running or has ended.
    if (!interrupted) {
        Core::LogWarning(
            QStringLiteral("<UnifiedPackageCollector>: can not resume, collecting is not stopped"));
        return;
    }
    collector.Resume();
    interrupted = false;
}

} // namespace BramoInstaller::InstallClient
