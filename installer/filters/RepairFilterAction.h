#pragma once

#include "installer/filters/ProductFilterAction.h"

namespace BramoInstaller::InstallClient {

/// Marks a graph for the repair of an installed product: the selection is what is installed.
class RepairFilterAction : public ModeFilterAction<Core::InstallMode::Repair>
{
public:
    using ModeFilterAction::ModeFilterAction;

    void Execute() override;
};

} // namespace BramoInstaller::InstallClient
