#include "core/packagemanager/coexistence/CoexistenceHandler.h"

#include "core/log/Log.h"
#include "core/manifest/Coexistence.h"
#include "core/metavariables/MetaVariablesManager.h"
#include "core/packagemanager/coexistence/MsiCoexistence.h"

namespace BramoInstaller::PackageManagerCommon {

namespace {

bool ProcessUpgrade(const DataModel::Upgrade& upgrade, MetaVariables::MetaVariablesManager& manager)
{
    QMap<QString, QString> properties = upgrade.GetMsiRemoveProperty();
    for (auto it = properties.begin(); it != properties.end(); ++it) {
        bool ok = false;
        const QString resolved = manager.ResolveAllNames(it.value(), ok);
        if (!ok) {
            Core::LogError(QStringLiteral("<CoexistenceHandler> Failed to resolve MSI install property: %1")
                               .arg(resolved));
            return false;
        }
        it.value() = resolved;
    }
    return MsiCoexistence::Uninstall(upgrade.GetMsiProductCode(), upgrade.GetMsiUpgradeCode(),
                                     upgrade.GetMsiComponentCodes(), properties);
}

} // namespace

bool CoexistenceHandler::Process(const DataModel::Coexistence& coexistence,
                                 MetaVariables::MetaVariablesManager& manager)
{
    Core::LogInfo(QStringLiteral("<CoexistenceHandler> Coexistence processing is started"));
    for (const DataModel::Upgrade& upgrade : coexistence.GetUpgrades()) {
        if (upgrade.GetMsiUpgradeCode().isEmpty() && upgrade.GetMsiProductCode().isEmpty() &&
            upgrade.GetMsiComponentCodes().isEmpty()) {
            Core::LogWarning(QStringLiteral("<CoexistenceHandler> Unknown upgrade type"));
            continue;
        }
        if (!ProcessUpgrade(upgrade, manager)) {
            Core::LogError(
                QStringLiteral("<CoexistenceHandler> Coexistence processing is completed with error"));
            return false;
        }
    }
    Core::LogInfo(QStringLiteral("<CoexistenceHandler> Coexistence processing is completed"));
    return true;
}

} // namespace BramoInstaller::PackageManagerCommon
