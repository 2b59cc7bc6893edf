#pragma once

#include "packagemanager/actions/BaseAction.h"

namespace BramoInstaller::PackageManager {

/// Runs the install sequence, then registers the package for the run's product.
class InstallAction : public BaseAction
{
public:
    using BaseAction::BaseAction;
    void Execute() override;
};

} // namespace BramoInstaller::PackageManager
