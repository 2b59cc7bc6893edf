#include "core/cachedb/InstanceSet.h"

#include "core/cachedb/CacheDatabase.h"
#include "core/instances/IPackageManagerCacheFolders.h"
#include "core/instances/LocationInstances.h"
#include "core/log/Log.h"

#include <QDir>
#include <QFileInfo>

#include <vector>

namespace BramoInstaller::PackageManagerCommon {

using Core::Utils::BaseInstance;
using DB::CacheDatabase;

InstanceSet::InstanceSet(const Core::Utils::LocationInstances* instances, const BaseInstance* currentInstance)
    : instances(instances), currentInstance(currentInstance)
{
}

bool InstanceSet::TraverseOtherDb(const Visitor& visitor) const
{
    if (instances == nullptr) {
        Core::LogError(QStringLiteral("Not able to get instances object"));
        return false;
    }
    if (currentInstance == nullptr) {
        Core::LogError(QStringLiteral("Not able to get current instance object"));
        return false;
    }
    std::vector<BaseInstance*> collected;
    instances->ForEachInstance([&collected](BaseInstance* instance) { collected.push_back(instance); });
    for (BaseInstance* instance : collected) {
        if (instance->GetId() == currentInstance->GetId()) {
            Core::LogDebug(QStringLiteral("Skipping current instance"));
            continue;
        }
        const auto* folders = dynamic_cast<const Core::Utils::IPackageManagerCacheFolders*>(instance);
        if (folders == nullptr) {
            Core::LogError(QStringLiteral("Failed to get IPackageManagerCacheFolders interface '%1'")
                               .arg(instance->GetId()));
            return false;
        }
        const QString path = folders->GetCacheDatabasePath();
        if (path.isEmpty() || !QFileInfo::exists(path)) {
            Core::LogWarning(
                QStringLiteral("Database '%1' doesn't exist in instance '%2'").arg(path, instance->GetId()));
            continue;
        }
        CacheDatabase database(path, CacheDatabase::Mode::Read);
        if (visitor(&database, instance)) {
            Core::LogInfo(QStringLiteral("Found the match in '%1' instance database").arg(instance->GetId()));
            return true;
        }
    }
    return false;
}

bool InstanceSet::AreThereAnyRecords() const
{
    Core::LogInfo(QStringLiteral("Traverse through databases to find out if some have any records"));
    return TraverseOtherDb([](CacheDatabase* database, BaseInstance* instance) {
        for (const char* table : {"component", "component_owner", "package", "install_dir"}) {
            if (database->GetRecordsCount(QLatin1String(table)) != 0) {
                Core::LogInfo(QStringLiteral("There are some records in the database, instance: '%1'")
                                  .arg(instance->GetId()));
                return true;
            }
        }
        return false;
    });
}

bool InstanceSet::IsDirectoryOccupied(const QString& path) const
{
    Core::LogInfo(QStringLiteral("Traverse through databases to find out if requested path is occupied"));
    const QDir requested(path);
    return TraverseOtherDb([&](CacheDatabase* database, BaseInstance* instance) {
        for (const auto& installDir : database->GetAllInstallDirs()) {
            if (QDir(installDir.GetPath()) == requested) {
                Core::LogInfo(QStringLiteral("Directory '%1' is occupied by instance '%2'")
                                  .arg(path, instance->GetId()));
                return true;
            }
        }
        return false;
    });
}

bool InstanceSet::IsThereInstallerIdReference(const QString& installerId) const
{
    Core::LogInfo(
        QStringLiteral("Traverse through databases to find out if some have references to the installer"));
    return TraverseOtherDb([&](CacheDatabase* database, BaseInstance* instance) {
        if (database->GetPackagesByInstallerId(installerId).isEmpty()) {
            return false;
        }
        Core::LogInfo(QStringLiteral("Found a reference to Installer, instance: '%1', InstallerId: '%2'")
                          .arg(instance->GetId(), installerId));
        return true;
    });
}

} // namespace BramoInstaller::PackageManagerCommon
