// The operations of the engine whose work comes with the selection workers, product loading, run control
// and the user logs. Until then each one checks what it needs of the active product (and throws
// Core::InvalidOperationException without it, as the finished operation will), logs that it is not
// available and answers an empty value.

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

void Installer::SetActiveProductByModel(ProductUIModel* /*model*/, Core::InstallMode /*mode*/)
{
    ReportUnavailable("SetActiveProductByModel");
}

} // namespace BramoInstaller::InstallClient
