#pragma once

#include "core/archive/ExtractionJournal.h"
#include "core/archive/IArchive.h"

#include <QMutex>

#include <atomic>
#include <functional>
#include <thread>

namespace BramoInstaller::Core::Archive {

/// The archive handler over libarchive. Extraction never writes outside its destination: names that
/// are absolute or climb with "..", writes through symbolic links, and links that point out of the
/// destination are refused and end the extraction with status 1. A failed or interrupted extraction
/// is undone: what it created is removed and what it replaced is put back. The replaced originals are
/// kept (hidden, beside their paths) until the next operation starts or the handler is destroyed, so
/// that Rollback can still restore them after a successful extraction.
///
/// An asynchronous operation runs on a thread of the handler's own; destroying the handler waits for it.
class ArchiveHandler : public IArchive
{
    Q_OBJECT

public:
    /// The most that ExtractToMemory and ExtractToFS decompress before they fail.
    static constexpr qint64 defaultMemoryLimit = qint64(512) * 1024 * 1024;

    ArchiveHandler();
    ~ArchiveHandler() override;

    void ExtractAsync(const QString& archive, const QString& destination) override;
    void ExtractFilesAsync(const QList<QString>& files, const QString& archive,
                           const QString& destination) override;
    void ExtractFileAsync(const QString& file, const QString& archive, const QString& destination) override;
    void ExtractFilesWithMappingAsync(const QMap<QString, QString>& mapping, const QString& archive) override;
    void ExtractToMemoryAsync(const QByteArray& data) override;
    void ExtractToFSAsync(const QByteArray& data, const QString& path) override;
    void ReadContentAsync(const QString& archive) override;

    void Extract(const QString& archive, const QString& destination) override;
    void ExtractFiles(const QList<QString>& files, const QString& archive,
                      const QString& destination) override;
    void ExtractFile(const QString& file, const QString& archive, const QString& destination) override;
    void ExtractFilesWithMapping(const QMap<QString, QString>& mapping, const QString& archive) override;
    void ExtractToMemory(const QByteArray& data) override;
    void ExtractToFS(const QByteArray& data, const QString& path) override;
    void ReadContent(const QString& archive) override;

    void Rollback() override;
    QList<QString> GetFilesList() override;
    QByteArray GetMemoryContent() override;
    ReturnCode GetStatus() override;
    QString GetErrorMessage() override;
    bool IsMalformed() override { return malformed; }
    void SetDigestChecked(bool checked) override { digestChecked = checked; }
    qint64 GetUncompressedSize(const QString& archive) override;

    void SetMemoryLimit(qint64 bytes) { memoryLimit = bytes; }

public Q_SLOTS:
    void Interrupt() override;

private:
    void ResetState();
    bool CreateDestinationDirectory(const QString& destination);
    void ExtractWithFilter(QMap<QString, QString> mapping, const QString& archive, const QString& destination,
                           bool async);
    void RunExtraction(QMap<QString, QString>& mapping, const QString& archive, const QString& folder,
                       bool async);
    void FailExtraction(const QString& message);
    void ExtractFromMemory(const QByteArray& data, const QString& path, bool async);
    QByteArray Decompress(const QByteArray& data, bool async);
    void WriteMemoryContent(const QString& path, const QByteArray& content);
    void FailMemoryExtraction(const QString& message);
    void ListEntries(const QString& archive, bool async);

    void StartAsync(std::function<void()> work);
    void WaitForWorker();
    bool IsInterrupted(bool async);
    void SetFilesList(const QList<QString>& files);
    void Fail(const QString& message);

    ReturnCode status = ReturnCode::Success;
    bool malformed = false;
    bool digestChecked = false;
    QString errorMessage;
    QString createdDirectoryPath;
    QByteArray memoryContent;
    QMutex memoryMutex;
    QList<QString> filesList;
    QMutex filesMutex;
    std::atomic<bool> interrupted{false};
    ExtractionJournal journal;
    qint64 memoryLimit = defaultMemoryLimit;
    std::thread worker;
};

} // namespace BramoInstaller::Core::Archive
