// The default selection of a freshly loaded product and the front end's selection requests: the mode's
// filter sequence, the download configuration's list, select and deselect, the sizes of the selection and
// the data the uninstall entry of a run shows.

#include "installer/engine/Installer.h"

#include "core/constants/NameConstants.h"
#include "core/exception/InvalidOperationException.h"
#include "core/instances/InstallerInstance.h"
#include "core/log/Log.h"
#include "core/manifest/ARP.h"
#include "core/manifest/DownloadConfigurationManifest.h"
#include "core/manifest/PackageManifest.h"
#include "core/manifest/UnifiedPackageManifest.h"
#include "core/metavariables/MetaVariablesManager.h"
#include "core/platform/Registry.h"
#include "core/statistics/StatisticsFields.h"
#include "core/utils/PathUtils.h"
#include "core/utils/PathValidation.h"
#include "core/utils/Process.h"
#include "installer/filters/ComponentSelector.h"
#include "installer/filters/DownloadFilterAction.h"
#include "installer/filters/IDEIntegrationSetter.h"
#include "installer/filters/InstallFilterAction.h"
#include "installer/filters/ModifyFilterAction.h"
#include "installer/filters/RemoveFilterAction.h"
#include "installer/filters/RepairFilterAction.h"
#include "installer/filters/SizeFilter.h"
#include "installer/graph/GraphWalks.h"
#include "installer/operations/PackageManager.h"
#include "installer/packages/Package.h"
#include "installer/packages/Product.h"

