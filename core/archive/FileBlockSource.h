#pragma once

#include "core/utils/PageAlignedBuffer.h"

#include <QFile>

#include <memory>

struct archive;

namespace BramoInstaller::Core::Archive {

/// Feeds a reader with the bytes of an open file, read in blocks into page-aligned memory, where the
/// kernel's copy runs at full speed, and lets the reader skip and seek as libarchive's own file reader does.
class FileBlockSource
{
public:
    FileBlockSource(std::unique_ptr<QFile> file, qint64 blockSize);
    FileBlockSource(const FileBlockSource&) = delete;
    FileBlockSource& operator=(const FileBlockSource&) = delete;

    /// Opens the reader over this source, which must outlive the reader's use of it.
    int OpenReader(archive* reader);

private:
    long Read(archive* reader, const void** block);
    qint64 Skip(qint64 request);
    qint64 Seek(archive* reader, qint64 offset, int whence);

    std::unique_ptr<QFile> file;
    Utils::PageAlignedBuffer buffer;
};

} // namespace BramoInstaller::Core::Archive
