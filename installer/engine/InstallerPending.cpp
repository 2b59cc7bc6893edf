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

void Installer::LoadInstallerCache()
{
    ReportUnavailable("LoadInstallerCache");
}

void Installer::LoadProductUnifiedPackages()
{
    ReportUnavailable("LoadProductUnifiedPackages");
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

void Installer::SelectComponent(const Index& /*component*/, const QList<Index>& /*parents*/)
{
    RequireActiveGraph();
    ReportUnavailable("SelectComponent");
}

void Installer::SelectAllComponents(bool /*syncMode*/)
{
    RequireActiveGraph();
    ReportUnavailable("SelectAllComponents");
}

bool Installer::SelectComponents(const QStringList& /*ids*/, QStringList& /*notSelected*/,
                                 bool /*skipUnknown*/)
{
    RequireActiveGraph();
    ReportUnavailable("SelectComponents");
    return false;
}

bool Installer::SelectComponents(const QStringList& /*ids*/, QStringList& /*notSelected*/)
{
    RequireActiveGraph();
    ReportUnavailable("SelectComponents");
    return false;
}

void Installer::DeselectComponent(const Index& /*component*/)
{
    RequireActiveGraph();
    ReportUnavailable("DeselectComponent");
}

void Installer::TryToDeselectComponent(const Index& /*component*/, const QList<Index>& /*parentsToIgnore*/)
{
    RequireActiveGraph();
    ReportUnavailable("TryToDeselectComponent");
}

QList<UpgradeEntry> Installer::GetUpgradableProducts()
{
    RequireActiveGraph();
    ReportUnavailable("GetUpgradableProducts");
    return {};
}

QList<UpgradeEntry> Installer::GetUpgradeInfo()
{
    RequireActiveGraph();
    ReportUnavailable("GetUpgradeInfo");
    return {};
}

void Installer::CheckPrerequisites(DataModel::PreRequisiteSequence /*sequence*/)
{
    ReportUnavailable("CheckPrerequisites");
}

void Installer::CheckPrerequisitesAfterComponentSelection()
{
    RequireActiveGraph();
    ReportUnavailable("CheckPrerequisitesAfterComponentSelection");
}

void Installer::CheckPrerequisitesBeforeInstall()
{
    RequireActiveGraph();
    ReportUnavailable("CheckPrerequisitesBeforeInstall");
}

void Installer::NotifyPrerequisitesChecked()
{
    ReportUnavailable("NotifyPrerequisitesChecked");
}

const QList<PreRequisiteManager::PreRequisiteResult>& Installer::GetCriticalPrerequisiteResults()
{
    return criticalResults;
}

const QList<PreRequisiteManager::PreRequisiteResult>& Installer::GetWarningPrerequisiteResults()
{
    return warningResults;
}

const QList<PreRequisiteManager::PreRequisiteResult>& Installer::GetWarningRetryPrerequisiteResults()
{
    return warningRetryResults;
}

QList<PreRequisiteManager::PreRequisiteResult>
Installer::GetActiveProductPrerequisiteResults(DataModel::PreRequisiteType /*type*/)
{
    ReportUnavailable("GetActiveProductPrerequisiteResults");
    return {};
}

QList<PreRequisiteManager::PreRequisiteResult>
Installer::GetPrerequisiteResults(bool /*all*/, DataModel::PreRequisiteType /*type*/)
{
    ReportUnavailable("GetPrerequisiteResults");
    return {};
}

QList<std::shared_ptr<ProductUIModel>> Installer::GetInstalledProducts()
{
    ReportUnavailable("GetInstalledProducts");
    return {};
}

QStringList Installer::GetInstalledProductsObjectIds()
{
    ReportUnavailable("GetInstalledProductsObjectIds");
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

QMap<Index, ComponentSizes> Installer::GetComponentsSizes()
{
    RequireActiveGraph();
    ReportUnavailable("GetComponentsSizes");
    return {};
}

QStringList Installer::GetComponentUpgradedVersions(const Index& /*component*/)
{
    RequireActiveGraph();
    ReportUnavailable("GetComponentUpgradedVersions");
    return {};
}

void Installer::LoadPackage(const QString& /*packagePath*/)
{
    ReportUnavailable("LoadPackage");
}

void Installer::ReloadPackages()
{
    ReportUnavailable("ReloadPackages");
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

void Installer::ProcessSetInstallationLocationResult(QString /*previousValue*/, QString /*requestedValue*/,
                                                     QString /*restrictedSymbolsMessage*/,
                                                     SetLocationStatus /*status*/)
{
    busy = false;
    ReportUnavailable("ProcessSetInstallationLocationResult");
}

void Installer::ProcessPreRequisitesResults(
    PreRequisiteManager::ExecutedPrerequisites /*prerequisitesResults*/,
    DataModel::PreRequisiteSequence /*preRequisiteSequence*/)
{
    busy = false;
    ReportUnavailable("ProcessPreRequisitesResults");
}

void Installer::UpdateComponentsSize()
{
    ReportUnavailable("UpdateComponentsSize");
}

void Installer::CalculateSizeFilter()
{
    ReportUnavailable("CalculateSizeFilter");
}

void Installer::ResetSizeFilter()
{
    // No size filter exists yet, so there is nothing to drop.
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
