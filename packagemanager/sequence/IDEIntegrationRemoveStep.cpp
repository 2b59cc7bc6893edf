/*
 * Takes the package's integration out of Visual Studio first and out of Eclipse second, through
 * the same preparation functions that the install step's rollback uses. Both halves share the
 * session and the package variables, and a failure in one is logged without stopping the other.
 */
#include "packagemanager/sequence/IDEIntegrationRemoveStep.h"

#include "core/log/Log.h"
#include "core/manifest/UnifiedPackageManifest.h"
#include "core/packagemanager/session/Session.h"
#include "packagemanager/DataManager.h"
#include "packagemanager/ideintegration/EclipsePreparation.h"
#include "packagemanager/ideintegration/VisualStudioPreparation.h"
#include "packagemanager/sequence/VariableOrEmpty.h"

namespace BramoInstaller::PackageManager::Sequence {

IDEIntegrationRemoveStep::IDEIntegrationRemoveStep(DataManager* data, const QString& name)
    : BaseSequenceStep(data, name)
{
}

void IDEIntegrationRemoveStep::Execute()
{
    const auto manifest = data->GetUnifiedPackageManifest();
    const auto variables = data->GetPackageVariables();
    const DataModel::IDEIntegration integration = manifest->GetIDEIntegration();
    // May be null. The preparation functions then do the work at once; with a session they record
    // it for the complete-session run.
    PackageManagerCommon::Session* session = data->GetSession().get();
    // Removal serves every version the package serves, whatever the installer selects now.
    if (IDEIntegration::VisualStudio::PrepareUnintegration(integration.GetVisualStudio(), {}, session,
                                                           *variables) != 0) {
        Core::LogError(QStringLiteral("Failed to unintegrate from Visual Studio"));
    }
    // Read after the Visual Studio half, so that a missing EclipsePath skips the Eclipse half
    // alone. The early return is a normal end of the step, not a failure.
    eclipsePath = GetVariableOrEmpty(QStringLiteral("EclipsePath"), variables.get());
    if (eclipsePath.isEmpty()) {
        Core::LogInfo(
            QStringLiteral("Step %1 is skipped for Eclipse IDE since EclipsePath variable is not set")
                .arg(name));
        return;
    }
    if (IDEIntegration::Eclipse::PrepareUnintegration(integration.GetEclipse(), eclipsePath, session,
                                                      *variables) != 0) {
        Core::LogError(QStringLiteral("Failed to unintegrate from Eclipse (path: %1)").arg(eclipsePath));
    }
}

} // namespace BramoInstaller::PackageManager::Sequence
