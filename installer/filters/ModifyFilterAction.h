#pragma once

#include "installer/filters/ProductFilterAction.h"

namespace BramoInstaller::InstallClient {

/// Marks a graph for a change of an installed product: the selection is what is installed.
class ModifyFilterAction : public ModeFilterAction<Core::InstallMode::Modify>
{
public:
    using ModeFilterAction::ModeFilterAction;

    void Execute() override;
};

} // namespace BramoInstaller::InstallClient
