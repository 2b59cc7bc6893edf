#include "core/installclient/ComponentData.h"

#include "core/log/Log.h"
#include "core/metavariables/MetaVariablesManager.h"
#include "core/utils/PathValidation.h"

#include <QDir>
#include <QSet>

namespace BramoInstaller::InstallClient {

namespace {

const QString payloadVariable = QStringLiteral("Payload");
const QString installDirVariable = QStringLiteral("InstallDir");

} // namespace

ComponentData::ComponentData(const ManifestReference& location,
                             std::shared_ptr<MetaVariables::MetaVariablesManager> parentEnvironment,
                             const FileSizes& sizes)
    : metaVariables(std::make_shared<MetaVariables::MetaVariablesManager>()), manifest(location, sizes)
{
    metaVariables->SetValue(payloadVariable, manifest.GetFolder());
    Core::LogInfo(QStringLiteral("Creating component data for the package with payloads in '%1'")
                      .arg(manifest.GetFolder()));
    metaVariables->SetParent(std::move(parentEnvironment));
}

ComponentData::~ComponentData() = default;

DataModel::UnifiedPackageManifest* ComponentData::GetManifest()
{
    return manifest.Get();
}

DataModel::UnifiedPackageManifest* ComponentData::GetSignedManifest()
{
    return manifest.GetSigned();
}

Index ComponentData::GetIndex()
{
    const DataModel::UnifiedPackageManifest* loaded = GetManifest();
    return Index{loaded->GetId(), loaded->GetVersion(), loaded->GetLanguage()};
}

QString ComponentData::GetObjectId()
{
    if (objectId.isEmpty()) {
        objectId = GetManifest()->GetObjectId();
    }
    return objectId;
}

QString ComponentData::GetPayloadPath() const
{
    return metaVariables->GetValue(payloadVariable, false).toString();
}

void ComponentData::SetDisabled(int state, const QString& reason, const QString& details)
{
    if (installState == Installed) {
        disabledState = Enabled;
        disabledReason.clear();
        disabledDetails.clear();
        return;
    }
    disabledState = state;
    disabledReason = state != Enabled ? reason : QString();
    disabledDetails = state != Enabled ? details : QString();
}

bool ComponentData::IsInstalledToCurrentDir(bool checkOtherDirs) const
{
    if (installState == Installed) {
        return true;
    }
    if (!checkOtherDirs || otherInstallDirs.isEmpty()) {
        return false;
    }
    const QString directory = metaVariables->GetValue(installDirVariable, false).toString();
    return otherInstallDirs.contains(QDir::cleanPath(directory), Qt::CaseSensitive);
}

void ComponentData::AddOlderInstalledVersion(const Core::Version& version, const QString& directory)
{
    olderInstalledVersions.insert(Core::Utils::GetAbsoluteNativePath(directory), version);
}

void ComponentData::AddNewerInstalledVersion(const Core::Version& version, const QString& directory)
{
    const QString key = Core::Utils::GetAbsoluteNativePath(directory);
    newerInstalledVersions.insert(key, version);
    const auto maximum = maxNewerInstalledVersion.constFind(key);
    if (maximum == maxNewerInstalledVersion.constEnd() || *maximum < version) {
        maxNewerInstalledVersion.insert(key, version);
    }
}

QList<Core::Version> ComponentData::GetInstalledVersions() const
{
    QList<Core::Version> distinct;
    for (const Core::Version& version : newerInstalledVersions) {
        if (!distinct.contains(version)) {
            distinct.append(version);
        }
    }
    return distinct;
}

QList<Core::Version> ComponentData::GetNewerInstalledVersions(const QString& directory) const
{
    QList<Core::Version> distinct;
    for (const Core::Version& version :
         newerInstalledVersions.values(Core::Utils::GetAbsoluteNativePath(directory))) {
        if (!distinct.contains(version)) {
            distinct.append(version);
        }
    }
    return distinct;
}

Core::Version ComponentData::GetMaxNewerInstalledVersion(const QString& directory) const
{
    return maxNewerInstalledVersion.value(Core::Utils::GetAbsoluteNativePath(directory));
}

} // namespace BramoInstaller::InstallClient
