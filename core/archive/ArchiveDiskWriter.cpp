/*
 * Writes archive entries to disk through one libarchive writer that lives as long as the object.
 * Write sends the header, then the data blocks pulled from the source's reader, then finishes the
 * entry, so the source must still stand on the entry that the clone was made from. A refused
 * header is returned to the caller, while a failure after it throws, because by then something may
 * have been written. Warnings from the writer are logged and do not stop the extraction.
 */
#include "core/archive/ArchiveDiskWriter.h"

#include "core/archive/ArchiveFailure.h"
#include "core/archive/ArchiveIterator.h"
#include "core/exception/CoreException.h"
#include "core/log/Log.h"

#include <archive.h>
#include <archive_entry.h>

namespace BramoInstaller::Core::Archive {

namespace {

const QString extractStep = QStringLiteral("extract::archive_read_extract");

// ARCHIVE_EXTRACT_OWNER is not among the flags, so the archive's owner and group are not restored.
constexpr int extractFlags = ARCHIVE_EXTRACT_TIME | ARCHIVE_EXTRACT_PERM | ARCHIVE_EXTRACT_FFLAGS |
                             ARCHIVE_EXTRACT_XATTR | ARCHIVE_EXTRACT_MAC_METADATA |
                             ARCHIVE_EXTRACT_SECURE_NODOTDOT | ARCHIVE_EXTRACT_SECURE_SYMLINKS |
                             ARCHIVE_EXTRACT_SECURE_NOABSOLUTEPATHS;

void LogMetadataWarning(archive* writer, archive_entry* entry)
{
    LogWarning(QStringLiteral("<ArchiveHandler> '%1': %2")
                   .arg(QString::fromUtf8(archive_entry_pathname(entry)), ArchiveErrorText(writer)));
}

} // namespace

ArchiveDiskWriter::ArchiveDiskWriter()
{
    writer = archive_write_disk_new();
    if (!writer) {
        throw CoreException(QStringLiteral("archive_write_disk_new failed"));
    }
    int result = archive_write_disk_set_options(writer, extractFlags);
    if (result == ARCHIVE_OK) {
        result = archive_write_disk_set_standard_lookup(writer);
        if (result != ARCHIVE_OK) {
            // The destructor does not run when a constructor throws, so the writer has to be freed
            // here before the exception leaves.
            archive_write_free(writer);
            ThrowArchiveFailure(QStringLiteral("extract::archive_write_disk_set_standard_lookup"), result,
                                {});
        }
    } else {
        archive_write_free(writer);
        ThrowArchiveFailure(QStringLiteral("extract::archive_write_disk_set_options"), result, {});
    }
}

ArchiveDiskWriter::~ArchiveDiskWriter()
{
    archive_write_free(writer);
}

// The mode is masked on the clone before the header is written, as the writer takes it from there:
// 04775 becomes 0755.
int ArchiveDiskWriter::Write(ArchiveIterator& source, archive_entry* clone)
{
    // Set-uid and set-gid bits are never given to extracted files, and nobody but the owner may change
    // what was installed.
    archive_entry_set_perm(clone, archive_entry_perm(clone) & ~static_cast<mode_t>(06022));
    const int header = archive_write_header(writer, clone);
    // Results are ordered by severity and failures lie below ARCHIVE_WARN, so this test lets
    // success and warnings pass.
    if (header < ARCHIVE_WARN) {
        return header;
    }
    if (header == ARCHIVE_WARN) {
        LogMetadataWarning(writer, clone);
    }
    // An entry of known size zero has no data to copy. An unknown size must still go through
    // CopyData, since the data may turn out not to be empty.
    if (!archive_entry_size_is_set(clone) || archive_entry_size(clone) > 0) {
        CopyData(source);
    }
    const int finish = archive_write_finish_entry(writer);
    if (finish < ARCHIVE_WARN) {
        ThrowArchiveFailure(extractStep, finish, ArchiveErrorText(writer));
    }
    if (finish == ARCHIVE_WARN) {
        LogMetadataWarning(writer, clone);
    }
    return ARCHIVE_OK;
}

void ArchiveDiskWriter::CopyData(ArchiveIterator& source)
{
    const void* block = nullptr;
    size_t size = 0;
    la_int64_t offset = 0;
    for (;;) {
        // Any result short of success on the read side, warnings included, means damaged data: a zip's
        // checksum mismatch is reported as a warning.
        const int read = archive_read_data_block(source.GetReader(), &block, &size, &offset);
        if (read == ARCHIVE_EOF) {
            return;
        }
        if (read != ARCHIVE_OK) {
            ThrowArchiveFailure(extractStep, read, ArchiveErrorText(source.GetReader()));
        }
        const la_ssize_t written = archive_write_data_block(writer, block, size, offset);
        if (written < ARCHIVE_OK) {
            ThrowArchiveFailure(extractStep, static_cast<int>(written), ArchiveErrorText(writer));
        }
    }
}

QString ArchiveDiskWriter::GetErrorText() const
{
    return ArchiveErrorText(writer);
}

void ArchiveDiskWriter::Close()
{
    // A failure here concerns what was put off until closing, so it is logged and not thrown.
    if (archive_write_close(writer) != ARCHIVE_OK) {
        LogWarning(QStringLiteral("<ArchiveHandler> %1").arg(ArchiveErrorText(writer)));
    }
}

} // namespace BramoInstaller::Core::Archive
