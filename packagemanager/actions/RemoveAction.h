#pragma once

#include "packagemanager/actions/BaseAction.h"

namespace BramoInstaller::PackageManager {

/// Runs the remove sequence, then removes the run's ownership of the package.
class RemoveAction : public BaseAction
{
public:
    using BaseAction::BaseAction;
    void Execute() override;
};

} // namespace BramoInstaller::PackageManager
