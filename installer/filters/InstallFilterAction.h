#pragma once

#include "installer/filters/ProductFilterAction.h"

namespace BramoInstaller::InstallClient {

/// Marks a graph for a new installation: the manifests' default selection, then what is installed already.
class InstallFilterAction : public ModeFilterAction<Core::InstallMode::Install>
{
public:
    using ModeFilterAction::ModeFilterAction;

    void Execute() override;
};

} // namespace BramoInstaller::InstallClient
