/*
 * Lets libarchive pull a file's bytes through callbacks that carry this object as their client
 * data. OpenReader registers them; the library then calls Read, Skip and Seek, which share one
 * file position, so each goes on where the last one stopped. Read lends out the one buffer itself,
 * so a block holds only until the next Read overwrites it.
 */
#include "core/archive/FileBlockSource.h"

#include <archive.h>

#include <cerrno>
#include <cstdio>

namespace BramoInstaller::Core::Archive {

FileBlockSource::FileBlockSource(std::unique_ptr<QFile> source, qint64 blockSize)
    : file(std::move(source)), buffer(blockSize)
{
}

int FileBlockSource::OpenReader(archive* reader)
{
    const auto read = [](archive* a, void* source, const void** block) -> la_ssize_t {
        return static_cast<FileBlockSource*>(source)->Read(a, block);
    };
    const auto skip = [](archive*, void* source, la_int64_t request) -> la_int64_t {
        return static_cast<FileBlockSource*>(source)->Skip(request);
    };
    const auto seek = [](archive* a, void* source, la_int64_t offset, int whence) -> la_int64_t {
        return static_cast<FileBlockSource*>(source)->Seek(a, offset, whence);
    };
    // archive_read_open2 takes no seek callback, so it is set beforehand: opening already starts
    // to read.
    archive_read_set_seek_callback(reader, seek);
    return archive_read_open2(reader, this, nullptr, read, skip, nullptr);
}

long FileBlockSource::Read(archive* reader, const void** block)
{
    const qint64 count = file->read(buffer.Data(), buffer.Size());
    if (count < 0) {
        archive_set_error(reader, EIO, "Error reading '%s'", QFile::encodeName(file->fileName()).constData());
        return ARCHIVE_FATAL;
    }
    *block = buffer.Data();
    // Zero, at the end of the file, is libarchive's sign for the end of the data.
    return static_cast<long>(count);
}

qint64 FileBlockSource::Skip(qint64 request)
{
    // Skipping past the end is left to the reader, which then finds the data truncated as it reads on; a
    // refused seek makes it read and discard instead.
    const qint64 step = qMin(request, file->size() - file->pos());
    // At position 900 of 1000 bytes, a request for 300 moves 100 and returns 100.
    if (step <= 0 || !file->seek(file->pos() + step)) {
        return 0;
    }
    return step;
}

qint64 FileBlockSource::Seek(archive* reader, qint64 offset, int whence)
{
    // SEEK_SET needs no base; SEEK_END with -22 in a file of 1000 bytes gives 978.
    qint64 target = offset;
    if (whence == SEEK_CUR) {
        target += file->pos();
    } else if (whence == SEEK_END) {
        target += file->size();
    }
    if (target < 0 || !file->seek(target)) {
        archive_set_error(reader, EIO, "Error seeking in '%s'",
                          QFile::encodeName(file->fileName()).constData());
        return ARCHIVE_FATAL;
    }
    return target;
}

} // namespace BramoInstaller::Core::Archive
