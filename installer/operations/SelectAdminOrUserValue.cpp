/*
 * Asks for the process's rights on each call and returns the matching half of the pair.
 */
#include "installer/operations/SelectAdminOrUserValue.h"

#include "core/utils/Process.h"

namespace BramoInstaller::InstallClient {

QString SelectAdminOrUserValue(const DataModel::RoleDependentData<QString>& pair)
{
    return Core::Utils::IsUserAdmin() ? pair.GetPerMachine() : pair.GetPerUser();
}

} // namespace BramoInstaller::InstallClient
