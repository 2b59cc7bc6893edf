/*
 * Hands RunFilters the label "repair" and the kinds that removal lists, plus two more: Coexistence
 * right after LockInstallationDirectory, and InstallConditions just before Size.
 */
#include "installer/filters/RepairFilterAction.h"

namespace BramoInstaller::InstallClient {

void RepairFilterAction::Execute()
{
    RunFilters(QStringLiteral("repair"),
               {FilterKind::Reset, FilterKind::Searcher, FilterKind::InstallationDirectory,
                FilterKind::Installed, FilterKind::LockInstallationDirectory, FilterKind::Coexistence,
                FilterKind::AfterLoadingPreRequisites, FilterKind::IDEIntegrationData,
                FilterKind::InstallConditions, FilterKind::Size});
}

} // namespace BramoInstaller::InstallClient
