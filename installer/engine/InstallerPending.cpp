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

ProductUIModel* Installer::GetProductUIModel(Product* /*product*/, bool /*withComponents*/)
{
    ReportUnavailable("GetProductUIModel");
    return nullptr;
}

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

ProductUIModel* Installer::GetActiveProductUIModel()
{
    RequireActiveGraph();
    ReportUnavailable("GetActiveProductUIModel");
    return nullptr;
}

void Installer::SetActiveProductByModel(ProductUIModel* /*model*/, Core::InstallMode /*mode*/)
{
    ReportUnavailable("SetActiveProductByModel");
}

QList<std::shared_ptr<ProductUIModel>> Installer::GetInstalledProducts()
{
    ReportUnavailable("GetInstalledProducts");
    return {};
}

QString Installer::GetProductInstallDir(ProductUIModel* /*model*/)
{
    ReportUnavailable("GetProductInstallDir");
    return {};
}

bool Installer::IsComponentInstalledToCurrentDir(ComponentUIModel* /*model*/)
{
    RequireActiveGraph();
    ReportUnavailable("IsComponentInstalledToCurrentDir");
    return false;
}

bool Installer::IsComponentSelected(ComponentUIModel* /*model*/)
{
    RequireActiveGraph();
    ReportUnavailable("IsComponentSelected");
    return false;
}

bool Installer::IsTopLevelComponent(ComponentUIModel* /*model*/,
                                    const QList<DataModel::DependencyType>& /*types*/)
{
    RequireActiveGraph();
    ReportUnavailable("IsTopLevelComponent");
    return false;
}

bool Installer::IsComponentDisabled(ComponentUIModel* /*model*/)
{
    RequireActiveGraph();
    ReportUnavailable("IsComponentDisabled");
    return false;
}

QString Installer::GetComponentDisabledReason(ComponentUIModel* /*model*/)
{
    RequireActiveGraph();
    ReportUnavailable("GetComponentDisabledReason");
    return {};
}

QString Installer::GetComponentDisabledDetails(ComponentUIModel* /*model*/)
{
    RequireActiveGraph();
    ReportUnavailable("GetComponentDisabledDetails");
    return {};
}

void Installer::UpdateIDEIntegrationAfterComponentSelection()
{
    RequireActiveGraph();
    ReportUnavailable("UpdateIDEIntegrationAfterComponentSelection");
}

void Installer::UpdatePreventDowngradeStates(bool /*silent*/)
{
    RequireActiveGraph();
    ReportUnavailable("UpdatePreventDowngradeStates");
}

void Installer::ProcessUpdateIDEIntegrationResults()
{
    busy = false;
    ReportUnavailable("ProcessUpdateIDEIntegrationResults");
}

void Installer::ProcessUpdatePreventDowngradeStatesResults()
{
    busy = false;
    ReportUnavailable("ProcessUpdatePreventDowngradeStatesResults");
}

} // namespace BramoInstaller::InstallClient
