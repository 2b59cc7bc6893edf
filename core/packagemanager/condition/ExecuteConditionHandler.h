#pragma once

#include "core/packagemanager/condition/ConditionHandler.h"

namespace BramoInstaller::PackageManagerCommon {

/// The handler of the execution condition of a custom action or a shortcut.
class ExecuteConditionHandler : public ConditionHandler
{
public:
    using ConditionHandler::ConditionHandler;
};

} // namespace BramoInstaller::PackageManagerCommon
