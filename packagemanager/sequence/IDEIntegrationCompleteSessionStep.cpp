/*
 * Hands the run's session and the global variables to CompleteSession, and turns a missing session
 * or a nonzero result into an IDEIntegrationErrorException.
 */
#include "packagemanager/sequence/IDEIntegrationCompleteSessionStep.h"

#include "core/exception/IDEIntegrationErrorException.h"
#include "core/metavariables/MetaVariablesManager.h"
#include "packagemanager/DataManager.h"
#include "packagemanager/ideintegration/CompleteSession.h"

namespace BramoInstaller::PackageManager::Sequence {

IDEIntegrationCompleteSessionStep::IDEIntegrationCompleteSessionStep(DataManager* data, const QString& name)
    : BaseSequenceStep(data, name)
{
}

void IDEIntegrationCompleteSessionStep::Execute()
{
    // The install and remove steps also run without a session; here the session is the input
    // itself, so its absence is an error and not a skip.
    const auto session = data->GetSession();
    if (!session) {
        throw Core::IDEIntegrationErrorException(
            QStringLiteral("No 'Session' parameter is passed to complete ide integration"));
    }
    if (IDEIntegration::CompleteSession(session.get(), data->GetGlobalVariables().get()) != 0) {
        throw Core::IDEIntegrationErrorException(QStringLiteral("Failed to complete session ID."));
    }
}

void IDEIntegrationCompleteSessionStep::Rollback()
{
    LogNoSpecificRollback();
}

} // namespace BramoInstaller::PackageManager::Sequence
