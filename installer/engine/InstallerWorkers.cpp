// The selection workers on the engine's worker thread and the requests that reach them. Every piece of
// work a worker does on the active product's graph runs under the graph lock, so the main thread's
// queries see a graph before or after a request, never in the middle of one.

#include "installer/engine/Installer.h"

#include "core/download/DownloadManager.h"
#include "core/exception/InvalidOperationException.h"
#include "core/log/Log.h"
#include "installer/engine/BusyClaim.h"
#include "installer/filters/ComponentSelector.h"
#include "installer/filters/IDEIntegrationSetter.h"
#include "installer/filters/InstallationDirectorySetter.h"
#include "installer/filters/PreRequisitesChecker.h"
#include "installer/filters/PreventDowngradeSetter.h"
#include "installer/packages/Package.h"
#include "installer/packages/Product.h"
#include "installer/updates/ProductUpdateChecker.h"

namespace BramoInstaller::InstallClient {

void Installer::CreateWorkers()
{
    // The interface only declares Package, so its queued signal cannot name the pointer type by itself.
    qRegisterMetaType<Package*>("Package*");
    selector = new ComponentSelector();
    AdoptWorker(selector);
    directorySetter = new InstallationDirectorySetter();
    AdoptWorker(directorySetter);
    prerequisitesChecker = new PreRequisitesChecker();
    AdoptWorker(prerequisitesChecker);
    ideIntegrationSetter = new IDEIntegrationSetter();
    AdoptWorker(ideIntegrationSetter);
    downgradeSetter = new PreventDowngradeSetter();
    AdoptWorker(downgradeSetter);
    updateChecker = new ProductUpdateChecker(downloadManager.get());
    AdoptWorker(updateChecker);
    ConnectUpdateChecker();

    // Each request is queued to the worker's thread (the worker is the context) and runs there under the
    // lock; the workers answer through their own signals, queued back to this thread.
    connect(this, &IInstaller::RequestComponentSelection, selector,
            [this](ComponentGraph* graph, Index node, QList<Index> parents) {
                const std::lock_guard<std::recursive_mutex> lock(graphMutex);
                selector->Select(graph, node, parents);
            });
    connect(this, &IInstaller::RequestAllComponentsSelection, selector,
            [this](ComponentGraph* graph, bool syncMode) {
                const std::lock_guard<std::recursive_mutex> lock(graphMutex);
                selector->SelectAll(graph, syncMode);
            });
    connect(this, &IInstaller::RequestComponentDeselection, selector,
            [this](ComponentGraph* graph, Index node) {
                const std::lock_guard<std::recursive_mutex> lock(graphMutex);
                selector->Deselect(graph, node);
            });
    connect(this, &IInstaller::TryComponentDeselection, selector,
            [this](ComponentGraph* graph, Index node, QList<Index> parentsToIgnore) {
                const std::lock_guard<std::recursive_mutex> lock(graphMutex);
                selector->TryToDeselect(graph, node, parentsToIgnore);
            });
    // The selection goes to the front end first; the sizes are worked out where the selection changed,
    // under the lock the request holds, so the window's thread shows a click while they are computed and
    // takes the figures when they are ready. Requests are taken in order, so the last figures are those of
    // the latest selection.
    connect(selector, &ComponentSelector::ComponentsSelectionChanged, this,
            &IInstaller::ComponentsSelectionChanged);
    connect(selector, &ComponentSelector::ComponentsSelectionChanged, this, &Installer::UpdateComponentsSize,
            Qt::DirectConnection);
    connect(selector, &ComponentSelector::ComponentsDeselectionTried, this,
            &IInstaller::ComponentsDeselectionTried);
    connect(selector, &ComponentSelector::ComponentsDeselectionTried, this, &Installer::UpdateComponentsSize,
            Qt::DirectConnection);

    connect(this, &IInstaller::InitializeDirectorySetter, directorySetter,
            &InstallationDirectorySetter::Initialize);
    connect(this, &IInstaller::InstallationDirectorySetRequested, directorySetter,
            [this](ComponentGraph* graph, QString requested) {
                const std::lock_guard<std::recursive_mutex> lock(graphMutex);
                directorySetter->SetInstallationDirectory(graph, requested);
            });
    connect(directorySetter, &InstallationDirectorySetter::SetInstallationDirectoryFinished, this,
            &Installer::ProcessSetInstallationLocationResult);

    connect(this, &IInstaller::PreRequisitesCheckAfterComponentSelection, prerequisitesChecker,
            [this](MetaVariables::MetaVariablesManager* variables, ComponentGraph* graph,
                   Core::InstallMode runMode, DataModel::PreRequisites common) {
                const std::lock_guard<std::recursive_mutex> lock(graphMutex);
                prerequisitesChecker->PreRequisitesCheckAfterComponentSelection(variables, graph, runMode,
                                                                                common);
            });
    connect(this, &IInstaller::PreRequisitesCheckBeforeInstall, prerequisitesChecker,
            [this](MetaVariables::MetaVariablesManager* variables, ComponentGraph* graph,
                   Core::InstallMode runMode, QHash<QString, int64_t> sizes, DataModel::PreRequisites common,
                   Core::Utils::LocationInstances* locations) {
                const std::lock_guard<std::recursive_mutex> lock(graphMutex);
                prerequisitesChecker->PreRequisitesCheckBeforeInstall(variables, graph, runMode, sizes,
                                                                      common, locations);
            });
    connect(prerequisitesChecker, &PreRequisitesChecker::PreRequisitesCheckFinished, this,
            &Installer::ProcessPreRequisitesResults);

    connect(this, &IInstaller::SetIDEIntegrationAfterComponentSelection, ideIntegrationSetter,
            [this](ComponentGraph* graph, Core::InstallMode runMode, Package* package) {
                const std::lock_guard<std::recursive_mutex> lock(graphMutex);
                ideIntegrationSetter->SetIDEIntegrationAfterComponentSelection(graph, runMode, package,
                                                                               false);
            });
    connect(ideIntegrationSetter, &IDEIntegrationSetter::SetIDEIntegrationFinished, this,
            &Installer::ProcessUpdateIDEIntegrationResults);

    connect(this,
            qOverload<ComponentGraph*, Core::InstallMode, bool>(&IInstaller::UpdatePreventDowngradeStates),
            downgradeSetter, [this](ComponentGraph* graph, Core::InstallMode runMode, bool silent) {
                const std::lock_guard<std::recursive_mutex> lock(graphMutex);
                downgradeSetter->UpdatePreventDowngradeStates(graph, runMode, silent);
            });
    connect(downgradeSetter, &PreventDowngradeSetter::UpdatePreventDowngradeStatesFinished, this,
            &Installer::ProcessUpdatePreventDowngradeStatesResults);
}

void Installer::UpdatePreventDowngradeStates(bool silent)
{
    if (silent) {
        {
            const std::lock_guard<std::recursive_mutex> lock(graphMutex);
            downgradeSetter->UpdatePreventDowngradeStates(RequireActiveGraph(), mode, true);
        }
        UpdateComponentsSize();
        Q_EMIT ComponentsSelectionChanged();
        return;
    }
    BusyClaim claim(busy);
    if (!claim.Claimed()) {
        Core::LogWarning(QStringLiteral("Skip UpdatePreventDowngradeStates"));
        return;
    }
    ComponentGraph* graph = RequireActiveGraph();
    claim.HandOver();
    Q_EMIT IInstaller::UpdatePreventDowngradeStates(graph, mode, false);
}

void Installer::ProcessUpdatePreventDowngradeStatesResults()
{
    busy.exchange(false);
    UpdateComponentsSize();
    Q_EMIT ComponentsSelectionChanged();
}

void Installer::UpdateIDEIntegrationAfterComponentSelection()
{
    BusyClaim claim(busy);
    if (!claim.Claimed()) {
        Core::LogWarning(QStringLiteral("Skip UpdateIDEIntegrationAfterComponentSelection"));
        return;
    }
    if (activeProduct == nullptr || activeProduct->GetGraph() == nullptr ||
        activeProduct->GetPackage() == nullptr) {
        throw Core::InvalidOperationException(
            QStringLiteral("<Installer>: Cannot get active product's graph and "
                           "package: active product or graph or package is null."));
    }
    claim.HandOver();
    Q_EMIT SetIDEIntegrationAfterComponentSelection(activeProduct->GetGraph(), mode,
                                                    activeProduct->GetPackage());
}

void Installer::ProcessUpdateIDEIntegrationResults()
{
    busy.exchange(false);
    Q_EMIT ideIntegrationUpdated();
}

void Installer::ConnectUpdateChecker()
{
    // Requests queue to the checker's thread; its answers queue back to this one.
    connect(this, &IInstaller::StartCheckOfProductUpdate, updateChecker, &ProductUpdateChecker::Start);
    connect(this, &IInstaller::StopCheckOfProductUpdate, updateChecker, &ProductUpdateChecker::Stop);
    connect(this, &IInstaller::StartOfProductUpdateDownload, updateChecker,
            &ProductUpdateChecker::DownloadUpdate);
    connect(this, &IInstaller::StopOfProductUpdateDownload, updateChecker, &ProductUpdateChecker::Stop);
    connect(this, &IInstaller::ResumeProductUpdateDownload, updateChecker, &ProductUpdateChecker::Resume);
    connect(updateChecker, &ProductUpdateChecker::CheckForProductUpdateInProgressChanged, this,
            &IInstaller::CheckForProductUpdateInProgressChanged);
    connect(updateChecker, &ProductUpdateChecker::ProductUpdateCheckFinished, this,
            &IInstaller::CheckOfProductUpdateFinished);
    connect(updateChecker, &ProductUpdateChecker::ProductUpdateDownloadFinished, this,
            &IInstaller::installationCompleted);
    connect(updateChecker, &ProductUpdateChecker::DownloadProgress, this, &IInstaller::DownloadProgress);
}

bool Installer::IsCheckForProductUpdateInProgress()
{
    return updateChecker != nullptr && updateChecker->IsInProgress();
}

int Installer::StartProductUpdateInstallation(const QStringList& arguments, bool syncMode)
{
    if (updateChecker == nullptr) {
        return static_cast<int>(ExecutionStatus::Fail);
    }
    return updateChecker->InstallUpdate(arguments, syncMode);
}

} // namespace BramoInstaller::InstallClient
