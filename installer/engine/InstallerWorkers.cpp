// The selection workers on the engine's worker thread and the requests that reach them. Every piece of
// work a worker does on the active product's graph runs under the graph lock, so the main thread's
// queries see a graph before or after a request, never in the middle of one.

#include "installer/engine/Installer.h"

#include "installer/filters/ComponentSelector.h"
#include "installer/filters/InstallationDirectorySetter.h"

namespace BramoInstaller::InstallClient {

void Installer::CreateWorkers()
{
    selector = new ComponentSelector();
    AdoptWorker(selector);
    directorySetter = new InstallationDirectorySetter();
    AdoptWorker(directorySetter);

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
    connect(selector, &ComponentSelector::ComponentsSelectionChanged, this,
            &IInstaller::ComponentsSelectionChanged);
    connect(selector, &ComponentSelector::ComponentsSelectionChanged, this, &Installer::UpdateComponentsSize);
    connect(selector, &ComponentSelector::ComponentsDeselectionTried, this,
            &IInstaller::ComponentsDeselectionTried);
    connect(selector, &ComponentSelector::ComponentsDeselectionTried, this, &Installer::UpdateComponentsSize);

    connect(this, &IInstaller::InitializeDirectorySetter, directorySetter,
            &InstallationDirectorySetter::Initialize);
    connect(this, &IInstaller::InstallationDirectorySetRequested, directorySetter,
            [this](ComponentGraph* graph, QString requested) {
                const std::lock_guard<std::recursive_mutex> lock(graphMutex);
                directorySetter->SetInstallationDirectory(graph, requested);
            });
    connect(directorySetter, &InstallationDirectorySetter::SetInstallationDirectoryFinished, this,
            &Installer::ProcessSetInstallationLocationResult);
}

} // namespace BramoInstaller::InstallClient
