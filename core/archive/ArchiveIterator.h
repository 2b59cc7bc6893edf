#pragma once

#include <QString>
#include <QtGlobal>

#include <memory>

class QFile;
class QIODevice;

struct archive;
struct archive_entry;

namespace BramoInstaller::Core::Archive {

class FileBlockSource;
class VerifiedGzipSource;

/// Walks the entries of an archive through a libarchive reader with every decompression filter on.
/// Library failures are thrown as CoreException "<step> failed with: <result>; <reader's text>".
class ArchiveIterator
{
public:
    virtual ~ArchiveIterator();
    ArchiveIterator(const ArchiveIterator&) = delete;
    ArchiveIterator& operator=(const ArchiveIterator&) = delete;

    /// Moves to the next entry; false at the end of the archive.
    bool Next();
    /// The entry's path name as the archive stores it.
    QString GetEntryName() const;
    /// The entry's file type (AE_IFREG, AE_IFDIR, AE_IFLNK, ...).
    unsigned int GetFileType() const;
    qint64 GetEntrySize() const;
    /// The target of a symbolic link entry; empty for other entries.
    QString GetLinkTarget() const;
    /// The target of a hard link entry, an archive path; empty for other entries.
    QString GetHardlinkTarget() const;
    /// Owned by the reader and valid until the next call of Next.
    archive_entry* GetEntry() const { return entry; }
    archive* GetReader() const { return reader; }
    int GetLastResult() const { return lastResult; }

protected:
    ArchiveIterator();
    /// Compares a library result with success and throws the step's failure otherwise.
    void Check(int result, const char* step, bool withReaderText);
    /// Opens gzip data through a source that verifies it; false, leaving the device unused, for other data.
    bool OpenVerifiedGzip(std::unique_ptr<QIODevice> device, const char* step);
    /// Opens the file's bytes as they are, read in blocks of blockSize.
    void OpenFileBlocks(std::unique_ptr<QFile> file, qint64 blockSize, const char* step);

    static constexpr size_t blockSize = 1024;
    archive* reader = nullptr;

private:
    // Both outlive the reader's use of them.
    std::unique_ptr<VerifiedGzipSource> gzipSource;
    std::unique_ptr<FileBlockSource> fileSource;
    archive_entry* entry = nullptr;
    int lastResult = 0;
};

} // namespace BramoInstaller::Core::Archive
