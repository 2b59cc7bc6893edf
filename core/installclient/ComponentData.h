#pragma once

#include "core/manifest/UnifiedPackageManifest.h"

#include <memory>

namespace BramoInstaller::InstallClient {

/// What a node of a product's component graph knows of its component: the package manifest (none for the
/// graph's root) and the component's state in the current installer run.
class ComponentData
{
public:
    enum class InstallState : int
    {
        Installed = 0,
        NotInstalled = 1,
    };
    enum class SelectionState : int
    {
        NotSelected = 0,
        Selected = 1,
    };

    ComponentData() = default;
    explicit ComponentData(std::shared_ptr<const DataModel::UnifiedPackageManifest> manifest)
        : manifest(std::move(manifest))
    {
    }

    /// Null for the root.
    const DataModel::UnifiedPackageManifest* GetManifest() const { return manifest.get(); }
    bool IsDisabled() const { return disabled; }
    void SetDisabled(bool value) { disabled = value; }
    InstallState GetInstallState() const { return installState; }
    void SetInstallState(InstallState state) { installState = state; }
    SelectionState GetSelectionState() const { return selectionState; }
    void SetSelectionState(SelectionState state) { selectionState = state; }

private:
    std::shared_ptr<const DataModel::UnifiedPackageManifest> manifest;
    bool disabled = false;
    InstallState installState = InstallState::NotInstalled;
    SelectionState selectionState = SelectionState::NotSelected;
};

} // namespace BramoInstaller::InstallClient
