#pragma once

#include "installer/operations/PreInstallAction.h"

namespace BramoInstaller::InstallClient::Operations {

/// A repair passes the package manager what an install does.
class PreRepairAction : public PreInstallAction
{
public:
    using PreInstallAction::PreInstallAction;
};

} // namespace BramoInstaller::InstallClient::Operations
