#pragma once

#include "packagemanager/actions/BaseAction.h"

namespace BramoInstaller::PackageManager {

/// Runs the repair sequence; nothing is registered.
class RepairAction : public BaseAction
{
public:
    using BaseAction::BaseAction;
    void Execute() override;
};

} // namespace BramoInstaller::PackageManager
