#pragma once

#include <QString>

struct archive;
struct archive_entry;

namespace BramoInstaller::Core::Archive {

class ArchiveIterator;

/// The libarchive disk writer that extraction goes through: restores permissions (without set-uid,
/// set-gid and group or world write), times, file flags and extended attributes, replaces what it finds, and
/// refuses absolute paths, ".." and any write through a symbolic link: paths are given relative to the
/// working folder. Folder times and modes are applied by Close.
class ArchiveDiskWriter
{
public:
    ArchiveDiskWriter();
    ~ArchiveDiskWriter();
    ArchiveDiskWriter(const ArchiveDiskWriter&) = delete;
    ArchiveDiskWriter& operator=(const ArchiveDiskWriter&) = delete;

    /// Writes the reader's current entry under the clone's path name. Answers 0 (ARCHIVE_OK) when written,
    /// else the writer's negative result for an entry it refused before writing anything; throws
    /// CoreException when reading or writing the data fails. Metadata the file system cannot hold is
    /// logged as a warning.
    int Write(ArchiveIterator& source, archive_entry* clone);
    /// The writer's text about the last refusal.
    QString GetErrorText() const;
    void Close();

private:
    void CopyData(ArchiveIterator& source);

    archive* writer = nullptr;
};

} // namespace BramoInstaller::Core::Archive
