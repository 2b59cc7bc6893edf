#pragma once

#include "core/cachedb/RecordSet.h"

namespace BramoInstaller::PackageManager {

/// The package's state: the cache-database rows of its id, version and language, and whether it is
/// installed (first: rows were found; then whatever the system check says).
struct InstallStatus
{
    PackageManagerCommon::DB::RecordSets rows;
    bool installed = false;
};

} // namespace BramoInstaller::PackageManager
