#pragma once

#include "installer/filters/BaseFilter.h"

namespace BramoInstaller::InstallClient {

/// Makes the installation directories of the manifests consistent along the graph: a child without a
/// directory of its own takes its parent's, a child with its own path gets a directory id of its own, the
/// forbidden characters of a directory shared by parent and child are merged into the parent's, and a
/// child whose own path holds one of its forbidden characters is reported to the user.
class InstallationDirectoryFilter : public BaseFilter
{
public:
    explicit InstallationDirectoryFilter(ComponentGraph* graph);

    void Execute() override;
};

} // namespace BramoInstaller::InstallClient
