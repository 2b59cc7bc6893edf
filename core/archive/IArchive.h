#pragma once

#include "core/types/CoreEnums.h"

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QObject>
#include <QString>

namespace BramoInstaller::Core::Archive {

/// Lists and unpacks archives: a whole archive or chosen entries into a folder, chosen entries to chosen
/// paths, one compressed stream from memory into memory or a file. Each operation has a blocking form,
/// which reports only through GetStatus/GetErrorMessage/GetFilesList, and an asynchronous form, which
/// returns at once and reports through ProgressChanged and exactly one Completed, emitted from its own
/// thread. One operation runs at a time; each starts by forgetting the previous one's results.
class IArchive : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;
    ~IArchive() override = default;

Q_SIGNALS:
    /// An entry of the given uncompressed size has been written to currentEntry.
    void ProgressChanged(QString currentEntry, qint64 size);
    void Completed(BramoInstaller::Core::ReturnCode status, QString errorMessage);

public Q_SLOTS:
    /// Asks a running asynchronous operation to stop before its next entry and undo its work.
    virtual void Interrupt() = 0;

public:
    virtual void ExtractAsync(const QString& archive, const QString& destination) = 0;
    virtual void ExtractFilesAsync(const QList<QString>& files, const QString& archive,
                                   const QString& destination) = 0;
    virtual void ExtractFileAsync(const QString& file, const QString& archive,
                                  const QString& destination) = 0;
    virtual void ExtractFilesWithMappingAsync(const QMap<QString, QString>& mapping,
                                              const QString& archive) = 0;
    virtual void ExtractToMemoryAsync(const QByteArray& data) = 0;
    virtual void ExtractToFSAsync(const QByteArray& data, const QString& path) = 0;
    virtual void ReadContentAsync(const QString& archive) = 0;

    virtual void Extract(const QString& archive, const QString& destination) = 0;
    virtual void ExtractFiles(const QList<QString>& files, const QString& archive,
                              const QString& destination) = 0;
    virtual void ExtractFile(const QString& file, const QString& archive, const QString& destination) = 0;
    /// Each entry named by a key goes to its value's path; an empty value means below the current folder.
    virtual void ExtractFilesWithMapping(const QMap<QString, QString>& mapping, const QString& archive) = 0;
    virtual void ExtractToMemory(const QByteArray& data) = 0;
    virtual void ExtractToFS(const QByteArray& data, const QString& path) = 0;
    virtual void ReadContent(const QString& archive) = 0;

    /// Undoes the last extraction: removes what it created and puts back what it replaced.
    virtual void Rollback() = 0;
    /// The paths the last extraction wrote, or the entry names the last listing read.
    virtual QList<QString> GetFilesList() = 0;
    virtual QByteArray GetMemoryContent() = 0;
    virtual ReturnCode GetStatus() = 0;
    virtual QString GetErrorMessage() = 0;
    /// Says whether the archives of the following operations were checked against a digest already; checks
    /// of the compressed data that only catch damage (the gzip CRC-32) are then left out.
    virtual void SetDigestChecked(bool checked) { (void)checked; }
    /// Whether the last operation failed because the archive holds what no package may install (entry
    /// names with control characters, device files, FIFOs, sockets) rather than because it could not be
    /// read or written.
    virtual bool IsMalformed() { return false; }
    /// The sum of the entries' sizes; throws CoreException when the archive cannot be read.
    virtual qint64 GetUncompressedSize(const QString& archive) = 0;
};

} // namespace BramoInstaller::Core::Archive
