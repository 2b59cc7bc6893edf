#include "packagemanager/DataManager.h"

#include "core/exception/CoreException.h"
#include "core/instances/PackageManagerInstance.h"
#include "core/log/Log.h"
#include "core/manifest/PackageManagerManifest.h"
#include "core/manifest/SharedManifest.h"
#include "core/manifest/UnifiedPackageManifest.h"
#include "core/metavariables/MetaVariablesManager.h"
#include "core/packagemanager/session/Session.h"

#include <QDir>

namespace BramoInstaller::PackageManager {

using Core::LogInfo;
using Core::LogWarning;
using PackageManagerCommon::DB::RecordSet;

namespace {

const QString InstallDirVariable = QStringLiteral("InstallDir");

// Every column but record_id, which differs between copies of the same row.
QMap<QString, QVariant> WithoutRecordId(const PackageManagerCommon::DB::Record& record)
{
    QMap<QString, QVariant> values = record.GetValues();
    values.remove(QStringLiteral("record_id"));
    return values;
}

QString RowPath(const RecordSet& row)
{
    return std::get<2>(row).GetPath();
}

} // namespace

DataManager::DataManager()
    : globalVariables(std::make_shared<MetaVariables::MetaVariablesManager>()),
      packageVariables(std::make_shared<MetaVariables::MetaVariablesManager>())
{
}

DataManager::~DataManager() = default;

QString DataManager::GetInstallDir() const
{
    const QVariant value = packageVariables->GetValue(InstallDirVariable, true);
    return value.isNull() ? QString() : value.toString();
}

void DataManager::SetInstallDir(const QString& id, const QString& path)
{
    installDirId = id;
    packageVariables->SetValue(InstallDirVariable, QDir::toNativeSeparators(path));
    LogInfo(QStringLiteral("InstallDir id: '%1', value: '%2'.").arg(installDirId, GetInstallDir()));
}

void DataManager::SetForced(bool value)
{
    forced = value;
    LogInfo(QStringLiteral("Setting action forced to %1").arg(value ? 1 : 0));
}

void DataManager::SetIgnoreErrors(bool value)
{
    ignoreErrors = value;
    LogInfo(QStringLiteral("Set ignore errors to %1").arg(value ? 1 : 0));
}

bool DataManager::IsProductPackage() const
{
    const QString type = component.GetType();
    if (type.isEmpty()) {
        return false;
    }
    try {
        return DataModel::StringToManifestType(type) == DataModel::ManifestType::Product;
    } catch (const Core::CoreException&) {
        return false;
    }
}

QString DataManager::GetUnifiedPackageCachePath() const
{
    if (!instance) {
        throw Core::CoreException(QStringLiteral("Unable to get unified package cache path, because package "
                                                 "manager instance has not been created yet"));
    }
    bool ok = false;
    const QString path = globalVariables->ResolveAllNames(instance->GetCacheFolder(), ok);
    if (!ok) {
        throw Core::CoreException(QStringLiteral("Unable to resolve unified package cache path."));
    }
    return QDir::toNativeSeparators(path);
}

bool DataManager::IsRegisteredUnderAnotherProduct(const InstallStatus& status) const
{
    if (IsProductPackage()) {
        return false;
    }
    for (const RecordSet& row : status.rows) {
        if (!IsOwnedByRunProduct(row)) {
            return true;
        }
    }
    return false;
}

bool DataManager::IsOwnedByRunProduct(const RecordSet& row) const
{
    return WithoutRecordId(std::get<1>(row)) == WithoutRecordId(product);
}

void DataManager::CalculateRealAction()
{
    LogInfo(QStringLiteral("Start real action calculation."));
    switch (requestedAction) {
    case RequestedAction::Install:
        realAction = CalculateInstallAction(installStatus);
        break;
    case RequestedAction::Repair:
        realAction = CalculateRepairAction(installStatus);
        break;
    case RequestedAction::Remove:
        realAction = CalculateRemoveAction(installStatus);
        break;
    case RequestedAction::Unregister:
        realAction = CalculateUnregisterAction(installStatus);
        break;
    case RequestedAction::CompleteSession:
        realAction = RealAction::CompleteSession;
        break;
    default:
        realAction = RealAction::None;
        break;
    }
    LogInfo(QStringLiteral("Calculated RealAction is %1.").arg(RealActionName(realAction)));
}

RealAction DataManager::CalculateInstallAction(const InstallStatus& status)
{
    LogInfo(QStringLiteral("User requested action is install."));
    if (IsProductPackage()) {
        if (status.installed) {
            LogInfo(QStringLiteral("The product is installed. Nothing to do, the real action is None."));
            return RealAction::None;
        }
        LogInfo(QStringLiteral("The product is not installed, install it."));
        return RealAction::Install;
    }
    const QString installDir = GetInstallDir();
    if (installDir.isNull()) {
        throw Core::CoreException(QStringLiteral("Install dir variable is not initialized."));
    }
    LogInfo(QStringLiteral("Install dir requested: %1").arg(installDir));
    if (!status.installed) {
        LogInfo(QStringLiteral("Package status is not installed."));
        if (!status.rows.isEmpty()) {
            LogWarning(QStringLiteral(
                "But there is info about the package to be installed in Cache DB. Real action is Install."));
        }
        return RealAction::Install;
    }
    LogInfo(QStringLiteral("Package status is installed. Checking package state from Cache DB."));
    if (status.rows.isEmpty()) {
        LogInfo(QStringLiteral(
            "There is no info in Cache DB about the installed package. Real action is register only."));
        return RealAction::RegisterOnly;
    }
    bool sameDir = false;
    bool sameDirOurs = false;
    bool otherDirOurs = false;
    for (const RecordSet& row : status.rows) {
        LogInfo(QStringLiteral("Found install dir from DB: %1").arg(RowPath(row)));
        if (RowPath(row) == installDir) {
            LogInfo(QStringLiteral("The package is already installed in the requested install dir."));
            sameDir = true;
            if (IsOurs(row)) {
                LogInfo(QStringLiteral(
                    "The package is installed to the requested install dir and owner product is the same."));
                sameDirOurs = true;
            }
        } else if (IsOurs(row)) {
            LogInfo(QStringLiteral(
                "Package is already installed under the same product, but another install dir."));
            otherDirOurs = true;
        }
    }
    if (sameDirOurs) {
        LogInfo(
            QStringLiteral("The package is already installed to the dir '%1' under the same product. Real "
                           "Action is None.")
                .arg(installDir));
        return RealAction::None;
    }
    if (otherDirOurs) {
        LogWarning(
            QStringLiteral("The package is already registered under our product, but with another install "
                           "dir. Real action is None."));
        return RealAction::None;
    }
    if (sameDir) {
        LogInfo(QStringLiteral("The package is already installed to the dir '%1' under another product. Real "
                               "action is Register.")
                    .arg(installDir));
        return RealAction::RegisterOnly;
    }
    LogInfo(QStringLiteral(
        "Package is installed, but not to the requested directory and registered under another product."));
    if (packageType == DataModel::ManifestType::Exe || packageType == DataModel::ManifestType::Msi ||
        packageType == DataModel::ManifestType::Rpm) {
        const PackageManagerCommon::DB::InstallDir& recorded = std::get<2>(status.rows.first());
        LogInfo(
            QStringLiteral("Package cannot be installed to another dir (msi, rpm, exe types). Real action is "
                           "Register with install dir locked to '%1'.")
                .arg(recorded.GetPath()));
        SetInstallDir(recorded.GetId(), QDir::toNativeSeparators(recorded.GetPath()));
        return RealAction::RegisterOnly;
    }
    return RealAction::Install;
}

RealAction DataManager::CalculateRemoveAction(const InstallStatus& status)
{
    LogInfo(QStringLiteral("User requested action is Remove."));
    return CalculateDetachAction(status, false);
}

RealAction DataManager::CalculateUnregisterAction(const InstallStatus& status)
{
    LogInfo(QStringLiteral("User requested action is Unregister."));
    return CalculateDetachAction(status, true);
}

// The remove and unregister rules differ only in that unregistering never removes the package's files.
RealAction DataManager::CalculateDetachAction(const InstallStatus& status, bool unregisterOnly)
{
    const RealAction detach = unregisterOnly ? RealAction::UnRegisterOnly : RealAction::Remove;
    if (IsProductPackage()) {
        if (status.installed) {
            LogInfo(unregisterOnly ? QStringLiteral("The product is installed, unregister it.")
                                   : QStringLiteral("The product is installed, remove it."));
            return detach;
        }
        LogInfo(QStringLiteral("The product is not installed. Nothing to do, the real action is None."));
        return RealAction::None;
    }
    const QString installDir = GetInstallDir();
    if (installDir.isNull()) {
        LogWarning(
            QStringLiteral("Install dir variable is not initialized. It means we've not found the specified "
                           "component<->product in DB. So, the real action is None."));
        return RealAction::None;
    }
    bool ours = false;
    bool sameDirOther = false;
    for (const RecordSet& row : status.rows) {
        if (IsOurs(row)) {
            ours = true;
        } else if (RowPath(row) == installDir) {
            sameDirOther = true;
        }
    }
    if (!status.installed) {
        LogInfo(QStringLiteral("Package is not installed."));
        if (status.rows.isEmpty()) {
            LogInfo(unregisterOnly
                        ? QStringLiteral("Cache DB does not contain any data about the package. Nothing "
                                         "to unregister. The real action is None.")
                        : QStringLiteral("Cache DB does not contain any data about the package. Nothing "
                                         "to remove. The real action is None."));
            return RealAction::None;
        }
        if (ours) {
            LogInfo(QStringLiteral(
                "The package is registered under our product in Cache DB. The real action is Unregister."));
            return RealAction::UnRegisterOnly;
        }
        LogInfo(QStringLiteral("The package is registered under another product. The real action is None."));
        return RealAction::None;
    }
    if (!ours) {
        LogInfo(QStringLiteral(
            "The package is not installed for our product. Nothing to do, the real action is None."));
        return RealAction::None;
    }
    if (sameDirOther) {
        LogInfo(QStringLiteral("The package is registered with the same install dir under another product."));
        if (forced) {
            LogInfo(unregisterOnly ? QStringLiteral("Force mode is enabled. The real action is Unregister.")
                                   : QStringLiteral("Force mode is enabled. So, the real action is Remove."));
            return detach;
        }
        LogInfo(QStringLiteral("The real action is Unregister."));
        return RealAction::UnRegisterOnly;
    }
    LogInfo(unregisterOnly
                ? QStringLiteral(
                      "The package is installed under our product and there are no other products having "
                      "the same package with the same install dir. Real action is Unregister.")
                : QStringLiteral(
                      "The package is installed under our product and there are no other products having "
                      "the same package with the same install dir. Real action is Remove."));
    return detach;
}

RealAction DataManager::CalculateRepairAction(const InstallStatus& status)
{
    LogInfo(QStringLiteral("User requested action is Repair."));
    if (IsProductPackage()) {
        if (status.installed) {
            LogInfo(QStringLiteral("The product is installed, repair it."));
            return RealAction::Repair;
        }
        LogInfo(QStringLiteral("The product is not installed. Nothing to do, the real action is None."));
        return RealAction::None;
    }
    bool ours = false;
    for (const RecordSet& row : status.rows) {
        ours = ours || IsOurs(row);
    }
    if (status.installed) {
        LogInfo(QStringLiteral("Package is installed."));
        if (ours) {
            LogInfo(QStringLiteral("The package is installed under our product. Real action is Repair."));
            return RealAction::Repair;
        }
        LogInfo(QStringLiteral(
            "Repair is call for the product which is not installed under our product. Something "
            "goes wrong in installer logic."));
        return RealAction::None;
    }
    if (ours) {
        LogInfo(QStringLiteral("The package is not installed, but is registered under our product in Cache "
                               "DB. Real action is Install."));
        return RealAction::Install;
    }
    LogInfo(QStringLiteral("The package is not installed at all. Something goes wrong in installer logic. "
                           "Real action is None."));
    return RealAction::None;
}

} // namespace BramoInstaller::PackageManager
