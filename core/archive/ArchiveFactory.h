#pragma once

#include <QString>

namespace BramoInstaller::Core::Archive {

class IArchive;

/// Gives the archive handler for a handler name.
class ArchiveFactory
{
public:
    /// A new handler for "libarchive" (compared exactly), owned by the caller. Any other name throws
    /// std::runtime_error.
    static IArchive* CreateArchiveHandler(const QString& type);
};

} // namespace BramoInstaller::Core::Archive
