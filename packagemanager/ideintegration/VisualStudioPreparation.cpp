#include "packagemanager/ideintegration/VisualStudioPreparation.h"

#include "core/log/Log.h"
#include "core/manifest/VisualStudio.h"
#include "core/packagemanager/session/Session.h"
#include "core/utils/InstallCertificate.h"
#include "packagemanager/ideintegration/PluginPreparation.h"
#include "packagemanager/ideintegration/VisualStudioIntegration.h"

namespace BramoInstaller::PackageManager::IDEIntegration::VisualStudio {

namespace {

const QString Tag = QStringLiteral("<IDEIntegration><VisualStudio>: ");

// The extension's versions that are selected, in the extension's order; all of them for an empty selection.
QList<Core::Version> TargetVersions(const DataModel::VSIXPackage& extension,
                                    const QList<Core::Version>& selectedVersions)
{
    if (selectedVersions.isEmpty()) {
        return extension.GetVSVersions();
    }
    QList<Core::Version> targets;
    for (const Core::Version& version : extension.GetVSVersions()) {
        if (selectedVersions.contains(version)) {
            targets.append(version);
        }
    }
    return targets;
}

DataModel::VSActionRemove Removal(const QString& id, const Core::VersionRange& range,
                                  const QList<Core::Version>& targets)
{
    DataModel::VSActionRemove removal;
    removal.SetId(id);
    removal.SetVersionRange(range);
    for (const Core::Version& version : targets) {
        removal.PushBackVSVersionValue(version);
    }
    return removal;
}

} // namespace

int PrepareIntegration(const DataModel::VisualStudio& block, const QList<Core::Version>& selectedVersions,
                       const QList<DataModel::Payload>& payloads, PackageManagerCommon::Session* session,
                       MetaVariables::MetaVariablesManager& variables)
{
    if (block.GetPackages().isEmpty()) {
        Core::LogInfo(Tag + QStringLiteral("There are no VSIX packages to integrate in Visual Studio"));
        return 0;
    }
    Core::LogDebug(Tag + QStringLiteral("Preparing data for integration - started"));
    QList<DataModel::VSActionRemove> removals;
    QList<DataModel::VSActionInstall> installations;
    for (const DataModel::VSIXPackage& extension : block.GetPackages()) {
        const QList<Core::Version> targets = TargetVersions(extension, selectedVersions);
        if (targets.isEmpty()) {
            continue;
        }
        if (!PluginConditionHolds(extension.GetInstallCondition(), variables)) {
            Core::LogInfo(Tag +
                          QStringLiteral("VSIX package %1 is skipped because of false installation condition")
                              .arg(extension.GetId()));
            continue;
        }
        if (!extension.GetCertificateFileNames().isEmpty()) {
            // Its outcome is logged by the import itself; the extension's installer refuses it if it matters.
            Core::Utils::InstallCertificate(QStringList(extension.GetCertificateFileNames()), payloads,
                                            &variables, QString());
        }
        for (const DataModel::PluginDependency& deprecated : extension.GetDeprecatedPackages()) {
            removals.append(Removal(deprecated.GetId(), deprecated.GetVersion(), targets));
        }
        removals.append(Removal(extension.GetId(), AnyVersionRange(), targets));
        DataModel::VSActionInstall installation;
        if (FillInstallAction(extension, variables, installation)) {
            for (const Core::Version& version : targets) {
                installation.PushBackVSVersionValue(version);
            }
            installations.append(installation);
        }
    }
    Core::LogDebug(Tag + QStringLiteral("Preparing data for integration - finished"));
    if (session) {
        Core::LogDebug(Tag + QStringLiteral("Storing data for integration to session manifest"));
        session->AddVSActionsInstall(installations);
        session->AddVSActionsRemove(removals);
        return 0;
    }
    return ExecuteActions(removals, installations, &variables);
}

int PrepareUnintegration(const DataModel::VisualStudio& block, const QList<Core::Version>& selectedVersions,
                         PackageManagerCommon::Session* session,
                         MetaVariables::MetaVariablesManager& variables)
{
    if (block.GetPackages().isEmpty()) {
        Core::LogWarning(Tag + QStringLiteral("There are no VSIX packages to untegrate from Visual Studio"));
        return 0;
    }
    Core::LogDebug(Tag + QStringLiteral("Preparing data for unintegration - started"));
    QList<DataModel::VSActionRemove> removals;
    for (const DataModel::VSIXPackage& extension : block.GetPackages()) {
        const QList<Core::Version> targets = TargetVersions(extension, selectedVersions);
        if (targets.isEmpty()) {
            continue;
        }
        if (!PluginConditionHolds(extension.GetRemoveCondition(), variables)) {
            Core::LogInfo(Tag +
                          QStringLiteral("VSIX package %1 is skipped because of false removal condition")
                              .arg(extension.GetId()));
            continue;
        }
        removals.append(Removal(extension.GetId(), AnyVersionRange(), targets));
    }
    Core::LogDebug(Tag + QStringLiteral("Preparing data for unintegration - finished"));
    if (session) {
        Core::LogDebug(Tag + QStringLiteral("Storing data for unintegration to session manifest"));
        session->AddVSActionsRemove(removals);
        return 0;
    }
    return ExecuteActions(removals, {}, &variables);
}

} // namespace BramoInstaller::PackageManager::IDEIntegration::VisualStudio
