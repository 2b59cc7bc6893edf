#pragma once

#include "packagemanager/actions/BaseAction.h"

namespace BramoInstaller::PackageManager {

/// Records the package in the cache database as owned by the run's product (or as its own product).
class RegisterAction : public BaseAction
{
public:
    using BaseAction::BaseAction;
    void Execute() override;
};

} // namespace BramoInstaller::PackageManager
