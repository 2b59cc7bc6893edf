#pragma once

#include "core/archive/ArchiveIterator.h"

namespace BramoInstaller::Core::Archive {

/// Reads an archive file of any format libarchive knows, compressed by any of its filters. gzip data is
/// checked against its CRC-32 and length unless the file was checked against a digest already
/// (digestChecked), when that check would only repeat at great cost what the digest proved.
class FileArchiveIterator : public ArchiveIterator
{
public:
    explicit FileArchiveIterator(const QString& path, bool digestChecked = false);
};

} // namespace BramoInstaller::Core::Archive
