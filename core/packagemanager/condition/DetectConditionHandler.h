#pragma once

#include "core/packagemanager/condition/ConditionHandler.h"

namespace BramoInstaller::PackageManagerCommon {

/// The handler of a package's detect condition.
class DetectConditionHandler : public ConditionHandler
{
public:
    using ConditionHandler::ConditionHandler;
};

} // namespace BramoInstaller::PackageManagerCommon
