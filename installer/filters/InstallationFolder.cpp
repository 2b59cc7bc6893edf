/*
 * Picks the value that fits the role of the running process, and turns a folder's text into a
 * reason to refuse it, the first check that fails giving the answer.
 */
#include "installer/filters/InstallationFolder.h"

#include "core/platform/Role.h"
#include "core/utils/PathValidation.h"
#include "core/utils/ProtectedDirectory.h"

namespace BramoInstaller::InstallClient {

QString ValueForCurrentRole(const DataModel::RoleDependentData<QString>& data)
{
    return Platform::Role::IsAdministrator() ? data.GetPerMachine() : data.GetPerUser();
}

QString RefusalOfInstallationFolder(const QString& path)
{
    const QString absolute = Core::Utils::GetAbsoluteNativePath(path);
    // Comes first because the checks below judge the absolute form; without one there is no path
    // for them to look at.
    if (absolute.isEmpty()) {
        return QStringLiteral("the path is empty or holds forbidden symbols");
    }
    if (Core::Utils::IsPathMaliciousRecursive(absolute)) {
        return QStringLiteral("a link on the path is malicious");
    }
    if (Core::Utils::LinkLeadsOutOfSystemRoot(absolute)) {
        return QStringLiteral("a link on the path leads out of the system root");
    }
    if (Core::Utils::IsInSystemFolders(absolute)) {
        return QStringLiteral("it is a system folder");
    }
    return {};
}

} // namespace BramoInstaller::InstallClient
