#pragma once

#include "core/manifest/Dependency.h"
#include "core/manifest/ManifestEnums.h"
#include "core/version/VersionRange.h"

namespace BramoInstaller::InstallClient {

/// One dependency edge of a component graph. The parent's child entry and the child's parent entry share
/// one object, so switching the edge off from either end is seen from both.
struct DependencyData
{
    DataModel::DependencyType type = DataModel::DependencyType::Required;
    Core::VersionRange range;
    DataModel::Visibility visibility = DataModel::Visibility::NotSet;
    bool enabled = true;
    /// Set with enabled false when another selected version of the child satisfies the edge.
    bool ignored = false;
};

} // namespace BramoInstaller::InstallClient
