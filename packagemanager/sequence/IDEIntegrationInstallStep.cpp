/*
 * Integrates the package into the selected Visual Studio versions and then into Eclipse, each half
 * independent of the other's outcome. Execute reads its choices from the package variables and
 * keeps them in selectedVersions and eclipsePath. Rollback, on the same object, takes its targets
 * from these two members and doesn't read the variables for them again.
 */
#include "packagemanager/sequence/IDEIntegrationInstallStep.h"

#include "core/log/Log.h"
#include "core/manifest/UnifiedPackageManifest.h"
#include "core/packagemanager/session/Session.h"
#include "packagemanager/DataManager.h"
#include "packagemanager/ideintegration/EclipsePreparation.h"
#include "packagemanager/ideintegration/VisualStudioPreparation.h"
#include "packagemanager/sequence/VariableOrEmpty.h"

namespace BramoInstaller::PackageManager::Sequence {

IDEIntegrationInstallStep::IDEIntegrationInstallStep(DataManager* data, const QString& name)
    : BaseSequenceStep(data, name)
{
}

void IDEIntegrationInstallStep::Execute()
{
    const auto manifest = data->GetUnifiedPackageManifest();
    const auto variables = data->GetPackageVariables();
    const DataModel::IDEIntegration integration = manifest->GetIDEIntegration();
    const DataModel::VisualStudio visualStudio = integration.GetVisualStudio();
    for (const Core::Version& version : visualStudio.GetSupportedVersions()) {
        // For a version whose short string is 2022, the variable is NEED_VS2022_INTEGRATION. Only
        // the exact value "1" selects the version; an empty value or "true" leaves it out.
        const QString variable = QStringLiteral("NEED_VS%1_INTEGRATION").arg(version.ToShortString());
        if (GetVariableOrEmpty(variable, variables.get()) == QStringLiteral("1")) {
            selectedVersions.append(version);
        }
    }
    PackageManagerCommon::Session* session = data->GetSession().get();
    if (!selectedVersions.isEmpty()) {
        // A nonzero result is logged and control goes on, so a Visual Studio failure doesn't cost
        // the user the Eclipse integration.
        if (IDEIntegration::VisualStudio::PrepareIntegration(
                visualStudio, selectedVersions, manifest->GetPayloads(), session, *variables) != 0) {
            Core::LogError(QStringLiteral("Failed to integrate in Visual Studio"));
        }
    } else {
        Core::LogInfo(QStringLiteral("Step %1 is skipped for Visual Studio IDE since no "
                                     "NEED_VSXXXX_INTEGRATION variable is set")
                          .arg(name));
    }
    // Stored before the test, so that after a skipped Eclipse half Rollback finds an empty path
    // and skips it too.
    eclipsePath = GetVariableOrEmpty(QStringLiteral("EclipsePath"), variables.get());
    if (eclipsePath.isEmpty()) {
        Core::LogInfo(
            QStringLiteral("Step %1 is skipped for Eclipse IDE since EclipsePath variable is not set")
                .arg(name));
        return;
    }
    if (IDEIntegration::Eclipse::PrepareIntegration(integration.GetEclipse(), eclipsePath, session,
                                                    *variables) != 0) {
        Core::LogError(QStringLiteral("Failed to integrate in Eclipse (path: %1)").arg(eclipsePath));
    }
}

void IDEIntegrationInstallStep::Rollback()
{
    if (data->GetSession()) {
        // The actions only sit in the session; they stay there for the complete-session run.
        Core::LogInfo(
            QStringLiteral("No specific rollback functionality for %1 since it was a deferred action.")
                .arg(name));
        return;
    }
    const auto manifest = data->GetUnifiedPackageManifest();
    const auto variables = data->GetPackageVariables();
    const DataModel::IDEIntegration integration = manifest->GetIDEIntegration();
    // The list must not be empty here: the remove step passes an empty one to mean every version
    // the package serves, so without this test a rollback could take out integrations that Execute
    // didn't make. The null session means the work is carried out now and not recorded.
    if (!selectedVersions.isEmpty() &&
        IDEIntegration::VisualStudio::PrepareUnintegration(integration.GetVisualStudio(), selectedVersions,
                                                           nullptr, *variables) != 0) {
        Core::LogError(
            QStringLiteral("Failed to rollback Visual Studio integration changes for step %1").arg(name));
    }
    // Reached whether or not the Visual Studio part succeeded, so one failure doesn't leave the
    // other integration behind.
    if (!eclipsePath.isEmpty() && IDEIntegration::Eclipse::PrepareUnintegration(
                                      integration.GetEclipse(), eclipsePath, nullptr, *variables) != 0) {
        Core::LogError(
            QStringLiteral("Failed to rollback Eclipse integration changes for step %1").arg(name));
    }
}

} // namespace BramoInstaller::PackageManager::Sequence
