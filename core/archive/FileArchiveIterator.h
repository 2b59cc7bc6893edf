#pragma once

#include "core/archive/ArchiveIterator.h"

namespace BramoInstaller::Core::Archive {

/// Reads an archive file of any format libarchive knows, compressed by any of its filters.
class FileArchiveIterator : public ArchiveIterator
{
public:
    explicit FileArchiveIterator(const QString& path);
};

} // namespace BramoInstaller::Core::Archive
