#include "core/archive/FileArchiveIterator.h"

#include "core/utils/PageAlignedBuffer.h"

#include <QFile>

#include <archive.h>

#include <memory>

namespace BramoInstaller::Core::Archive {

namespace {

// Reads of this size keep the decompression, not the system calls, the bottleneck.
constexpr size_t fileBlockSize = Utils::PageAlignedBuffer::CacheSizedBlock;

} // namespace

FileArchiveIterator::FileArchiveIterator(const QString& path, bool digestChecked)
{
    // A throw below still runs the base destructor, which frees the reader.
    Check(archive_read_support_format_all(reader), "extract::archive_read_support_format_all", false);
    if (!digestChecked) {
        auto file = std::make_unique<QFile>(path);
        if (file->open(QIODevice::ReadOnly) &&
            OpenVerifiedGzip(std::move(file), "extract::archive_read_open_filename")) {
            return;
        }
    }
    auto file = std::make_unique<QFile>(path);
    if (file->open(QIODevice::ReadOnly | QIODevice::Unbuffered)) {
        OpenFileBlocks(std::move(file), fileBlockSize, "extract::archive_read_open_filename");
        return;
    }
    // The library's own reader then says why the file cannot be opened.
    Check(archive_read_open_filename(reader, QFile::encodeName(path).constData(), fileBlockSize),
          "extract::archive_read_open_filename", true);
}

} // namespace BramoInstaller::Core::Archive
