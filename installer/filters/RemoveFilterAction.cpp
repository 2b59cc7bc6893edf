/*
 * Hands RunFilters the label "remove" and eight filter kinds, with Reset at the head so the later
 * ones mark a graph cleared of earlier marks.
 */
#include "installer/filters/RemoveFilterAction.h"

namespace BramoInstaller::InstallClient {

void RemoveFilterAction::Execute()
{
    RunFilters(QStringLiteral("remove"),
               {FilterKind::Reset, FilterKind::Searcher, FilterKind::InstallationDirectory,
                FilterKind::Installed, FilterKind::LockInstallationDirectory,
                FilterKind::AfterLoadingPreRequisites, FilterKind::IDEIntegrationData, FilterKind::Size});
}

} // namespace BramoInstaller::InstallClient
