/*
 * Replays the IDE actions stored in a session and folds the results of both IDEs into one. The
 * session is the hand-over point: the Eclipse preparation code stores path, removals and
 * installations there, and this function reads them back later.
 */
#include "packagemanager/ideintegration/CompleteSession.h"

#include "core/log/Log.h"
#include "core/packagemanager/session/Session.h"
#include "packagemanager/ideintegration/EclipseIntegration.h"
#include "packagemanager/ideintegration/VisualStudioIntegration.h"

namespace BramoInstaller::PackageManager::IDEIntegration {

namespace {
const QString Area = QStringLiteral("<IDEIntegration><CompleteSession>: ");
}

int CompleteSession(const PackageManagerCommon::Session* session,
                    MetaVariables::MetaVariablesManager* variables)
{
    Core::LogDebug(Area + QStringLiteral("Processing actions from session manifest - started"));
    if (session == nullptr) {
        return 1;
    }
    // Stays 0 when the session holds no Visual Studio actions, so skipped work counts as success.
    int visualStudio = 0;
    const QList<DataModel::VSActionRemove> vsRemovals = session->GetVSActionsRemove();
    const QList<DataModel::VSActionInstall> vsInstallations = session->GetVSActionsInstall();
    // A session without Visual Studio work does not even look for Visual Studio.
    if (!vsRemovals.isEmpty() || !vsInstallations.isEmpty()) {
        visualStudio = VisualStudio::ExecuteActions(vsRemovals, vsInstallations, variables);
    }
    // Runs whatever Visual Studio returned. A session without an Eclipse path gets 0 back from
    // this call.
    const int eclipse = Eclipse::ExecuteActions(session->GetEclipsePath(), session->GetEclipseActionsRemove(),
                                                session->GetEclipseActionsInstall());
    Core::LogDebug(Area + QStringLiteral("Processing actions from session manifest - finished"));
    // One failing IDE is enough: Visual Studio 0 and Eclipse 1 give 1.
    return (visualStudio == 1 || eclipse == 1) ? 1 : 0;
}

} // namespace BramoInstaller::PackageManager::IDEIntegration
