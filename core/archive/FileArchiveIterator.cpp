#include "core/archive/FileArchiveIterator.h"

#include <QFile>

#include <archive.h>

#include <memory>

namespace BramoInstaller::Core::Archive {

FileArchiveIterator::FileArchiveIterator(const QString& path)
{
    // A throw below still runs the base destructor, which frees the reader.
    Check(archive_read_support_format_all(reader), "extract::archive_read_support_format_all", false);
    auto file = std::make_unique<QFile>(path);
    if (file->open(QIODevice::ReadOnly) &&
        OpenVerifiedGzip(std::move(file), "extract::archive_read_open_filename")) {
        return;
    }
    Check(archive_read_open_filename(reader, QFile::encodeName(path).constData(), blockSize),
          "extract::archive_read_open_filename", true);
}

} // namespace BramoInstaller::Core::Archive
