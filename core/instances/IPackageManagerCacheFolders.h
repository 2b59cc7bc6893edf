#pragma once

#include <QString>

namespace BramoInstaller::Core::Utils {

/// The package manager's locations of an instance: its cache database file and its package cache.
class IPackageManagerCacheFolders
{
public:
    virtual ~IPackageManagerCacheFolders() = default;
    virtual QString GetCacheDatabasePath() const = 0;
    virtual QString GetCacheFolder() const = 0;
};

} // namespace BramoInstaller::Core::Utils
