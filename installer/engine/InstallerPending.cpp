// The operations of the engine whose work comes with the product update checker. Until then each one logs
// that it is not available and answers an empty value.

#include "installer/engine/Installer.h"

#include "core/log/Log.h"

namespace BramoInstaller::InstallClient {

namespace {

void ReportUnavailable(const char* operation)
{
    Core::LogWarning(QStringLiteral("<Installer>: %1 is not available in this build of the engine")
                         .arg(QLatin1String(operation)));
}

} // namespace

bool Installer::IsCheckForProductUpdateInProgress()
{
    ReportUnavailable("IsCheckForProductUpdateInProgress");
    return false;
}

int Installer::StartProductUpdateInstallation(const QStringList& /*arguments*/, bool /*syncMode*/)
{
    ReportUnavailable("StartProductUpdateInstallation");
    return 1;
}

} // namespace BramoInstaller::InstallClient
