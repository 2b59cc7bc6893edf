#pragma once

#include "installer/operations/PostInstallAction.h"

namespace BramoInstaller::InstallClient::Operations {

/// A repaired component is installed; rolling a repair back leaves it as it is.
class PostRepairAction : public PostInstallAction
{
public:
    using PostInstallAction::PostInstallAction;

    void OnRollbackFinished(int) override {}
};

} // namespace BramoInstaller::InstallClient::Operations
