#pragma once

#include "installer/filters/ProductFilterAction.h"

namespace BramoInstaller::InstallClient {

/// Marks a graph for the removal of an installed product: no coexistence and no install conditions.
class RemoveFilterAction : public ModeFilterAction<Core::InstallMode::Remove>
{
public:
    using ModeFilterAction::ModeFilterAction;

    void Execute() override;
};

} // namespace BramoInstaller::InstallClient
