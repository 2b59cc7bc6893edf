#pragma once

#include "packagemanager/actions/BaseAction.h"

namespace BramoInstaller::PackageManager {

/// Carries out what the runs of an installer session deferred: IDE actions, then custom actions.
class CompleteSessionAction : public BaseAction
{
public:
    using BaseAction::BaseAction;
    void Execute() override;
};

} // namespace BramoInstaller::PackageManager
