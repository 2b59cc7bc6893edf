#pragma once

#include <QString>

#include <functional>

namespace BramoInstaller::Core::Utils {
class BaseInstance;
class LocationInstances;
} // namespace BramoInstaller::Core::Utils

namespace BramoInstaller::PackageManagerCommon {

namespace DB {
class CacheDatabase;
}

/// Questions about the other installation instances on the machine, answered by opening each one's
/// cache database read-only. Errors of another instance's file (one that cannot be opened or read)
/// reach the caller as exceptions.
class InstanceSet
{
public:
    /// Answers true to end the walk with a match.
    using Visitor = std::function<bool(DB::CacheDatabase*, Core::Utils::BaseInstance*)>;

    /// Neither pointer is owned; both must outlive the set.
    InstanceSet(const Core::Utils::LocationInstances* instances,
                const Core::Utils::BaseInstance* currentInstance);

    /// Calls the visitor with the database of every other instance that has one; true on a match.
    bool TraverseOtherDb(const Visitor& visitor) const;
    bool AreThereAnyRecords() const;
    /// Whether another instance records the directory as an installation directory.
    bool IsDirectoryOccupied(const QString& path) const;
    bool IsThereInstallerIdReference(const QString& installerId) const;

private:
    const Core::Utils::LocationInstances* instances;
    const Core::Utils::BaseInstance* currentInstance;
};

} // namespace BramoInstaller::PackageManagerCommon
