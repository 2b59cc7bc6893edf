#include "packagemanager/sequence/ARPStep.h"

#include "core/constants/NameConstants.h"
#include "core/instances/PackageManagerInstance.h"
#include "core/log/Log.h"
#include "core/manifest/UnifiedPackageManifest.h"
#include "core/metavariables/MetaVariablesManager.h"
#include "core/platform/Registry.h"
#include "core/utils/FileRemoval.h"
#include "core/utils/PathValidation.h"
#include "core/utils/Process.h"
#include "core/utils/ProtectedDirectory.h"
#include "packagemanager/DataManager.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace BramoInstaller::PackageManager::Sequence {

using Platform::Registry;
using Platform::RegistryHive;
using Platform::RegistryValue;

namespace {

using Core::Constants::MachineUninstallKey;
using Core::Constants::UserUninstallKey;
const QString RelatedPackagesName = QStringLiteral("RelatedPackages");
const QString DisplayIconName = QStringLiteral("DisplayIcon");

// The numbering callers of the settings store know: 0 no error, 1 access error, 2 format error.
int StatusNumber(Registry::Status status)
{
    switch (status) {
    case Registry::Status::Ok:
        return 0;
    case Registry::Status::InvalidArgument:
        return 2;
    case Registry::Status::NotFound:
    case Registry::Status::Failed:
        break;
    }
    return 1;
}

QString Native(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

QString JoinIds(const QSet<QString>& ids)
{
    QStringList sorted(ids.cbegin(), ids.cend());
    std::sort(sorted.begin(), sorted.end());
    return sorted.join(QLatin1Char(';'));
}

} // namespace

ARPStep::ARPStep(DataManager* data, const QString& name) : BaseSequenceStep(data, name) {}

void ARPStep::SetValue(QList<RegistryValue>& values, const RegistryValue& value)
{
    Core::Log::Instance().WriteFormatted(Core::LogLevel::Info, false,
                                         QStringLiteral("Setting registry value [{}, {}]"), value.name,
                                         value.data.toString());
    values.append(value);
}

void ARPStep::LogCompleted(bool success) const
{
    Core::LogInfo(QStringLiteral("<ARPStep> The Step %1 is completed with status %2")
                      .arg(name, success ? QStringLiteral("SUCCESS") : QStringLiteral("FAIL")));
}

QString ARPStep::InstanceId() const
{
    const auto instance = data->GetInstance();
    return instance && !instance->IsDefaultInstance() ? instance->GetId() : QString();
}

ARPStep::Location ARPStep::EntryLocation() const
{
    const QString instanceId = InstanceId();
    QString entryKey = data->GetUnifiedPackageManifest()->GetARP().GetId();
    if (!instanceId.isEmpty()) {
        entryKey += QLatin1Char('-') + instanceId;
    }
    const bool machine = Core::Utils::IsUserAdmin();
    const QString key = (machine ? MachineUninstallKey : UserUninstallKey) + QLatin1Char('\\') + entryKey;
    const QString hiveName =
        machine ? QStringLiteral("HKEY_LOCAL_MACHINE") : QStringLiteral("HKEY_CURRENT_USER");
    return {machine ? RegistryHive::LocalMachine : RegistryHive::CurrentUser, key,
            hiveName + QLatin1Char('\\') + key, entryKey};
}

QString ARPStep::Resolve(const QString& text) const
{
    bool ok = false;
    const QString resolved = data->GetPackageVariables()->ResolveAllNames(text, ok);
    if (!ok) {
        Core::LogWarningFormatted(QStringLiteral("<ARPStep> Cannot resolve '{}'"), text);
    }
    return resolved;
}

QString ARPStep::CommonApplicationData() const
{
    return Resolve(
        data->GetGlobalVariables()->GetValue(QStringLiteral("CommonApplicationData"), false).toString());
}

QString ARPStep::IconFolder(const QString& entryKey) const
{
    const QString common = CommonApplicationData();
    if (common.isEmpty()) {
        return QString();
    }
    return Native(QDir::cleanPath(common + QStringLiteral("/Bramo/icons/") + entryKey));
}

quint32 ARPStep::ArpSize(bool resolve) const
{
    const QString text = data->GetGlobalVariables()->GetValue(QStringLiteral("ArpSize"), false).toString();
    bool ok = false;
    const quint32 size = (resolve ? Resolve(text) : text).toUInt(&ok, 10);
    return ok ? size : 0;
}

QSet<QString> ARPStep::ReadRelatedPackages(const Location& location) const
{
    const auto value = Registry::ReadValue(location.hive, location.key, RelatedPackagesName);
    const QStringList ids =
        value ? value->data.toString().split(QLatin1Char(';'), Qt::SkipEmptyParts) : QStringList();
    return QSet<QString>(ids.cbegin(), ids.cend());
}

QString ARPStep::CopyIcon(const QString& source, const QString& entryKey) const
{
    const QString folder = IconFolder(entryKey);
    if (folder.isEmpty()) {
        Core::LogWarning(QStringLiteral(
            "<ARP> Cannot copy icon to icons location because CommonApplicationData value is not defined"));
        return source;
    }
    if (Core::Utils::IsPathMaliciousRecursive(folder) ||
        !Core::Utils::CreateProtectedDirectory(folder, false)) {
        Core::LogWarning(QStringLiteral("<ARP> Cannot create directory for icon: '%1'").arg(folder));
        return source;
    }
    const QString target = Native(folder + QLatin1Char('/') + QFileInfo(source).fileName());
    if (QFileInfo(target).absoluteFilePath() == QFileInfo(source).absoluteFilePath()) {
        return target;
    }
    // A repair refreshes the copy, so the entry keeps pointing into the icon folder.
    QFile::remove(target);
    if (!QFile::copy(source, target)) {
        Core::LogWarning(
            QStringLiteral("<ARP> Cannot copy package icon from '%1' to '%2'").arg(source, target));
        return source;
    }
    return target;
}

QList<RegistryValue> ARPStep::EntryValues(const QString& icon, const QSet<QString>& related) const
{
    const auto manifest = data->GetUnifiedPackageManifest();
    const DataModel::ARP arp = manifest->GetARP();
    const DataModel::LocalizedResource text = manifest->GetDisplay().GetCurrentLocalizedResource();
    const QString instanceId = InstanceId();
    const QString nameSuffix = instanceId.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(instanceId);
    const QString argumentSuffix =
        instanceId.isEmpty() ? QString() : QStringLiteral(" --instance ") + instanceId;
    const QString installer =
        Native(Resolve(
            data->GetGlobalVariables()->GetValue(QStringLiteral("InstallerFilePath"), false).toString())) +
        argumentSuffix;
    const Core::Version version = manifest->GetVersion();

    QList<RegistryValue> values;
    SetValue(values,
             RegistryValue::Text(DisplayIconName,
                                 icon.isEmpty() ? QString() : Native(QFileInfo(icon).absoluteFilePath())));
    SetValue(values,
             RegistryValue::Text(QStringLiteral("DisplayName"), Resolve(text.GetArpName()) + nameSuffix));
    SetValue(values, RegistryValue::Text(QStringLiteral("DisplayVersion"), Resolve(text.GetVersion())));
    SetValue(values, RegistryValue::Number(QStringLiteral("EstimatedSize"), ArpSize(true)));
    SetValue(values, RegistryValue::Text(QStringLiteral("HelpLink"), Resolve(arp.GetHelpLink())));
    SetValue(values,
             RegistryValue::Text(QStringLiteral("InstallLocation"), Native(Resolve(data->GetInstallDir()))));
    SetValue(values, RegistryValue::Text(QStringLiteral("Language"), Resolve(text.GetLanguage())));
    SetValue(values, RegistryValue::Text(QStringLiteral("ModifyPath"), installer));
    SetValue(values, RegistryValue::Text(QStringLiteral("Publisher"), Resolve(arp.GetPublisher())));
    SetValue(values, RegistryValue::Text(RelatedPackagesName, JoinIds(related)));
    SetValue(values, RegistryValue::Text(QStringLiteral("UninstallString"), installer));
    SetValue(values, RegistryValue::Text(QStringLiteral("URLInfoAbout"), Resolve(arp.GetUrlInfoAbout())));
    SetValue(values, RegistryValue::Text(QStringLiteral("URLUpdateInfo"), Resolve(arp.GetUrlUpdateInfo())));
    SetValue(values, RegistryValue::Text(QStringLiteral("Version"), Resolve(version.ToString())));
    // Signed numbers travel as the bits of a DWORD, as the registry stores them.
    SetValue(values,
             RegistryValue::Number(QStringLiteral("VersionMajor"), static_cast<quint32>(version.GetMajor())));
    SetValue(values,
             RegistryValue::Number(QStringLiteral("VersionMinor"), static_cast<quint32>(version.GetMinor())));
    return values;
}

bool ARPStep::AddEntry()
{
    const auto manifest = data->GetUnifiedPackageManifest();
    if (!manifest || manifest->GetARP().GetId().isEmpty()) {
        Core::Log::Instance().WriteFormatted(
            Core::LogLevel::Info, false,
            QStringLiteral("<AddARPEntry> No ARP info is found in package manifest {}, not adding the entry"),
            manifest ? manifest->GetObjectId() : QString());
        return true;
    }
    const Location location = EntryLocation();
    if (!Registry::IsHiveWritable(location.hive)) {
        Core::LogWarning(
            QStringLiteral("<ARPStep> Cannot add ARP entry: '%1' is not writable").arg(location.fullPath));
        return false;
    }
    QSet<QString> related = ReadRelatedPackages(location);
    related.insert(manifest->GetObjectId());

    QString icon = Resolve(manifest->GetARP().GetIcon().GetFileName());
    if (!icon.isEmpty()) {
        icon = CopyIcon(icon, location.entryKey);
    }
    const Registry::Status status =
        Registry::WriteValues(location.hive, location.key, EntryValues(icon, related));
    if (status != Registry::Status::Ok) {
        Core::LogWarning(QStringLiteral("<ARPStep> QSettings::Status=%1 while adding ARP entry for %2")
                             .arg(StatusNumber(status))
                             .arg(location.entryKey));
        return false;
    }
    return true;
}

bool ARPStep::RemoveEntry(RemovedEntry* removed)
{
    const auto manifest = data->GetUnifiedPackageManifest();
    if (!manifest || manifest->GetARP().GetId().isEmpty()) {
        Core::Log::Instance().WriteFormatted(
            Core::LogLevel::Info, false,
            QStringLiteral("<RemoveARPEntry> No ARP info is found in package manifest {}, nothing to remove"),
            manifest ? manifest->GetObjectId() : QString());
        return true;
    }
    const Location location = EntryLocation();
    if (!Registry::IsHiveWritable(location.hive)) {
        Core::LogWarning(
            QStringLiteral("<ARPStep> Cannot remove ARP entry: '%1' is not writable").arg(location.fullPath));
        return false;
    }
    QSet<QString> related = ReadRelatedPackages(location);
    const QString objectId = manifest->GetObjectId();
    if (!related.contains(objectId)) {
        Core::LogWarningFormatted(
            QStringLiteral(
                "Attempting to remove ARP data for package {} but the package id is not present in the ARP"),
            objectId);
        return false;
    }
    const QList<RegistryValue> before = Registry::ReadValues(location.hive, location.key);
    related.remove(objectId);
    QString icon;
    Registry::Status status = Registry::Status::Ok;
    if (!related.isEmpty()) {
        status =
            Registry::WriteValues(location.hive, location.key,
                                  {RegistryValue::Text(RelatedPackagesName, JoinIds(related)),
                                   RegistryValue::Number(QStringLiteral("EstimatedSize"), ArpSize(false))});
    } else {
        const auto value = Registry::ReadValue(location.hive, location.key, DisplayIconName);
        icon = value ? value->data.toString() : QString();
        status = Registry::DeleteKey(location.hive, location.key);
    }
    if (status != Registry::Status::Ok) {
        Core::LogWarning(QStringLiteral("<ARPStep> QSettings::Status=%1 while removing ARP entry for %2")
                             .arg(StatusNumber(status))
                             .arg(location.entryKey));
        return false;
    }
    if (removed) {
        removed->changed = true;
        removed->values = before;
    }
    const QString folder = IconFolder(location.entryKey);
    if (icon.isEmpty() || folder.isEmpty()) {
        return true;
    }
    // Only the copy this step made is deleted; an icon elsewhere belongs to someone else.
    const QString expected = Native(QDir::cleanPath(folder + QLatin1Char('/') + QFileInfo(icon).fileName()));
    if (expected == Native(icon)) {
        if (removed) {
            QFile file(expected);
            if (file.open(QIODevice::ReadOnly)) {
                removed->iconPath = expected;
                removed->iconContent = file.readAll();
            }
        }
        Core::Utils::RemoveFile(expected);
        if (removed && !removed->iconPath.isEmpty()) {
            removed->iconDeleted = true;
        }
        Core::Utils::RemoveEmptyDirectoriesUp(folder, CommonApplicationData());
    }
    return true;
}

bool ARPStep::RestoreEntry(const RemovedEntry& removed)
{
    const Location location = EntryLocation();
    Registry::DeleteKey(location.hive, location.key);
    const Registry::Status status = Registry::WriteValues(location.hive, location.key, removed.values);
    if (status != Registry::Status::Ok) {
        Core::LogWarning(QStringLiteral("<ARPStep> QSettings::Status=%1 while restoring ARP entry for %2")
                             .arg(StatusNumber(status))
                             .arg(location.entryKey));
        return false;
    }
    if (!removed.iconDeleted) {
        return true;
    }
    const QString folder = QFileInfo(removed.iconPath).absolutePath();
    QFile icon(removed.iconPath);
    if (!Core::Utils::CreateProtectedDirectory(folder, false) || !icon.open(QIODevice::WriteOnly) ||
        icon.write(removed.iconContent) != removed.iconContent.size()) {
        Core::LogWarning(QStringLiteral("<ARP> Cannot restore package icon '%1'").arg(removed.iconPath));
        return false;
    }
    return true;
}

} // namespace BramoInstaller::PackageManager::Sequence
