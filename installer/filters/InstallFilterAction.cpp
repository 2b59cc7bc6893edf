/*
 * Gives RunFilters the filter kinds of a new installation, from Reset to Size; the default
 * selection is listed ahead of Installed, and InstallationDirectory ahead of
 * LockInstallationDirectory.
 */
#include "installer/filters/InstallFilterAction.h"

namespace BramoInstaller::InstallClient {

void InstallFilterAction::Execute()
{
    RunFilters(QStringLiteral("install"),
               {FilterKind::Reset, FilterKind::Searcher, FilterKind::DefaultSelection,
                FilterKind::InstallationDirectory, FilterKind::Installed,
                FilterKind::LockInstallationDirectory, FilterKind::Coexistence,
                FilterKind::AfterLoadingPreRequisites, FilterKind::IDEIntegrationData,
                FilterKind::InstallConditions, FilterKind::Size});
}

} // namespace BramoInstaller::InstallClient
