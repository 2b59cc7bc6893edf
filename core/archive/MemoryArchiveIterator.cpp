/*
 * Opens a libarchive reader over bytes in memory, through the verifying gzip source where that
 * succeeds and otherwise through the library's own memory reader.
 */
#include "core/archive/MemoryArchiveIterator.h"

#include <QBuffer>

#include <archive.h>

#include <memory>

namespace BramoInstaller::Core::Archive {

MemoryArchiveIterator::MemoryArchiveIterator(const QByteArray& bytes) : data(bytes)
{
    Check(archive_read_support_format_raw(reader), "extract::archive_read_support_format_raw", false);
    // Both ways of opening read the bytes in place, hence from the member and not from the
    // argument.
    auto buffer = std::make_unique<QBuffer>(&data);
    if (buffer->open(QIODevice::ReadOnly) &&
        OpenVerifiedGzip(std::move(buffer), "extract::archive_read_open_memory")) {
        return;
    }
    Check(archive_read_open_memory(reader, data.constData(), static_cast<size_t>(data.size())),
          "extract::archive_read_open_memory", true);
}

} // namespace BramoInstaller::Core::Archive
