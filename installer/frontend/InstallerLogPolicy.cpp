#include "installer/frontend/InstallerLogPolicy.h"

#include "core/log/LogNamingPolicyUnified.h"

#include <QFileInfo>

namespace BramoInstaller::InstallClient {

Core::LogNamingPolicyUnified& InstallerLogNamingPolicy()
{
    // One time stamp names every log of the run alike.
    static Core::LogNamingPolicyUnified policy(QStringLiteral("installer"));
    return policy;
}

QString InstallerLogFolder()
{
    return QFileInfo(InstallerLogNamingPolicy().BuildPath(QString())).absolutePath();
}

} // namespace BramoInstaller::InstallClient
