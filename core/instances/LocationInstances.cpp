#include "core/instances/LocationInstances.h"

#include "core/constants/NameConstants.h"
#include "core/log/Log.h"

namespace BramoInstaller::Core::Utils {

LocationInstances::LocationInstances(const QDir& installerCacheFolder)
    : installerCacheFolder(installerCacheFolder)
{
    if (!installerCacheFolder.exists()) {
        LogWarning(
            QStringLiteral("Installer cache folder '%1' doesn't exist").arg(installerCacheFolder.path()));
        return;
    }
    ids.append(QString());
    const QDir instancesFolder = GetInstancesDirectory();
    if (!instancesFolder.exists()) {
        return;
    }
    const QStringList names = instancesFolder.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString& name : names) {
        LogInfo(QStringLiteral("getInstances, append '%1' instance Id").arg(name));
        ids.append(name);
    }
}

LocationInstances::~LocationInstances() = default;

QDir LocationInstances::GetInstancesDirectory() const
{
    return QDir(installerCacheFolder.path() + QDir::separator() + Constants::InstancesFolderName);
}

void LocationInstances::InitPackageManagerInstances(const QDir& cacheFolder,
                                                    const QFileInfo& cacheDatabaseFile)
{
    instances.clear();
    defaultInstance.reset();
    for (const QString& id : ids) {
        auto instance = std::make_shared<PackageManagerInstance>(id);
        instance->SetInstanceCacheFolder(cacheFolder);
        instance->SetCacheDatabaseFile(cacheDatabaseFile);
        if (id.isEmpty()) {
            defaultInstance = instance;
        } else {
            instances.append(instance);
        }
    }
}

void LocationInstances::ForEachInstance(const std::function<void(BaseInstance*)>& visit) const
{
    for (const auto& instance : instances) {
        visit(instance.get());
    }
    if (defaultInstance) {
        visit(defaultInstance.get());
    }
}

} // namespace BramoInstaller::Core::Utils
