#pragma once

#include "installer/filters/BaseFilter.h"

namespace BramoInstaller::InstallClient {

/// Applies the manifests' default selection: selects the product's root, and with it whatever the
/// selection rules select together with the root, then logs the graph state.
class DefaultSelectionFilter : public BaseFilter
{
public:
    explicit DefaultSelectionFilter(ComponentGraph* graph);

    void Execute() override;
};

} // namespace BramoInstaller::InstallClient
