/*
 * Hands RunFilters the filter kinds of a modify run, with Installed ahead of
 * LockInstallationDirectory, since the latter leaves a component's folder alone once it is set.
 */
#include "installer/filters/ModifyFilterAction.h"

namespace BramoInstaller::InstallClient {

void ModifyFilterAction::Execute()
{
    RunFilters(QStringLiteral("modify"),
               {FilterKind::Reset, FilterKind::Searcher, FilterKind::InstallationDirectory,
                FilterKind::Installed, FilterKind::LockInstallationDirectory, FilterKind::Coexistence,
                FilterKind::AfterLoadingPreRequisites, FilterKind::IDEIntegrationData,
                FilterKind::InstallConditions, FilterKind::Size});
}

} // namespace BramoInstaller::InstallClient
