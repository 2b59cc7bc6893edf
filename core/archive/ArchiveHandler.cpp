/*
 * Runs extraction, in-memory decompression and listing, each in a blocking and an asynchronous
 * form that share one routine and differ in the async flag. An operation first goes through
 * ResetState, then reaches ExtractWithFilter, ExtractFromMemory or ListEntries, directly or on the
 * worker thread. Those routines turn the exceptions they catch into status and errorMessage, which
 * is where callers find a failure. The journal records changes on disk for Rollback, while the
 * files list and the memory content each have a mutex because the worker replaces them. With async
 * set, Completed is emitted at the end.
 */
#include "core/archive/ArchiveHandler.h"

#include "core/archive/ArchiveFailure.h"
#include "core/archive/EntryExtractor.h"
#include "core/archive/FileArchiveIterator.h"
#include "core/archive/MemoryArchiveIterator.h"
#include "core/exception/CoreException.h"
#include "core/exception/MalformedPackageException.h"
#include "core/log/Log.h"

#include <QDir>
#include <QFile>
#include <QMutexLocker>

#include <archive.h>

namespace BramoInstaller::Core::Archive {

namespace {

template <typename... Args> void LogDebugFormatted(const char* format, const Args&... args)
{
    Log::Instance().WriteFormatted(LogLevel::Debug, false, QString::fromLatin1(format), args...);
}

// Gives each name an empty target. Duplicate names collapse into one key, and an empty list gives
// the empty mapping that Extract uses for a whole archive.
QMap<QString, QString> MappingOf(const QList<QString>& files)
{
    QMap<QString, QString> mapping;
    for (const QString& file : files) {
        mapping.insert(file, QString());
    }
    return mapping;
}

} // namespace

ArchiveHandler::ArchiveHandler()
{
    // Completed carries a ReturnCode from the worker thread, and a queued connection can only
    // deliver types known to the meta-object system.
    qRegisterMetaType<ReturnCode>();
}

ArchiveHandler::~ArchiveHandler()
{
    // The worker uses this object's members, so it must end before they are destroyed. Nothing is
    // interrupted here: a running operation is waited for to its end.
    WaitForWorker();
}

void ArchiveHandler::ExtractAsync(const QString& archive, const QString& destination)
{
    ExtractFilesAsync({}, archive, destination);
}

void ArchiveHandler::ExtractFileAsync(const QString& file, const QString& archive, const QString& destination)
{
    ExtractFilesAsync({file}, archive, destination);
}

void ArchiveHandler::ExtractFilesAsync(const QList<QString>& files, const QString& archive,
                                       const QString& destination)
{
    LogDebugFormatted("ExtractFilesAsync: started for {} ", archive);
    // Runs on the calling thread, which therefore blocks while an earlier asynchronous operation
    // is still at work.
    ResetState();
    // The arguments are captured by copy because the caller's references may be gone when the
    // worker reads them.
    StartAsync([this, mapping = MappingOf(files), archive, destination] {
        ExtractWithFilter(mapping, archive, destination, true);
    });
}

void ArchiveHandler::ExtractFilesWithMappingAsync(const QMap<QString, QString>& mapping,
                                                  const QString& archive)
{
    LogDebugFormatted("ExtractFilesWithMappingAsync: started for {} ", archive);
    ResetState();
    // The empty destination makes ExtractWithFilter skip creating a folder and work from the
    // current directory.
    StartAsync([this, mapping, archive] { ExtractWithFilter(mapping, archive, QString(), true); });
}

void ArchiveHandler::ExtractToMemoryAsync(const QByteArray& data)
{
    LogDebugFormatted("ExtractToMemoryAsync: started");
    ResetState();
    StartAsync([this, data] { ExtractFromMemory(data, QString(), true); });
}

void ArchiveHandler::ExtractToFSAsync(const QByteArray& data, const QString& path)
{
    LogDebugFormatted("ExtractToFSAsync: started");
    ResetState();
    StartAsync([this, data, path] { ExtractFromMemory(data, path, true); });
}

void ArchiveHandler::ReadContentAsync(const QString& archive)
{
    LogDebugFormatted("ReadContentAsync: started for {} ", archive);
    ResetState();
    StartAsync([this, archive] { ListEntries(archive, true); });
}

void ArchiveHandler::Extract(const QString& archive, const QString& destination)
{
    ExtractFiles({}, archive, destination);
}

void ArchiveHandler::ExtractFile(const QString& file, const QString& archive, const QString& destination)
{
    ExtractFiles({file}, archive, destination);
}

void ArchiveHandler::ExtractFiles(const QList<QString>& files, const QString& archive,
                                  const QString& destination)
{
    LogDebugFormatted("ExtractFiles: started for {} ", archive);
    ResetState();
    ExtractWithFilter(MappingOf(files), archive, destination, false);
}

void ArchiveHandler::ExtractFilesWithMapping(const QMap<QString, QString>& mapping, const QString& archive)
{
    LogDebugFormatted("ExtractFilesWithMapping: started for {} ", archive);
    ResetState();
    ExtractWithFilter(mapping, archive, QString(), false);
}

void ArchiveHandler::ExtractToMemory(const QByteArray& data)
{
    LogDebugFormatted("ExtractToMemory: started");
    ResetState();
    ExtractFromMemory(data, QString(), false);
}

void ArchiveHandler::ExtractToFS(const QByteArray& data, const QString& path)
{
    LogDebugFormatted("ExtractToFS: started");
    ResetState();
    ExtractFromMemory(data, path, false);
}

void ArchiveHandler::ReadContent(const QString& archive)
{
    LogDebugFormatted("ReadContent: started for {} ", archive);
    ResetState();
    ListEntries(archive, false);
}

void ArchiveHandler::Rollback()
{
    LogDebug(QStringLiteral("Rollback started"));
    journal.Rollback();
    // The undone files are gone from disk, so the list must not name them any longer.
    SetFilesList({});
    LogDebug(QStringLiteral("Rollback finished"));
}

QList<QString> ArchiveHandler::GetFilesList()
{
    // The copy is made under the lock, so the caller's list does not change when the worker
    // replaces filesList.
    const QMutexLocker lock(&filesMutex);
    return filesList;
}

QByteArray ArchiveHandler::GetMemoryContent()
{
    const QMutexLocker lock(&memoryMutex);
    return memoryContent;
}

ReturnCode ArchiveHandler::GetStatus()
{
    return status;
}

QString ArchiveHandler::GetErrorMessage()
{
    return errorMessage;
}

qint64 ArchiveHandler::GetUncompressedSize(const QString& archive)
{
    // Stands apart from the operations: it leaves status, journal and files list alone, and an
    // exception from the iterator goes to the caller.
    FileArchiveIterator entries(archive);
    qint64 total = 0;
    while (entries.Next()) {
        total += entries.GetEntrySize();
    }
    return total;
}

void ArchiveHandler::Interrupt()
{
    // Only raises a flag, which the worker polls. ResetState lowers it again, so an interrupt has
    // no effect on an operation started after it.
    interrupted = true;
}

// Waiting comes first because the old worker still writes the fields cleared below. The memory
// limit and the digest setting are kept from one operation to the next.
void ArchiveHandler::ResetState()
{
    // The previous operation is over: what it replaced is no longer needed for a rollback.
    WaitForWorker();
    journal.Commit();
    status = ReturnCode::Success;
    malformed = false;
    errorMessage.clear();
    createdDirectoryPath.clear();
    {
        const QMutexLocker lock(&memoryMutex);
        memoryContent.clear();
    }
    SetFilesList({});
    interrupted = false;
}

bool ArchiveHandler::CreateDestinationDirectory(const QString& destination)
{
    createdDirectoryPath = destination;
    if (!destination.endsWith(QLatin1Char('/')) && !destination.endsWith(QLatin1Char('\\'))) {
        createdDirectoryPath += QLatin1Char('/');
    }
    const QString absolute = QDir::cleanPath(QDir(destination).absolutePath());
    // The missing folders must be recorded before mkpath creates them; afterwards nothing would
    // tell them from folders that were there already, and a rollback could not remove them.
    journal.RecordMissingFolders(absolute);
    if (QDir().mkpath(absolute) && QFileInfo(absolute).isDir()) {
        return true;
    }
    Fail(QStringLiteral("cannot create destination directory %1").arg(destination));
    LogErrorFormatted(QStringLiteral("createDestinationDirectory: {} "), errorMessage);
    journal.Rollback();
    return false;
}

// The mapping is taken by value because RunExtraction works on it and reads what remains as names
// not found.
void ArchiveHandler::ExtractWithFilter(QMap<QString, QString> mapping, const QString& archive,
                                       const QString& destination, bool async)
{
    if (!destination.isEmpty() && !CreateDestinationDirectory(destination)) {
        if (async) {
            // This early return bypasses the emit at the end, so it must report the completion
            // itself.
            Q_EMIT Completed(status, errorMessage);
        }
        return;
    }
    try {
        RunExtraction(mapping, archive, destination.isEmpty() ? QDir::currentPath() : destination, async);
    } catch (const MalformedPackageException& exception) {
        // A malformed package fails like any other error and also sets the flag that IsMalformed
        // answers.
        malformed = true;
        FailExtraction(exception.GetMessage());
    } catch (const CoreException& exception) {
        FailExtraction(exception.GetMessage());
    } catch (const std::exception& exception) {
        FailExtraction(QString::fromLocal8Bit(exception.what()));
    }
    LogDebug(QStringLiteral("extractWithFilter: finished for '%1'.").arg(archive));
    if (async) {
        Q_EMIT Completed(status, errorMessage);
    }
}

void ArchiveHandler::RunExtraction(QMap<QString, QString>& mapping, const QString& archive,
                                   const QString& folder, bool async)
{
    EntryExtractor extractor(journal, folder, digestChecked);
    extractor.Run(
        archive, mapping, [this, async] { return IsInterrupted(async); },
        [this, async](const QString& target, qint64 size) {
            if (async) {
                Q_EMIT ProgressChanged(target, size);
            }
        });
    SetFilesList(extractor.GetWrittenPaths());
    if (extractor.WasStopped()) {
        status = ReturnCode::Cancel;
        // Cancelling leaves errorMessage empty; the status alone tells it from a success.
        Rollback();
    } else if (!mapping.isEmpty()) {
        // Names still in the mapping were requested but not found. If a.txt and b.txt are asked
        // for and only a.txt exists, the operation fails and a.txt is rolled back too.
        const QString message =
            QStringLiteral("extractWithFilter: failed to extract files, requested by filter.");
        LogError(message);
        Fail(message);
        Rollback();
    }
}

void ArchiveHandler::FailExtraction(const QString& message)
{
    Fail(message);
    LogErrorFormatted(
        QStringLiteral("extractWithFilter: exception caught: {}. Please check that destination "
                       "directory has appropriate permissions and quota limit is not reached for "
                       "the user."),
        message);
    Rollback();
}

void ArchiveHandler::ExtractFromMemory(const QByteArray& data, const QString& path, bool async)
{
    try {
        const QByteArray content = Decompress(data, async);
        // Decompress also returns when interrupted, with only part of the data, so the flag is
        // checked again before the content is published.
        if (IsInterrupted(async)) {
            status = ReturnCode::Cancel;
        } else {
            {
                // The inner block releases the lock before the file is written, so
                // GetMemoryContent does not wait for the disk.
                const QMutexLocker lock(&memoryMutex);
                memoryContent = content;
            }
            if (!path.isEmpty()) {
                WriteMemoryContent(path, content);
            }
        }
    } catch (const CoreException& exception) {
        FailMemoryExtraction(exception.GetMessage());
    } catch (const std::exception& exception) {
        FailMemoryExtraction(QString::fromLocal8Bit(exception.what()));
    }
    LogDebug(QStringLiteral("extractFromMem: finished"));
    if (async) {
        Q_EMIT Completed(status, errorMessage);
    }
}

// Joins the data of all entries into one array, without names or boundaries. An interrupt is
// noticed between entries, not inside one.
QByteArray ArchiveHandler::Decompress(const QByteArray& data, bool async)
{
    MemoryArchiveIterator entries(data);
    QByteArray content;
    while (!IsInterrupted(async) && entries.Next()) {
        const void* block = nullptr;
        size_t size = 0;
        la_int64_t offset = 0;
        int result = ARCHIVE_OK;
        while ((result = archive_read_data_block(entries.GetReader(), &block, &size, &offset)) ==
               ARCHIVE_OK) {
            // Checked before appending, so the content never grows past the limit: with a limit of
            // 100 and 90 bytes held, a block of 10 is accepted and one of 11 throws.
            if (content.size() + qint64(size) > memoryLimit) {
                throw CoreException(
                    QStringLiteral("extractFromMem: uncompressed data exceeds the limit of %1 bytes")
                        .arg(memoryLimit));
            }
            content.append(static_cast<const char*>(block), qsizetype(size));
        }
        // The inner loop stops at any result but ARCHIVE_OK, and only the end of the entry is a
        // normal stop; even a warning throws.
        if (result != ARCHIVE_EOF) {
            ThrowArchiveFailure(QStringLiteral("extract_to_memory::archive_read_data"), result,
                                ArchiveErrorText(entries.GetReader()));
        }
    }
    return content;
}

void ArchiveHandler::WriteMemoryContent(const QString& path, const QByteArray& content)
{
    // Must come before the open, which truncates an existing file and would leave the journal
    // nothing to restore.
    journal.PrepareTarget(path, false);
    QFile file(path);
    // The flush pushes buffered bytes out, so that a write error which shows only then still
    // counts as a failure.
    const bool written =
        file.open(QIODevice::WriteOnly) && file.write(content) == content.size() && file.flush();
    file.close();
    if (written) {
        SetFilesList({path});
        return;
    }
    Fail(QStringLiteral("extractFromMem: cannot write uncompressed data to file"));
    LogError(QStringLiteral("extractFromMem: cannot write uncompressed data to file %1: %2")
                 .arg(path, file.errorString()));
    // A half-written file is never left behind as if it were the result.
    Rollback();
}

void ArchiveHandler::FailMemoryExtraction(const QString& message)
{
    Fail(message);
    LogErrorFormatted(QStringLiteral("extractFromMem: exception caught: {} "), message);
    Rollback();
}

void ArchiveHandler::ListEntries(const QString& archive, bool async)
{
    try {
        FileArchiveIterator entries(archive);
        QList<QString> names;
        while (!IsInterrupted(async) && entries.Next()) {
            names.append(entries.GetEntryName());
        }
        // A listing cut short is dropped, so the files list stays empty as ResetState left it.
        // Nothing was written, hence no rollback here or in the handlers below.
        if (IsInterrupted(async)) {
            status = ReturnCode::Cancel;
        } else {
            SetFilesList(names);
        }
    } catch (const CoreException& exception) {
        Fail(exception.GetMessage());
        LogErrorFormatted(QStringLiteral("list: exception caught: {} "), errorMessage);
    } catch (const std::exception& exception) {
        Fail(QString::fromLocal8Bit(exception.what()));
        LogErrorFormatted(QStringLiteral("list: exception caught: {} "), errorMessage);
    }
    LogDebug(QStringLiteral("List: finished for '%1'.").arg(archive));
    if (async) {
        Q_EMIT Completed(status, errorMessage);
    }
}

void ArchiveHandler::StartAsync(std::function<void()> work)
{
    // Assigning to a std::thread that is still joinable ends the program, so ResetState must have
    // joined or detached the previous worker.
    worker = std::thread([work = std::move(work)] { work(); });
}

void ArchiveHandler::WaitForWorker()
{
    if (!worker.joinable()) {
        return;
    }
    // A receiver connected directly to Completed runs on the worker itself and may start the next operation.
    if (worker.get_id() == std::this_thread::get_id()) {
        // A thread cannot join itself. Detaching frees the member for the next operation while
        // this one returns from its signal.
        worker.detach();
    } else {
        worker.join();
    }
}

bool ArchiveHandler::IsInterrupted(bool async)
{
    // Blocking operations cannot be interrupted: their caller is busy running them.
    return async && interrupted;
}

void ArchiveHandler::SetFilesList(const QList<QString>& files)
{
    const QMutexLocker lock(&filesMutex);
    filesList = files;
}

// Records the failure only; undoing changes on disk is left to the caller, since a listing has
// none.
void ArchiveHandler::Fail(const QString& message)
{
    status = ReturnCode::Error;
    errorMessage = message;
}

} // namespace BramoInstaller::Core::Archive