namespace BramoInstaller::InstallClient {

namespace {

using GraphLock = std::lock_guard<std::recursive_mutex>;

void RegisterStatistic(const QString& name, bool value)
{
    Core::Stat::RegField(qMakePair(name, value ? QStringLiteral("1") : QStringLiteral("0")));
}

template <typename Action, typename... Args> void RunFilterAction(Args&&... arguments)
{
    Action action(std::forward<Args>(arguments)...);
    action.Execute();
}

void Require(bool present, const char* text)
{
    if (!present) {
        throw Core::InvalidOperationException(QString::fromLatin1(text));
    }
}

} // namespace

QString Installer::UnifiedPackagesCachePath() const
{
    return Core::Utils::GetAbsoluteNativePath(MetaVariables::ResolveTemplate(
        packageManager->GetUnifiedPackagesCacheLocation(), metaVariables.get()));
}

QString Installer::InstallerCacheRoot() const
{
    const QString folder =
        MetaVariables::ResolveTemplate(installerInstance->GetInstallerCacheFolder(), metaVariables.get());
    return Core::Utils::GetAbsoluteNativePath(Core::Utils::CombinePaths(folder, installerManifest->GetId()));
}

QString Installer::ActiveInstallerCachePath() const
{
    const QString root = InstallerCacheRoot();
    if (activeProduct == nullptr || activeProduct->GetPackage() == nullptr) {
        return root;
    }
    return Core::Utils::GetAbsoluteNativePath(
        Core::Utils::CombinePaths(root, activeProduct->GetPackage()->GetObjectId()));
}

QString Installer::SizeDownloadDirectory()
{
    return mode == Core::InstallMode::Download ? GetDefaultDownloadLocation() : GetDownloadCacheLocation();
}

int Installer::ApplyDefaultFilters()
{
    const GraphLock lock(graphMutex);
    Require(activeProduct != nullptr, "<Installer>: Cannot get active product, it is null.");
    Require(activeProduct->GetGraph() != nullptr,
            "<Installer>: Cannot get active product's graph, it is null.");
    Require(activeProduct->GetPackage() != nullptr,
            "<Installer>: Cannot get active product's package, it is null.");
    Require(packageManager != nullptr, "<Installer>: Cannot get Mervik, it is null.");
    Require(packageManager->GetCacheDatabase() != nullptr,
            "<Installer>: Cannot get Mervik's database, it is null.");
    Require(installerManifest != nullptr, "<Installer>: Cannot get installer manifest, it is null.");
    Require(metaVariables != nullptr, "<Installer>: Cannot get metaVariablesManager, it is null.");

    ComponentGraph* graph = activeProduct->GetGraph();
    Package* package = activeProduct->GetPackage();
    metaVariables->ResetValues();
    FetchLatestEclipsePath();

    PreRequisiteManager::ExecutedPrerequisites results;
    switch (mode) {
    case Core::InstallMode::Install:
    case Core::InstallMode::Modify:
    case Core::InstallMode::Repair:
    case Core::InstallMode::Remove: {
        auto* database = packageManager->GetCacheDatabase();
        const QString installerCache = ActiveInstallerCachePath();
        const QString packagesCache = UnifiedPackagesCachePath();
        const QString downloadCache = Core::Utils::GetAbsoluteNativePath(
            MetaVariables::ResolveTemplate(GetDownloadCacheLocation(), metaVariables.get()));
        const DataModel::PreRequisites common = installerManifest->GetPreRequisites();
        MetaVariables::MetaVariablesManager* variables = metaVariables.get();
        if (mode == Core::InstallMode::Install) {
            RunFilterAction<InstallFilterAction>(graph, package, database, installerCache, packagesCache,
                                                 downloadCache, common, &results, variables);
        } else if (mode == Core::InstallMode::Modify) {
            RunFilterAction<ModifyFilterAction>(graph, package, database, installerCache, packagesCache,
                                                downloadCache, common, &results, variables);
        } else if (mode == Core::InstallMode::Repair) {
            RunFilterAction<RepairFilterAction>(graph, package, database, installerCache, packagesCache,
                                                downloadCache, common, &results, variables);
        } else {
            RunFilterAction<RemoveFilterAction>(graph, package, database, installerCache, packagesCache,
                                                downloadCache, common, &results, variables);
        }
        break;
    }
    case Core::InstallMode::Download:
        RunFilterAction<DownloadFilterAction>(graph, UnifiedPackagesCachePath(), GetDefaultDownloadLocation(),
                                              package->GetPackageManifest());
        break;
    default:
        break;
    }

    try {
        if (graph->root != nullptr && graph->root->GetManifest() != nullptr) {
            const DataModel::UnifiedPackageManifest* root = graph->root->GetManifest();
            QString installation = SelectRolePath(root->GetInstallationDirectory().GetPath(), false);
            if (!instanceId.isEmpty()) {
                installation += QLatin1Char('-') + instanceId;
            }
            defaultInstallationLocation = Core::Utils::GetAbsoluteNativePath(installation);
            defaultDownloadLocation = Core::Utils::GetAbsoluteNativePath(
                SelectRolePath(root->GetDownloadDirectory().GetPath(), false));
        }
    } catch (const Core::CoreException& exception) {
        Core::LogError(
            QStringLiteral("ApplyDefaultFilters: Can't obtain default install and download paths '%1'.")
                .arg(exception.GetMessage()));
    }
    RegisterStatistic(QStringLiteral("defaultSelection"), true);
    TakePrerequisiteResults(results, DataModel::PreRequisiteSequence::AfterLoading);
    return 0;
}

void Installer::ApplyDownloadConfigurationSelection()
{
    DataModel::DownloadConfigurationManifest* configuration = nullptr;
    if (mode == Core::InstallMode::Install && activeProduct != nullptr &&
        activeProduct->GetPackage() != nullptr) {
        try {
            configuration = activeProduct->GetPackage()->GetDownloadConfigurationManifest();
        } catch (const Core::CoreException& exception) {
            Core::LogError(
                QStringLiteral("Download configuration file loading failed: %1").arg(exception.GetMessage()));
        }
    }
    RegisterStatistic(QStringLiteral("downloadConfig"), configuration != nullptr);
    if (configuration == nullptr) {
        return;
    }
    QStringList ids;
    for (const DataModel::Manifest& entry : configuration->GetPackages()) {
        ids.append(entry.GetId());
    }
    if (ids.isEmpty()) {
        return;
    }
    QStringList notSelected;
    SelectComponents(ids, notSelected, true);
    CalculateSizeFilter();
    const GraphLock lock(graphMutex);
    ideIntegrationSetter->SetIDEIntegrationAfterComponentSelection(RequireActiveGraph(), mode,
                                                                   activeProduct->GetPackage(), true);
}

void Installer::SelectComponent(const Index& component, const QList<Index>& parents)
{
    Q_EMIT RequestComponentSelection(RequireActiveGraph(), component, parents);
}

void Installer::SelectAllComponents(bool syncMode)
{
    if (syncMode) {
        const GraphLock lock(graphMutex);
        selector->SelectAll(RequireActiveGraph(), true);
        return;
    }
    Q_EMIT RequestAllComponentsSelection(RequireActiveGraph(), false);
}

bool Installer::SelectComponents(const QStringList& ids, QStringList& notSelected,
                                 bool skipVisibleRecommended)
{
    const GraphLock lock(graphMutex);
    ComponentGraph* graph = RequireActiveGraph();
    if (!skipVisibleRecommended) {
        RegisterStatistic(QStringLiteral("defaultSelection"), false);
    }
    return selector->SelectByList(graph, ids, notSelected, true, skipVisibleRecommended);
}

bool Installer::SelectComponents(const QStringList& ids, QStringList& notSelected)
{
    const GraphLock lock(graphMutex);
    ComponentGraph* graph = RequireActiveGraph();
    RegisterStatistic(QStringLiteral("defaultSelection"), false);
    return selector->SelectByList(graph, ids, notSelected, false, false);
}

void Installer::DeselectComponent(const Index& component)
{
    Q_EMIT RequestComponentDeselection(RequireActiveGraph(), component);
}

void Installer::TryToDeselectComponent(const Index& component, const QList<Index>& parentsToIgnore)
{
    Q_EMIT TryComponentDeselection(RequireActiveGraph(), component, parentsToIgnore);
}

void Installer::PrepareSizeFilter()
{
    ComponentGraph* graph = RequireActiveGraph();
    if (sizeFilter) {
        sizeFilter->SetDownloadPath(SizeDownloadDirectory());
        sizeFilter->SetMode(mode);
        return;
    }
    QString packagesCache;
    if (packageManager) {
        try {
            packagesCache = UnifiedPackagesCachePath();
        } catch (const Core::CoreException& exception) {
            Core::LogError(QStringLiteral("Fail to resolve unified packages cache path '%1'")
                               .arg(exception.GetMessage()));
        }
    }
    QString installerCache;
    if (installerManifest) {
        try {
            installerCache = ActiveInstallerCachePath();
        } catch (const Core::CoreException& exception) {
            Core::LogError(
                QStringLiteral("Fail to resolve installer cache path '%1'").arg(exception.GetMessage()));
        }
    }
    Package* package = activeProduct->GetPackage();
    QStringList packageFiles;
    DataModel::PackageManifest* packageManifest = nullptr;
    QString packagePath;
    if (package != nullptr) {
        packagePath = package->GetPath();
        packageFiles = package->GetUnifiedPackagesPaths();
        packageFiles.removeDuplicates();
        packageManifest = package->GetPackageManifest();
    }
    sizeFilter =
        std::make_unique<SizeFilter>(graph, mode, installerCache, packagesCache, SizeDownloadDirectory(),
                                     packagePath, packageFiles, packageManifest);
    if (package != nullptr) {
        sizeFilter->SetReceivedFilesFolder(package->GetReceivedFilesFolder());
    }
}

void Installer::CalculateSizeFilter()
{
    const GraphLock lock(graphMutex);
    PrepareSizeFilter();
    sizeFilter->Execute();
}

void Installer::UpdateComponentsSize()
{
    try {
        CalculateSizeFilter();
    } catch (const Core::CoreException& exception) {
        Core::LogError(QStringLiteral("Exception occured during update of components size: '%1'")
                           .arg(exception.GetMessage()));
    }
    Q_EMIT ComponentsSizeChanged();
}

void Installer::ResetSizeFilter()
{
    const GraphLock lock(graphMutex);
    sizeFilter.reset();
}

void Installer::ProcessSetInstallationLocationResult(QString previousValue, QString requestedValue,
                                                     QString restrictedSymbolsMessage,
                                                     SetLocationStatus status)
{
    busy.exchange(false);
    {
        const GraphLock lock(graphMutex);
        ComponentGraph* graph = activeProduct != nullptr ? activeProduct->GetGraph() : nullptr;
        if (metaVariables && graph != nullptr && graph->root != nullptr && graph->root->metaVariables) {
            const auto copy = [&](const QString& name) {
                metaVariables->SetValue(name, graph->root->metaVariables->GetValue(name, true));
            };
            if (status == SetLocationStatus::Changed) {
                copy(Core::Constants::InstallDir);
            } else if (status == SetLocationStatus::FailedDirectoryLocked) {
                copy(Core::Constants::ProductLockDirectory);
            }
        }
    }
    if (status == SetLocationStatus::Changed) {
        Q_EMIT InstallationLocationChanged();
    }
    Q_EMIT InstallationLocationProcessed(status, previousValue, requestedValue, restrictedSymbolsMessage,
                                         metaVariables.get());
}

namespace {

// What the selected components below the root take once installed, by their manifests: the sizes they
// state, or else the sizes of their payloads.
// The size filter's figures are what a run still needs (nothing for a component already in place), so
// they cannot tell the size of the installation.
qint64 SelectedInstalledSize(ComponentNode* root)
{
    qint64 size = 0;
    VisitDepthFirst(
        root,
        [&size](ComponentNode* node) {
            if (node->selectionState != ComponentData::Selected) {
                return;
            }
            const DataModel::UnifiedPackageManifest* manifest = node->GetLoadedManifest();
            if (manifest == nullptr) {
                return;
            }
            qint64 own = manifest->GetInstallationDirectorySize();
            for (const DataModel::InstallationSize& additional : manifest->GetAdditionalDirectorySizes()) {
                own += additional.GetSize();
            }
            if (own == 0) {
                // A manifest that states no sizes is estimated by what its payloads bring.
                for (const DataModel::Payload& payload : manifest->GetPayloads()) {
                    own += payload.GetSize();
                }
            }
            size += own;
        },
        true);
    return size;
}

} // namespace

void Installer::CalculateARPData()
{
    const GraphLock lock(graphMutex);
    if (!productsPool || activeProduct == nullptr || activeProduct->GetGraph() == nullptr) {
        return;
    }
    ComponentNode* root = activeProduct->GetGraph()->root;
    if (root == nullptr || root->GetManifest() == nullptr ||
        root->GetManifest()->GetARP().GetId().isEmpty()) {
        return;
    }
    qint64 size = 0;
    if (mode == Core::InstallMode::Install || mode == Core::InstallMode::Modify) {
        // The selection is what is installed once the run is done: the entry gives the size of those
        // components in their folders, the same whether the payloads came from a folder or a server (the
        // installation size the space check asks for also counts the installer cache) and after a modify.
        size = SelectedInstalledSize(root);
    } else {
        const Index active = activeProduct->GetIndex();
        productsPool->ForEach([&](Product* product) {
            if (product->IsInstalled() && product->GetIndex() == active) {
                size += product->GetSize();
            }
        });
        if (mode != Core::InstallMode::Remove) {
            size += GetInstallationSize();
        }
    }
    metaVariables->SetValue(Core::Constants::ArpSize, size / 1024);
    metaVariables->SetValue(
        Core::Constants::InstallerFilePath,
        Core::Utils::CombinePaths(
            metaVariables->GetValue(Core::Constants::InstallerLocation, true).toString(),
            metaVariables->GetValue(Core::Constants::InstallerExecutableFileName, true).toString()));
}

void Installer::UpdateUninstallEntrySize(ExecutionStatus status)
{
    // A modify runs no step of the product's own package, which wrote the entry: without this the entry
    // would keep the size of the first installation.
    if (mode != Core::InstallMode::Modify ||
        (status != ExecutionStatus::Success && status != ExecutionStatus::SuccessWithFail)) {
        return;
    }
    QString entry;
    {
        const GraphLock lock(graphMutex);
        ComponentGraph* graph = activeProduct != nullptr ? activeProduct->GetGraph() : nullptr;
        const DataModel::UnifiedPackageManifest* manifest =
            graph != nullptr && graph->root != nullptr ? graph->root->GetLoadedManifest() : nullptr;
        if (manifest == nullptr || manifest->GetARP().GetId().isEmpty()) {
            return;
        }
        entry = manifest->GetARP().GetId();
    }
    if (!instanceId.isEmpty()) {
        entry += QLatin1Char('-') + instanceId;
    }
    using Platform::Registry;
    const bool machine = Core::Utils::IsUserAdmin();
    const Platform::RegistryHive hive =
        machine ? Platform::RegistryHive::LocalMachine : Platform::RegistryHive::CurrentUser;
    const QString key = (machine ? Core::Constants::MachineUninstallKey : Core::Constants::UserUninstallKey) +
                        QLatin1Char('\\') + entry;
    if (!Registry::KeyExists(hive, key)) {
        return;
    }
    bool ok = false;
    const quint32 size = metaVariables->GetValue(Core::Constants::ArpSize, false).toString().toUInt(&ok);
    if (!ok || Registry::WriteValues(
                   hive, key, {Platform::RegistryValue::Number(QStringLiteral("EstimatedSize"), size)}) !=
                   Registry::Status::Ok) {
        Core::LogWarning(
            QStringLiteral("The size of the uninstall entry '%1' could not be updated").arg(key));
        return;
    }
    Core::LogInfo(QStringLiteral("The uninstall entry '%1' gives the size %2 KiB").arg(key).arg(size));
}

} // namespace BramoInstaller::InstallClient
