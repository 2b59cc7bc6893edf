/*
 * Wraps one libarchive reader and walks its entries. The constructor allocates the reader and
 * turns on the decompression filters, one of two openers attaches a data source, and Next then
 * moves a single current entry that the getters read. Setup and opening hand their library results
 * to Check, which throws on anything but ARCHIVE_OK. Next sorts its results itself, because a
 * warning or the end of the archive is no failure there.
 */
#include "core/archive/ArchiveIterator.h"

#include "core/archive/ArchiveFailure.h"
#include "core/archive/FileBlockSource.h"
#include "core/archive/VerifiedGzipSource.h"
#include "core/exception/CoreException.h"
#include "core/log/Log.h"

#include <QFile>

#include <algorithm>
#include <cstring>

#include <archive.h>
#include <archive_entry.h>

namespace BramoInstaller::Core::Archive {

namespace {

QString DecodeEntryText(const char* utf8, const char* raw)
{
    if (utf8) {
        return QString::fromUtf8(utf8);
    }
    // Names the library cannot convert are kept as the file system would show them.
    return raw ? QFile::decodeName(raw) : QString();
}

} // namespace

ArchiveIterator::ArchiveIterator()
{
    reader = archive_read_new();
    if (!reader) {
        throw CoreException(QStringLiteral("archive_read_new failed"));
    }
    // The destructor does not run for an object whose constructor threw, so the reader is freed by
    // hand before the error goes on.
    try {
        Check(archive_read_support_filter_all(reader), "extract::archive_read_support_filter_all", false);
    } catch (...) {
        archive_read_free(reader);
        throw;
    }
}

ArchiveIterator::~ArchiveIterator()
{
    // This body runs before the members are destroyed, so the gzip or file source still exists
    // while the reader closes and lets go of it.
    archive_read_close(reader);
    archive_read_free(reader);
}

void ArchiveIterator::Check(int result, const char* step, bool withReaderText)
{
    // Stored before the comparison, so GetLastResult also tells the code of a step that threw.
    lastResult = result;
    if (result != ARCHIVE_OK) {
        const QString text = withReaderText ? ArchiveErrorText(reader) : QString();
        ThrowArchiveFailure(QString::fromLatin1(step), result, text);
    }
}

bool ArchiveIterator::OpenVerifiedGzip(std::unique_ptr<QIODevice> device, const char* step)
{
    // The device was passed by value: on false it is destroyed on return, and the caller needs a
    // new one to open the data another way.
    if (!device->isOpen() || !VerifiedGzipSource::IsGzip(*device)) {
        return false;
    }
    gzipSource = std::make_unique<VerifiedGzipSource>(std::move(device));
    Check(gzipSource->OpenReader(reader), step, true);
    return true;
}

void ArchiveIterator::OpenFileBlocks(std::unique_ptr<QFile> file, qint64 blockSize, const char* step)
{
    fileSource = std::make_unique<FileBlockSource>(std::move(file), blockSize);
    Check(fileSource->OpenReader(reader), step, true);
}

bool ArchiveIterator::Next()
{
    // The entry pointer belongs to the reader and is replaced by the next call. After a warning
    // the entry is still usable; at the end or on a failure the pointer is cleared, so that the
    // getters do not read a stale entry.
    lastResult = archive_read_next_header(reader, &entry);
    if (lastResult == ARCHIVE_EOF) {
        entry = nullptr;
        return false;
    }
    if (lastResult == ARCHIVE_WARN) {
        LogWarning(QStringLiteral("<ArchiveIterator> %1").arg(ArchiveErrorText(reader)));
        return true;
    }
    if (lastResult != ARCHIVE_OK) {
        entry = nullptr;
        ThrowArchiveFailure(QStringLiteral("extract::archive_read_next_header"), lastResult,
                            ArchiveErrorText(reader));
    }
    return true;
}

QString ArchiveIterator::GetEntryName() const
{
    // True before the first Next and after the last one; the other getters give 0 or an empty
    // string then.
    if (!entry) {
        return QString();
    }
    // Most names are plain ASCII, which reads the same in every encoding: no conversion is needed.
    const char* raw = archive_entry_pathname(entry);
    if (raw && std::all_of(raw, raw + std::strlen(raw),
                           [](char c) { return static_cast<unsigned char>(c) < 0x80; })) {
        return QString::fromLatin1(raw);
    }
    return DecodeEntryText(archive_entry_pathname_utf8(entry), raw);
}

unsigned int ArchiveIterator::GetFileType() const
{
    return entry ? archive_entry_filetype(entry) : 0;
}

qint64 ArchiveIterator::GetEntrySize() const
{
    return entry ? archive_entry_size(entry) : 0;
}

QString ArchiveIterator::GetLinkTarget() const
{
    return entry ? DecodeEntryText(archive_entry_symlink_utf8(entry), archive_entry_symlink(entry))
                 : QString();
}

QString ArchiveIterator::GetHardlinkTarget() const
{
    return entry ? DecodeEntryText(archive_entry_hardlink_utf8(entry), archive_entry_hardlink(entry))
                 : QString();
}

} // namespace BramoInstaller::Core::Archive
